#include "resources/ResultsDialogs.h"

#include <string>
#include <utility>

#include "platform/MessageBox.h"

namespace resources {

namespace {

using platform::ControlKind;
using platform::ControlTemplate;
using platform::DialogTemplate;
using platform::Rect;

ControlTemplate Control(ControlKind kind, int id, std::string text, Rect bounds, unsigned style = platform::StyleNone) {
    return ControlTemplate{kind, id, std::move(text), bounds, style};
}

ControlTemplate Label(std::string text, int x, int y, int w) {
    return Control(ControlKind::Static, -1, std::move(text), Rect::FromSize(x, y, w, 20));
}

ControlTemplate Edit(int id, int x, int y, int w) { return Control(ControlKind::Edit, id, "", Rect::FromSize(x, y, w, 24)); }

ControlTemplate Button(int id, std::string text, int x, int y, bool isDefault = false) {
    return Control(isDefault ? ControlKind::DefaultButton : ControlKind::PushButton, id, std::move(text),
                   Rect::FromSize(x, y, 90, 28));
}

// Remarks take up to 90 characters: their field spans the dialog below its label.
DialogTemplate Record() {
    DialogTemplate d{"SP_CLASS", "Record Assigned Spectral Type", 520, 226, {}};
    d.Controls.push_back(Label("Object:", 16, 18, 170));
    d.Controls.push_back(Edit(RecordObjectField, 190, 16, 130));
    d.Controls.push_back(Label("Magnitude:", 16, 50, 170));
    d.Controls.push_back(Edit(RecordMagnitudeField, 190, 48, 100));
    d.Controls.push_back(Label("Assigned Classification:", 16, 82, 170));
    d.Controls.push_back(Edit(RecordTypeField, 190, 80, 130));
    d.Controls.push_back(Label("Remarks:", 16, 114, 170));
    d.Controls.push_back(Edit(RecordRemarksField, 16, 136, 488));
    d.Controls.push_back(Button(platform::IdOk, "&Ok", 150, 182, true));
    d.Controls.push_back(Button(platform::IdCancel, "&Cancel", 280, 182));
    return d;
}

DialogTemplate Review() {
    DialogTemplate d{"CLASS_REVIEW", "Review Classifications", 600, 292, {}};
    d.Controls.push_back(Control(ControlKind::ListBox, ReviewList, "", Rect::FromSize(16, 34, 568, 200),
                                 platform::Notify | platform::TabStops));
    d.Controls.push_back(Button(platform::IdOk, "&Ok", 494, 248, true));
    d.Controls.push_back(Button(ReviewEditButton, "&Edit", 214, 248));
    d.Controls.push_back(Button(ReviewDeleteButton, "&Delete", 314, 248));
    d.Controls.push_back(Label("Object | V Mag | Spectrum | Remarks", 16, 12, 568));
    d.Controls.push_back(Label("Action on Selected Record:", 16, 253, 190));
    return d;
}

DialogTemplate Abort() {
    DialogTemplate d{"ABORTDIALOG", "Printing", 300, 110, {}};
    d.Controls.push_back(Control(ControlKind::Static, -1, "Press Esc or select Cancel to stop.",
                                 Rect::FromSize(0, 18, 300, 20), platform::AlignCenter));
    d.Controls.push_back(Button(AbortCancelButton, "&Cancel", 105, 60, true));
    return d;
}

}  // namespace

std::vector<DialogTemplate> ResultsDialogs() { return {Record(), Review(), Abort()}; }

}  // namespace resources
