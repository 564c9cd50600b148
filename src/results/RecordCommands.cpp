/*
 * Runs the dialogs for recording, reviewing and leaving, and applies their outcome to the results
 * set. Edits are made on a local copy of a record, which goes back to the set only when
 * RecordDialog was accepted.
 */
#include "results/RecordCommands.h"

#include "platform/MessageBox.h"
#include "results/RecordDialog.h"
#include "results/ReviewDialog.h"

namespace results {

void RecordCommand(platform::Window* parent, ResultsSet& results, const std::string& unknownName,
                   float unknownMagnitude) {
    const ResultsSet::Found found = results.FindByObject(unknownName);
    ClassificationRecord record =
        found.Yes ? found.Record : MakeRecord(unknownName, unknownMagnitude, std::string(), std::string());
    RecordDialog dialog(parent, record);
    dialog.Execute();
    if (!dialog.Accepted) return;
    // The position found before the dialog decides, with no second search, so changing the
    // object's name still replaces the same record.
    if (found.Yes) {
        results.ReplaceRecord(found.Index, record);
    } else {
        results.AddRecord(record);
    }
}

void ReviewCommand(platform::Window* parent, ResultsSet& results) {
    if (results.IsEmpty()) {
        platform::MessageBox("Nothing To Review!", "No Results Recorded", platform::MbOk | platform::MbIconExclamation);
        return;
    }
    ReviewDialog review(parent, results);
    review.Execute();
    ClassificationRecord record;
    switch (review.Action) {
        // The braces limit dialog to this case; otherwise the later labels would jump past its
        // initialization, which C++ forbids.
        case ReviewAction::Edit: {
            if (!results.RecordAt(review.Selected, record)) return;
            RecordDialog dialog(parent, record);
            dialog.Execute();
            if (dialog.Accepted) results.ReplaceRecord(review.Selected, record);
            break;
        }
        case ReviewAction::Delete: results.DeleteRecord(review.Selected); break;
        case ReviewAction::None: break;
    }
}

bool ConfirmBack(const ResultsSet& results) {
    std::string text = "Leave Classification Window Now?";
    // Either mark is enough to leave out the warning: results that were printed but not saved do
    // not trigger it.
    if (!results.SavedMark && !results.PrintedMark) {
        platform::Beep();
        text = "You Must Return to the Classification\r\nWindow To Print/Save Your Results.\r\n\r\n" + text;
    }
    return platform::MessageBox(text, "Returning to Main Window", platform::MbYesNo | platform::MbIconQuestion) ==
           platform::IdYes;
}

}  // namespace results
