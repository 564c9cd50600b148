// The reminder file shown on quitting.
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "help/Reminder.h"
#include "platform/MessageBox.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ReadAsFile(data, size, "Reminder.spc", [](const std::string& path) {
        const int answer = help::ShowReminder(path, "Quit Exercise", platform::MbOkCancel);
        fuzz::Require(answer == platform::IdOk, "the message is shown and answered");
    });
    return 0;
}
