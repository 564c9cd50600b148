#pragma once

#include "platform/Dialog.h"

namespace results {

// "ABORTDIALOG", the modeless "Printing" box: any command (its button, Escape) asks to stop.
class AbortDialog : public platform::Dialog {
public:
    AbortDialog(platform::Window* parent, bool& userAbort) : platform::Dialog(parent, "ABORTDIALOG"), userAbort_(userAbort) {}

    void OnCommand(int /*id*/) override { userAbort_ = true; }

private:
    bool& userAbort_;
};

}  // namespace results
