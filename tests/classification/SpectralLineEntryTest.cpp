#include "classification/SpectralLineEntry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace classification {
namespace {

TEST(SpectralLineEntryTest, LinesGiveWavelengthRowAndInfoFile) {
    struct Case {
        std::string line;
        float wavelength;
        std::string label;
        std::string row;
        std::string info;
        const char* source;
    };
    const std::string label40 = "Fe I blend with Ti II and Cr I near here";
    const std::vector<Case> cases = {
        {"4101.74 'H delta' 'HDELTA.HLP'", 4101.74F, "H delta", "4101.74   H delta", "HDELTA.HLP", "the three fields"},
        {"   3933.66 'Ca II K' ''", 3933.66F, "Ca II K", "3933.66   Ca II K", "", "leading blanks; an empty info file"},
        {"4340.47 'H gamma'", 4340.47F, "H gamma", "4340.47   H gamma", "", "no info field"},
        {"4000 'X' 'x.hlp'", 4000.0F, "X", "4000.00   X", "x.hlp", "the row shows 2 decimals"},
        {"4101.7449 'H' ''", 4101.7449F, "H", "4101.74   H", "",
         "the row rounds the wavelength as read; its single would show 4101.75"},
        {"4861.33 '" + label40 + "' 'HBETA.HLP'", 4861.33F, label40.substr(0, 35), "4861.33   " + label40.substr(0, 25),
         "HBETA.HLP", "label kept with 35, the row cut to 35"},
        {"4226.73 'Ca I' 'CALCIUMLINES.HLP'", 4226.73F, "Ca I", "4226.73   Ca I", "CALCIUMLINES", "info file cut to 12"},
        {"41o1.74 'H delta' 'h.hlp'", 0.0F, "H delta", "0.00   H delta", "h.hlp", "a bad number reads as 0"},
        {"4101.74 H delta 'h.hlp'", 4101.74F, "h.hlp", "4101.74   h.hlp", "",
         "an unquoted label: the info file's text is taken as the label"},
        {"4101.74 'H delta", 4101.74F, "H delta", "4101.74   H delta", "", "an unclosed label runs to the end"},
        {"4101.74", 4101.74F, "", "4101.74   ", "", "the number alone"},
        {"", 0.0F, "", "0.00   ", "", "an empty line"},
        {"4101.74 '" + std::string(244, 'l') + "' 'INFO.HLP'", 4101.74F, std::string(35, 'l'),
         "4101.74   " + std::string(25, 'l'), "", "a line is read with 255 characters: the info field after it is lost"},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + ": \"" + c.line + "\"");
        const SpectralLineEntry entry = ParseSpectralLineEntry(c.line);
        EXPECT_EQ(entry.Wavelength, c.wavelength);
        EXPECT_EQ(entry.Label, c.label);
        EXPECT_EQ(entry.RowText, c.row);
        EXPECT_EQ(entry.InfoFile, c.info);
    }
}

}  // namespace
}  // namespace classification
