#pragma once

#include "options/ExerciseOptions.h"
#include "platform/Dialog.h"

namespace options {

// "File Name Options": the data directory and every file name of the options but the help file.
class FileNamesDialog : public platform::Dialog {
public:
    FileNamesDialog(platform::Window* parent, app::ExerciseOptions& options);

    void SetupDialog() override;
    void OnCommand(int id) override;

    bool Finished = false;

private:
    app::ExerciseOptions& options_;
};

// Runs the dialog until it is finished; Ok writes the names into `options`, Cancel leaves them.
void RunFileNames(platform::Window* parent, app::ExerciseOptions& options);

}  // namespace options
