#include "results/SaveCommands.h"

#include <cstdio>

#include "foundation/FileNames.h"
#include "foundation/NumberText.h"
#include "platform/MessageBox.h"
#include "results/ResultsFile.h"

namespace results {

void OfferSavedResults(ResultsSet& results, const ResultsFileState& file) {
    file.Name = ResultsFileName(results.Options, results.Login);
    std::FILE* raw = nullptr;
    file.Existed = foundation::OpenForReading(file.Name, raw) == foundation::IoSuccess;
    foundation::FileHandle closer(raw);
    file.Loaded = false;
    if (!file.Existed) return;
    closer.reset();
    if (platform::MessageBox("Do You Want to Review/Edit Earlier Classifications\r\nSaved In " + file.Name + "?",
                             "Saved Classifications Found",
                             platform::MbYesNo | platform::MbIconQuestion) != platform::IdYes) {
        return;
    }
    if (platform::MessageBox("Loading Data From " + file.Name, "Load Classifications", platform::MbOkCancel) !=
        platform::IdOk) {
        return;
    }
    ReadResultsFile(results, file.Name);
    file.Loaded = true;
}

void SaveCommand(ResultsSet& results, const ResultsFileState& file) {
    if (results.IsEmpty()) {
        platform::MessageBox("Nothing To Save!", "No Results Recorded", platform::MbOk | platform::MbIconExclamation);
        return;
    }
    int answer = platform::IdYes;
    if (file.Existed && !file.Loaded) {
        answer = platform::MessageBox("File " + file.Name + " Already Exists.  Do You\r\n" +
                                          "Want to Overwrite the Current Contents?\r\n\r\n" +
                                          "(\"Yes\" -> Overwrite; \"No\" -> Append to EOF)",
                                      "Rewrite Current File?", platform::MbYesNoCancel | platform::MbIconQuestion);
    }
    if (answer == platform::IdCancel) return;
    const bool append = answer == platform::IdNo;
    const std::string text = (append ? "Appending Classifications to " : "Writing Classifications to ") + file.Name;
    if (platform::MessageBox(text, "Saving Classifications", platform::MbOkCancel) != platform::IdOk) return;
    // The records in the window are the student's only copy: a failed save must not pass unnoticed.
    for (;;) {
        const int result = WriteResultsFile(results, file.Name, append);
        if (result == foundation::IoSuccess) return;
        const std::string failure = "Unable to Save Classifications to " + foundation::ResolveFileName(file.Name) +
                                    "\r\n\r\nIOResult = " + foundation::IoResultText(result) +
                                    "\r\n\r\nYour classifications are kept in this window.";
        if (platform::MessageBox(failure, "Save Failed", platform::MbRetryCancel | platform::MbIconExclamation) !=
            platform::IdRetry) {
            return;
        }
    }
}

}  // namespace results
