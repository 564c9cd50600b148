#include "platform/qt/Windows1252.h"

#include <string>
#include <vector>

#include <QList>
#include <gtest/gtest.h>

namespace {

using platform::qt::FitsWindows1252;
using platform::qt::FromQString;
using platform::qt::ToQString;

struct CodeCase {
    std::string Byte;
    char32_t Unicode;
    const char* Source;
};

TEST(Windows1252Test, BytesAndUnicodeBothWays) {
    const std::vector<CodeCase> cases = {
        {"A", U'A', "ASCII"},
        {"\x80", U'\u20AC', "euro sign"},
        {"\x85", U'\u2026', "ellipsis"},
        {"\x92", U'\u2019', "right single quote"},
        {"\x96", U'\u2013', "en dash"},
        {"\x9F", U'\u0178', "Y with diaeresis"},
        {"\x81", U'\u0081', "undefined in the code page: the C1 control"},
        {"\x9D", U'\u009D', "undefined in the code page: the C1 control"},
        {"\xA0", U'\u00A0', "no-break space, Latin-1 from here on"},
        {"\xE9", U'\u00E9', "e acute"},
        {"\xFF", U'\u00FF', "y with diaeresis"},
    };
    ASSERT_FALSE(cases.empty());
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(c.Source);
        const QString text = ToQString(c.Byte);
        ASSERT_EQ(text.toUcs4().size(), 1);
        EXPECT_EQ(static_cast<char32_t>(text.toUcs4()[0]), c.Unicode);
        EXPECT_EQ(FromQString(QString::fromUcs4(&c.Unicode, 1)), c.Byte);
    }
}

TEST(Windows1252Test, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
    EXPECT_EQ(FromQString(ToQString(all)), all);
}

TEST(Windows1252Test, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    // A CJK character, a character outside the basic plane (one code point, two UTF-16 units),
    // and the C1 control that the euro sign took the place of.
    const char32_t text[] = {U'a', U'\u4E2D', U'\U0001F31F', U'\u0080', U'b'};
    EXPECT_EQ(FromQString(QString::fromUcs4(text, 5)), "a???b");
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(FitsWindows1252(QString::fromUcs4(&text[i], 1))) << "character " << i;
    EXPECT_FALSE(FitsWindows1252(QString::fromUcs4(U"\u0141ukasz", 6))) << "the Polish L with stroke";
}

TEST(Windows1252Test, EveryByteFitsTheCodePage) {
    std::string all;
    for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
    EXPECT_TRUE(FitsWindows1252(ToQString(all)));
    EXPECT_TRUE(FitsWindows1252(QString()));
}

}  // namespace
