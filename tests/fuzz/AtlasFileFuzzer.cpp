// An atlas file, read as the atlas window reads it: its lines counted, then each parsed.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "classification/AtlasFileLine.h"
#include "foundation/FixedText.h"
#include "foundation/TextFile.h"
#include "help/ReadCutLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ReadAsFile(data, size, "MAINSEQ.ATL", [](const std::string& path) {
        foundation::TextReader reader;
        fuzz::Require(reader.Open(path) == foundation::IoSuccess, "an existing file opens");
        std::string line;
        int lines = 0;
        while (help::ReadCutLine(reader, line, foundation::MaxTextLength)) ++lines;
        reader.Rewind();
        for (int i = 0; i < lines; ++i) {
            help::ReadCutLine(reader, line, foundation::MaxTextLength);
            const classification::AtlasFileLine standard = classification::ParseAtlasFileLine(line);
            fuzz::Require(standard.Name.size() <= classification::StandardNameLength, "names are cut");
            fuzz::Require(standard.Flag == 0 || standard.FileName.empty(), "a file only with flag 0");
        }
    });
    return 0;
}
