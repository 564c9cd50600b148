#include "classification/AskTerminateExercise.h"

#include <cstdint>
#include <string>

#include "foundation/FileNames.h"
#include "foundation/NumberText.h"
#include "platform/Host.h"
#include "platform/MessageBox.h"

namespace classification {

namespace {

void AskTerminate(std::string_view firstLine, std::string_view path, std::string_view reason) {
    const std::string text = std::string(firstLine) + "\r\n" + foundation::ResolveFileName(path) + "\r\n" + std::string(reason) +
                             "\r\n\r\nTerminate Exercise?";
    if (platform::MessageBox(text, "File Error", platform::MbYesNo | platform::MbIconExclamation) ==
        platform::IdYes) {
        platform::ExitProgram(platform::ExitFileError);
    }
}

}  // namespace

void AskTerminateExercise(std::string_view firstLine, std::string_view path, int ioResult) {
    AskTerminate(firstLine, path, "IOResult = " + foundation::IoResultText(ioResult));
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
