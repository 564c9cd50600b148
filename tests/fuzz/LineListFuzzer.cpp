// The spectral line list, each line parsed as the line table takes it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "classification/SpectralLineEntry.h"
#include "foundation/FixedText.h"
#include "foundation/TextFile.h"
#include "help/ReadCutLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ReadAsFile(data, size, "SpecLns.lnl", [](const std::string& path) {
        foundation::TextReader reader;
        fuzz::Require(reader.Open(path) == foundation::IoSuccess, "an existing file opens");
        std::string line;
        while (help::ReadCutLine(reader, line, foundation::MaxTextLength)) {
            const classification::SpectralLineEntry entry = classification::ParseSpectralLineEntry(line);
            fuzz::Require(entry.Label.size() <= classification::LineLabelLength, "labels are cut");
            fuzz::Require(entry.RowText.size() <= classification::LineRowTextLength, "row texts are cut");
            fuzz::Require(entry.InfoFile.size() <= classification::LineInfoFileLength, "file names are cut");
        }
    });
    return 0;
}
