#include "observatory/FieldSelectDialog.h"

#include "foundation/Sexagesimal.h"
#include "observatory/StarFieldList.h"
#include "platform/MessageBox.h"
#include "resources/ObservatoryIds.h"

namespace observatory {

using resources::observing::IdFieldList;

std::string FieldLine(const StarField& field) {
    std::string line = field.Title;
    line.resize(FieldTitleLength, ' ');
    line += foundation::FormatDM(field.RA, 0, " Hr, ", " Min   ");
    line += foundation::FormatDM(field.Dec, 0, " Deg, ", "')");
    // The sign place of the hours is always blank: the bracket goes there.
    line[FieldTitleLength] = '(';
    return line;
}

FieldSelectDialog::FieldSelectDialog(platform::Window* parent, StarFieldList& fields, std::int16_t& selection)
    : platform::Dialog(parent, "FIELD_SELECT"), Selection(selection), FieldList(fields) {}

void FieldSelectDialog::SetupDialog() {
    FieldList.ResetCursor();
    while (const StarField* field = FieldList.Next()) ListAdd(IdFieldList, FieldLine(*field));
    ListSelect(IdFieldList, Selection);
}

void FieldSelectDialog::OnCommand(int id) {
    if (id == platform::IdOk) {
        Selection = static_cast<std::int16_t>(ListSelection(IdFieldList));
        Confirmed = true;
    } else if (id == platform::IdCancel) {
        Confirmed = false;
    }
    platform::Dialog::OnCommand(id);
}

void FieldSelectDialog::OnNotify(int id, platform::Notification what) {
    if (id == IdFieldList && what == platform::Notification::DoubleClick) OnCommand(platform::IdOk);
}

bool RunFieldSelect(platform::Window* parent, StarFieldList& fields, std::int16_t& selection) {
    FieldSelectDialog dialog(parent, fields, selection);
    dialog.Execute();
    return dialog.Confirmed;
}

}  // namespace observatory
