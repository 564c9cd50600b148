/*
 * Checks the options record against its file layout, byte by byte, and then the way back from
 * bytes to fields. One table fixes the offset and content of the default record; later tests
 * change fields, serialize, and either look at the bytes at those offsets or read them into a
 * second object. The rules tested are that texts are cut to leave room for a NUL, that numbers are
 * little-endian, and that the working base magnitude is not stored but set from the stored one on
 * a load.
 */
#include "options/ExerciseOptions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace app {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A text field as the file holds it: the characters, then zeros up to the field's size.
Bytes TextField(std::string_view text, std::size_t size) {
    // The resize would cut a text longer than size and leave it without a NUL, so callers pass at
    // most size - 1 characters.
    Bytes bytes(text.begin(), text.end());
    bytes.resize(size, 0);
    return bytes;
}

// There is no bounds check here: offset + size must not exceed the record's length, or the
// iterators run past its end.
Bytes Slice(const OptionsBytes& bytes, std::size_t offset, std::size_t size) {
    return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                 bytes.begin() + static_cast<std::ptrdiff_t>(offset + size));
}

std::string Hex(const Bytes& bytes) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    for (const std::uint8_t byte : bytes) {
        // The high half goes first, so 0xF4 becomes "F4" and a space.
        text += digits[byte >> 4];
        text += digits[byte & 0x0F];
        text += ' ';
    }
    return text;
}

ExerciseOptions Defaults() {
    ExerciseOptions options;
    options.SetDefaults("0.87", "ABCDE");
    return options;
}

struct FieldCase {
    const char* Field;
    std::size_t Offset;
    Bytes Expected;
};

// Offsets from the options file's layout; singles are their IEEE bit patterns, little-endian.
TEST(ExerciseOptionsTest, DefaultRecordHasTheFileLayout) {
    // A text row's size includes the NUL, so 13 bytes hold 12 characters. The three telescopes
    // take 90 bytes each, starting at 403, 493 and 583, which puts the next field at 673.
    // Neighbouring one-byte fields share a row, in file order. An example of a single: 9.0 is
    // 0x41100000 and is stored as 00 00 10 41. A field added or resized moves the offsets of the
    // rows after it.
    const std::vector<FieldCase> cases = {
        {"Version", 0, TextField("0.87", 13)},
        {"DataDirectory", 13, TextField("", 81)},
        {"LogoBitmap256", 94, TextField("ORVELogo.bmp", 13)},
        {"LogoBitmap16", 107, TextField("ORVELg16.bmp", 13)},
        {"TitleBitmap256", 120, TextField("SpecLab.bmp", 13)},
        {"TitleBitmap16", 133, TextField("SpecL16.bmp", 13)},
        {"StarFieldsList", 146, TextField("SpecFils.dat", 13)},
        {"HelpFile", 159, TextField("ORVEHelp.hlp", 13)},
        {"MainHelpList", 172, TextField("SpecHlp.lst", 13)},
        {"UserHelpFile", 185, TextField("", 13)},
        {"ReminderFile", 198, TextField("Reminder.spc", 13)},
        {"SpreadsheetProgram", 211, TextField("", 81)},
        {"LogFile", 292, TextField("ORVELog.log", 81)},
        // "ABCD" and "E" NUL-completed, complemented, little-endian.
        {"PasswordCode words 1-2", 373, {0xBE, 0xBD, 0xBC, 0xBB, 0xBA, 0xFF, 0xFF, 0xFF}},
        {"PasswordCode words 3-4, unused and written as zeros", 381, Bytes(8, 0)},
        {"PasswordLength", 389, {5}},
        {"TableNumber", 390, TextField("", 5)},
        {"UtOffsetHours", 395, {5}},
        {"BaseMagnitude 9.0", 396, {0x00, 0x00, 0x10, 0x41}},
        {"LoginRequired, SmallHelpFont, RestrictTelescopeAccess", 400, {1, 1, 1}},
        {"0.4 m Site", 403, TextField("Halvern College Observatory", 36)},
        {"0.4 m Name", 439, TextField("0.4m (16\") Telescope", 39)},
        {"0.4 m Availability 1.0", 478, {0x00, 0x00, 0x80, 0x3F}},
        {"0.4 m MinAlloc, MaxAlloc, ReapplyWaitMin", 482, {255, 255, 0}},
        {"0.4 m FinderFactor, ScopeFactor 0.0", 485, Bytes(8, 0)},
        {"1 m Site", 493, TextField("Tarsel Nat'l. Obs. - Arizona", 36)},
        {"1 m Name", 529, TextField("TRNO 0.9m (36\") Telescope", 39)},
        {"1 m Availability 0.5", 568, {0x00, 0x00, 0x00, 0x3F}},
        {"1 m MinAlloc, MaxAlloc, ReapplyWaitMin", 572, {12, 24, 10}},
        {"1 m FinderFactor 1.0, ScopeFactor 2.0", 575, {0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40}},
        {"4 m Site", 583, TextField("Tarsel Nat'l. Obs. - Arizona", 36)},
        {"4 m Name", 619, TextField("TRNO 4m (158\") Verrick Telescope", 39)},
        {"4 m Availability 0.25", 658, {0x00, 0x00, 0x80, 0x3E}},
        {"4 m MinAlloc, MaxAlloc, ReapplyWaitMin", 662, {8, 16, 15}},
        {"4 m FinderFactor 2.0, ScopeFactor 5.0", 665, {0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0xA0, 0x40}},
        {"SpectraIndexList", 673, TextField("JSpec.spi", 13)},
        {"AtlasFilesList", 686, TextField("Atlas2.lst", 13)},
        {"SpectralLineList", 699, TextField("SpecLns.lnl", 13)},
        {"UnknownsList", 712, TextField("Classify.lst", 13)},
        {"ClassifyHelpList", 725, TextField("ClassHlp.lst", 13)},
        {"TimerWaitMs", 738, {1, 0}},
        {"SkyMagnitude 19.0", 740, {0x00, 0x00, 0x98, 0x41}},
        {"WavelengthStart 3900.0", 744, {0x00, 0xC0, 0x73, 0x45}},
        {"WavelengthEnd 4500.0", 748, {0x00, 0xA0, 0x8C, 0x45}},
        {"BasePhotonCount", 752, {50, 0}},
        {"DifferenceOption, LineTableOption, RestrictFileAccess, ShowMagnitudes", 754, {1, 1, 1, 1}},
    };
    ASSERT_FALSE(cases.empty());
    // The rows cover the file from its first byte to its last, each where the one before ends.
    std::size_t next = 0;
    // Checks the table itself before the record: a gap between rows would leave bytes that no row
    // compares. The last row starts at 754 and has 4 bytes, so the sum must come to 758.
    for (const FieldCase& c : cases) {
        EXPECT_EQ(c.Offset, next) << c.Field << " does not follow the row before it";
        next = c.Offset + c.Expected.size();
    }
    EXPECT_EQ(next, OptionsFileSize);

    const OptionsBytes bytes = Defaults().Serialize();
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(std::string(c.Field) + " at " + std::to_string(c.Offset));
        // Must stop the test on failure, since Slice would otherwise read beyond the record.
        ASSERT_LE(c.Offset + c.Expected.size(), bytes.size());
        const Bytes actual = Slice(bytes, c.Offset, c.Expected.size());
        EXPECT_EQ(actual, c.Expected) << "expected " << Hex(c.Expected) << "\nactual   " << Hex(actual);
    }
}

