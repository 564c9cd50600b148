#include "classification/AskTerminateExercise.h"

#include <cstdint>
#include <string>

#include "foundation/NumberText.h"
#include "platform/Host.h"
#include "platform/MessageBox.h"

namespace classification {

namespace {

void AskTerminate(std::string_view firstLine, std::string_view path, std::string_view reason) {
    const std::string text = std::string(firstLine) + "\r\n" + std::string(path) + "\r\n" + std::string(reason) +
                             "\r\n\r\nTerminate Exercise?";
    if (platform::MessageBox(text, "File Error", platform::MbYesNo | platform::MbIconExclamation) ==
        platform::IdYes) {
        platform::ExitProgram(0);
    }
}

}  // namespace

void AskTerminateExercise(std::string_view firstLine, std::string_view path, int ioResult) {
    AskTerminate(firstLine, path, "IOResult = " + foundation::IntToText(ioResult));
}

void AskTerminateForSpectrum(std::string_view path, const spectrometer::Spectrum& spectrum) {
    if (spectrum.TooLong) {
        const auto most = static_cast<std::int32_t>(spectrometer::MaxSpectrumLines);
        AskTerminate("Spectrum File Too Long", path, "More Than " + foundation::IntToText(most) + " Data Lines");
    } else {
        AskTerminateExercise("Cannot Access Spectrum File", path, spectrum.IOResult);
    }
}

}  // namespace classification
