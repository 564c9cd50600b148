/*
 * Lays out three small dialogs as templates: labels, edit fields, a list and buttons are appended
 * one by one and the result is returned by value. The control numbers are those of
 * ResultsDialogs.h, through which RecordDialog reaches the fields of "SP_CLASS".
 */
#include "resources/ResultsDialogs.h"

#include "platform/MessageBox.h"
#include "resources/DialogControls.h"

namespace resources {

using platform::DialogTemplate;

// Remarks take up to 90 characters: their field spans the dialog below its label.
DialogTemplate RecordDialogTemplate() {
    DialogTemplate d{"SP_CLASS", "Record Assigned Spectral Type", 520, 226, {}};
    d.Controls.push_back(Label("Object:", 16, 18, 170));
    d.Controls.push_back(Edit(RecordObjectField, 190, 16, 130));
    d.Controls.push_back(Label("Magnitude:", 16, 50, 170));
    d.Controls.push_back(Edit(RecordMagnitudeField, 190, 48, 100));
    d.Controls.push_back(Label("Assigned Classification:", 16, 82, 170));
    // Type has number 102 and magnitude 104, so the ids do not follow the order on screen; the
    // controls are appended in screen order.
    d.Controls.push_back(Edit(RecordTypeField, 190, 80, 130));
    d.Controls.push_back(Label("Remarks:", 16, 114, 170));
    d.Controls.push_back(Edit(RecordRemarksField, 16, 136, 488));
    d.Controls.push_back(Button(platform::IdOk, "&Ok", 150, 182, 90, true));
    d.Controls.push_back(Button(platform::IdCancel, "&Cancel", 280, 182));
    return d;
}

DialogTemplate ReviewDialogTemplate() {
    DialogTemplate d{"CLASS_REVIEW", "Review Classifications", 600, 292, {}};
    platform::ControlTemplate list = ListBox(ReviewList, 16, 34, 568, 200);
    // The flag is added with |= to keep the style ListBox has already set.
    list.Style |= platform::TabStops;
    d.Controls.push_back(list);
    d.Controls.push_back(Button(platform::IdOk, "&Ok", 494, 248, 90, true));
    d.Controls.push_back(Button(ReviewEditButton, "&Edit", 214, 248));
    d.Controls.push_back(Button(ReviewDeleteButton, "&Delete", 314, 248));
    d.Controls.push_back(Label("Object | V Mag | Spectrum | Remarks", 16, 12, 568));
    d.Controls.push_back(Label("Action on Selected Record:", 16, 253, 190));
    return d;
}

DialogTemplate AbortDialogTemplate() {
    DialogTemplate d{"ABORTDIALOG", "Printing", 300, 110, {}};
    d.Controls.push_back(Label("Press Esc or select Cancel to stop.", 0, 18, 300, 20, platform::AlignCenter));
    // (300 - 90) / 2 = 105 centres the button under the label, which spans the full width.
    d.Controls.push_back(Button(AbortCancelButton, "&Cancel", 105, 60, 90, true));
    return d;
}

}  // namespace resources
