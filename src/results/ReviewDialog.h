#pragma once

#include "platform/Dialog.h"
#include "results/ResultsSet.h"

namespace platform {
class Window;
}

namespace results {

enum class ReviewAction { None, Edit, Delete };

// "CLASS_REVIEW": every record on a line of its own; Edit and Delete name the selected line.
class ReviewDialog : public platform::Dialog {
public:
    ReviewDialog(platform::Window* parent, ResultsSet& results);

    void SetupDialog() override;
    void OnCommand(int id) override;

    ReviewAction Action = ReviewAction::None;
    int Selected = -1;

private:
    ResultsSet& results_;
};

// "Vega | 0.03 | A0 V | strong Balmer lines".
std::string ReviewLine(const ClassificationRecord& record);

}  // namespace results