TEST(ExerciseOptionsTest, DefaultsSetTheWorkingBaseMagnitude) {
    ExerciseOptions options;
    // A value unlike the default 9.0, to show that SetDefaults overwrites the working magnitude as
    // well as the stored one.
    options.EffectiveBaseMagnitude = 14.0f;
    options.SetDefaults("0.87", "ABCDE");
    EXPECT_EQ(options.EffectiveBaseMagnitude, 9.0f);
    EXPECT_EQ(DecodePassword(options.PasswordCode, options.PasswordLength), "ABCDE");
}

// Every kind of field away from its default, texts at their full capacity.
ExerciseOptions Unusual() {
    ExerciseOptions options = Defaults();
    // Twelve characters, which with the NUL fill the 13-byte field. The 80, 35 and 38 characters
    // below fill fields of 81, 36 and 39 bytes in the same way.
    options.Version = "V23456789012";
    options.DataDirectory = std::string(80, 'd');
    options.UserHelpFile = "USER.HLP";
    options.ReminderFile = "";
    options.LogFile = "/var/log/orve/ORVELog.log";
    options.TableNumber = "12B4";
    options.UtOffsetHours = -12;
    options.BaseMagnitude = -1.5f;
    options.LoginRequired = false;
    options.RestrictTelescopeAccess = false;
    options.Telescopes[2].Site = std::string(35, 's');
    options.Telescopes[2].Name = std::string(38, 'n');
    options.Telescopes[1].MinAlloc = 1;
    // 255 would come back as -1 if the byte were read as signed.
    options.Telescopes[1].ReapplyWaitMin = 255;
    options.Telescopes[0].ScopeFactor = 12.75f;
    options.TimerWaitMs = -300;
    // 6562.8 has no exact binary form, so an equal value after reading shows that the single's
    // bits were kept.
    options.WavelengthEnd = 6562.8f;
    options.BasePhotonCount = 32767;
    options.ShowMagnitudes = false;
    return options;
}

