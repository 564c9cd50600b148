#include "classification/AtlasFileLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace classification {
namespace {

TEST(AtlasFileLineTest, LinesGiveNameFlagAndFile) {
    struct Case {
        std::string line;
        std::string name;
        std::int32_t flag;
        std::string file;
        const char* source;
    };
    const std::vector<Case> cases = {
        {"'A0 V' 0 'A0V.CSP'", "A0 V", 0, "A0V.CSP", "the three fields"},
        {"  'B5'   0   'B5.CSP'  ", "B5", 0, "B5.CSP", "blanks around the fields"},
        {"'K0 III' 1 'K0III.CSP'", "K0 III", 1, "", "a nonzero flag names no file"},
        {"'G2' -3 'G2.CSP'", "G2", -3, "", "a negative flag names no file either"},
        {"'Main Sequence A0' 0 'MS.CSP'", "Main Sequenc", 0, "MS.CSP", "the name is cut to 12"},
        {"'F5' 0 'F5.CSP", "F5", 0, "F5.CSP", "an unclosed file quote runs to the end"},
        {"'M2' x 'M2.CSP'", "M2", 0, "M2.CSP", "an invalid flag reads as 0, so the file is read"},
        {"'M3' 1.5 'M3.CSP'", "M3", 0, "M3.CSP", "a real is no integer flag"},
        {"'O5' 0", "O5", 0, "", "no file field"},
        {"A0 0 'A0.CSP'", "A0.CSP", 0, "", "an unquoted name: the file's text is taken as the name"},
        {"'unclosed name 0 'X.CSP'", "unclosed nam", 0, "", "the name's quote closes at the file's"},
        {"", "", 0, "", "an empty line"},
        {"'" + std::string(250, 'n') + "' 0 'FILE.CSP'", std::string(12, 'n'), 0, "",
         "a line is read with 255 characters: the file field after it is lost"},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + ": \"" + c.line + "\"");
        const AtlasFileLine parsed = ParseAtlasFileLine(c.line);
        EXPECT_EQ(parsed.Name, c.name);
        EXPECT_EQ(parsed.Flag, c.flag);
        EXPECT_EQ(parsed.FileName, c.file);
    }
}

}  // namespace
}  // namespace classification
