#pragma once

#include <string>
#include <string_view>

#include "platform/Dialog.h"
#include "spectrometer/Channel.h"
#include "spectrometer/SaveTarget.h"

namespace spectrometer {

// "Spectrum ID": the number or ID of the star (up to 3 characters) that names a saved reading.
// The ID becomes part of a file name, so only letters, digits, "-" and "_" are taken; anything
// else is refused and the dialog stays open.
class SpectrumIdDialog : public platform::Dialog {
public:
    // `id` presets the field and receives the entry on OK.
    SpectrumIdDialog(platform::Window* parent, std::string& id);

    void SetupDialog() override;
    void OnCommand(int id) override;

    bool Finished = false;
    bool Cancelled = false;

private:
    std::string& id_;
};

// FilePrefix + the ID (padded to three characters with leading zeros) + ".CSP", once the student
// confirmed it; empty when the student cancelled.
std::string AskSpectrumFileName(const SaveTarget& target);

// The save command of a reading: asks the file name, asks before overwriting an existing file,
// then writes the 600 channels. True when the file was written; false when the student cancelled
// one of the questions, or when the file could not be written, which is told with its path and
// the reason.
bool SaveSpectrum(const SaveTarget& target, std::string_view starName, long double magnitude,
                  const ChannelArray& channels, long double dispersion);

}  // namespace spectrometer