TEST(ExerciseOptionsTest, RoundTripKeepsEveryField) {
    const ExerciseOptions original = Unusual();
    const OptionsBytes bytes = original.Serialize();
    ExerciseOptions read;
    read.Deserialize(bytes);

    // Equal bytes alone do not prove the round trip: a field that Serialize left out would be
    // absent from both records and they would still match. The named checks below catch that,
    // because they compare with the values given in Unusual.
    EXPECT_EQ(read.Serialize(), bytes);
    EXPECT_EQ(read.Version, "V23456789012");
    EXPECT_EQ(read.DataDirectory, std::string(80, 'd'));
    EXPECT_EQ(read.LogFile, "/var/log/orve/ORVELog.log");
    EXPECT_EQ(read.ReminderFile, "");
    EXPECT_EQ(read.TableNumber, "12B4");
    EXPECT_EQ(read.UtOffsetHours, -12);
    EXPECT_EQ(read.BaseMagnitude, -1.5f);
    EXPECT_FALSE(read.LoginRequired);
    EXPECT_TRUE(read.SmallHelpFont);
    EXPECT_EQ(read.Telescopes[2].Site, std::string(35, 's'));
    EXPECT_EQ(read.Telescopes[2].Name, std::string(38, 'n'));
    EXPECT_EQ(read.Telescopes[1].MinAlloc, 1);
    // Left at its default between two changed neighbours, so a value written or read one byte off
    // would show here.
    EXPECT_EQ(read.Telescopes[1].MaxAlloc, 24);
    EXPECT_EQ(read.Telescopes[1].ReapplyWaitMin, 255);
    EXPECT_EQ(read.Telescopes[0].ScopeFactor, 12.75f);
    EXPECT_EQ(read.TimerWaitMs, -300);
    EXPECT_EQ(read.WavelengthEnd, 6562.8f);
    EXPECT_EQ(read.BasePhotonCount, 32767);
    EXPECT_FALSE(read.ShowMagnitudes);
    EXPECT_EQ(DecodePassword(read.PasswordCode, read.PasswordLength), "ABCDE");
}

TEST(ExerciseOptionsTest, NegativeNumbersAreTwosComplementLittleEndian) {
    const OptionsBytes bytes = Unusual().Serialize();
    // One byte: 256 - 12 = 244 = 0xF4. Two bytes: 65536 - 300 = 65236 = 0xFED4, low byte first.
    // The single is not complemented; its sign is the top bit, so -1.5 is 0xBFC00000 and the last
    // byte stored is BF.
    EXPECT_EQ(bytes[395], 0xF4);                                  // -12
    EXPECT_EQ(Slice(bytes, 738, 2), (Bytes{0xD4, 0xFE}));         // -300
    EXPECT_EQ(Slice(bytes, 396, 4), (Bytes{0x00, 0x00, 0xC0, 0xBF}));  // -1.5
}

TEST(ExerciseOptionsTest, WorkingBaseMagnitudeIsNotStoredAndFollowsALoad) {
    ExerciseOptions options = Defaults();
    const OptionsBytes before = options.Serialize();
    options.EffectiveBaseMagnitude = 14.0f;  // as with the 4 m telescope in use
    EXPECT_EQ(options.Serialize(), before);

    options.BaseMagnitude = 10.5f;
    ExerciseOptions read;
    // The load takes the working value from the stored 10.5 and not from the 14.0 that the options
    // held while they were written.
    read.Deserialize(options.Serialize());
    EXPECT_EQ(read.EffectiveBaseMagnitude, 10.5f);
}

TEST(ExerciseOptionsTest, OverlongTextIsWrittenCutWithItsNul) {
    ExerciseOptions options = Defaults();
    options.StarFieldsList = "ABCDEFGHIJKLMNOP";  // set around the cut, as a careless caller might
    options.Telescopes[0].Name = std::string(50, 'x');
    const OptionsBytes bytes = options.Serialize();
    // Sixteen letters are cut to twelve, and byte 158 stays the NUL. Without the cut the last
    // letters would run into the help file's name, which starts at 159.
    EXPECT_EQ(Slice(bytes, 146, 13), TextField("ABCDEFGHIJKL", 13));
    EXPECT_EQ(Slice(bytes, 439, 39), TextField(std::string(38, 'x'), 39));
    EXPECT_EQ(Slice(bytes, 159, 13), TextField("ORVEHelp.hlp", 13)) << "the next field is untouched";
}

TEST(ExerciseOptionsTest, ReadingStopsAtTheNulAndCutsUnterminatedTexts) {
    OptionsBytes bytes = Defaults().Serialize();
    // Fills the field's 13 bytes with 'a' to 'm'. Reading keeps at most 12 characters whether or
    // not a NUL follows, so the 'm' is dropped.
    for (std::size_t i = 0; i < 13; ++i) bytes[i] = static_cast<std::uint8_t>('a' + i);  // no NUL in Version
    bytes[94 + 2] = 0;            // "OR\0ELogo.bmp": what follows the NUL is not significant
    bytes[400] = 2;               // any non-zero boolean byte is true
    ExerciseOptions read;
    read.Deserialize(bytes);
    EXPECT_EQ(read.Version, "abcdefghijkl");
    // The version taken straight from the bytes must be cut in the same way as the one in the
    // record, so that both give the same text for the same file.
    EXPECT_EQ(StoredVersion(bytes), "abcdefghijkl");
    EXPECT_EQ(read.LogoBitmap256, "OR");
    EXPECT_TRUE(read.LoginRequired);
    EXPECT_EQ(read.LogoBitmap16, "ORVELg16.bmp");
}

}  // namespace
}  // namespace app
