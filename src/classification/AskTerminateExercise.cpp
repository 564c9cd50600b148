#include "classification/AskTerminateExercise.h"

#include <string>

#include "foundation/NumberText.h"
#include "platform/Host.h"
#include "platform/MessageBox.h"

namespace classification {

void AskTerminateExercise(std::string_view firstLine, std::string_view path, int ioResult) {
    const std::string text = std::string(firstLine) + "\r\n" + std::string(path) + "\r\nIOResult = " +
                             foundation::IntToText(ioResult) + "\r\n\r\nTerminate Exercise?";
    if (platform::MessageBox(text, "File Error", platform::MbYesNo | platform::MbIconExclamation) ==
        platform::IdYes) {
        platform::ExitProgram(0);
    }
}

}  // namespace classification
