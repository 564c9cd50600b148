#include "results/ReviewDialog.h"

#include "platform/MessageBox.h"
#include "resources/ResultsDialogs.h"

namespace results {

using namespace resources;

std::string ReviewLine(const ClassificationRecord& record) {
    return record.ObjectName + " | " + ReviewMagnitudeText(record.VMag) + " | " + record.SpectralType + " | " +
           record.Remarks;
}

ReviewDialog::ReviewDialog(platform::Window* parent, ResultsSet& results)
    : platform::Dialog(parent, "CLASS_REVIEW"), results_(results) {}

void ReviewDialog::SetupDialog() {
    results_.ForEach([this](const ClassificationRecord& r) { ListAdd(ReviewList, ReviewLine(r)); });
    ListSelect(ReviewList, 0);
}

void ReviewDialog::OnCommand(int id) {
    switch (id) {
        case ReviewEditButton:
            Action = ReviewAction::Edit;
            Selected = ListSelection(ReviewList);
            EndDialog(id);
            break;
        case ReviewDeleteButton: {
            Selected = ListSelection(ReviewList);
            const int answer = platform::MessageBox("Selected Item Will Be Deleted From List", "Data Will Be Lost!",
                                                    platform::MbOkCancel | platform::MbIconExclamation);
            Action = answer == platform::IdOk ? ReviewAction::Delete : ReviewAction::None;
            EndDialog(id);
            break;
        }
        case platform::IdOk:
        case platform::IdCancel:
            Action = ReviewAction::None;
            EndDialog(id);
            break;
        default: break;
    }
}

}  // namespace results
