#include "spectrometer/Spectrum.h"

#include <gtest/gtest.h>

#include "support/IoFailures.h"

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/FileNames.h"
#include "platform/Host.h"
#include "platform/MessageBox.h"
#include "platform/scripted/ScriptedHost.h"
#include "spectrometer/SpectrumTestFiles.h"
#include "support/TemporaryDirectory.h"

namespace spectrometer {
namespace {

using test_files::WriteText;
using test_support::TemporaryDirectory;

struct FileCase {
    std::string Source;  // why the case is here
    std::string Contents;
    std::string Name;
    long double Magnitude;
    long double X0;
    long double X1;
    std::uint16_t N;
    std::vector<long double> Values;
};

TEST(SpectrumTest, ReadsHeaderAndSamples) {
    const std::vector<FileCase> cases = {
        {"header with name and magnitude", "'HD 1234' 7.25\r\n3900.00 0.5\r\n3901.00 0.75\r\n3902.00 1.0\r\n",
         "HD 1234", 7.25L, 3900.0L, 3902.0L, 2, {0.5L, 0.75L, 1.0L}},
        {"no header: no name, magnitude 99", "3900 0.5\r\n3901 0.25\r\n", "", NoMagnitude, 3900.0L, 3901.0L, 1,
         {0.5L, 0.25L}},
        {"leading and repeated spaces, LF line ends", "  4000   2\n  4002    3\n", "", NoMagnitude, 4000.0L,
         4002.0L, 1, {2.0L, 3.0L}},
        {"name cut to 15 characters", "'ABCDEFGHIJKLMNOPQRST' 3.5\r\n3900 1\r\n", "ABCDEFGHIJKLMNO", 3.5L, 3900.0L,
         3900.0L, 0, {1.0L}},
        {"invalid magnitude reads 0.0", "'Vega' bright\r\n3900 1\r\n3901 2\r\n", "Vega", 0.0L, 3900.0L, 3901.0L,
         1, {1.0L, 2.0L}},
        {"missing magnitude reads 0.0", "'Vega'\r\n3900 1\r\n3901 2\r\n", "Vega", 0.0L, 3900.0L, 3901.0L, 1,
         {1.0L, 2.0L}},
        {"invalid intensity reads 0.0", "3900 x\r\n3901 2\r\n", "", NoMagnitude, 3900.0L, 3901.0L, 1,
         {0.0L, 2.0L}},
        {"a wavelength alone has no intensity: 0.0, not the wavelength again", "3900\r\n3901 2\r\n  3902\r\n",
         "", NoMagnitude, 3900.0L, 3902.0L, 2, {0.0L, 2.0L, 0.0L}},
        {"a wavelength and blanks: 0.0", "3900   \r\n3901 2\r\n", "", NoMagnitude, 3900.0L, 3901.0L, 1,
         {0.0L, 2.0L}},
        {"a line is read up to 255 characters", "3900" + std::string(251, ' ') + "7\r\n3901 2\r\n", "", NoMagnitude,
         3900.0L, 3901.0L, 1, {0.0L, 2.0L}},
        {"only the first and last wavelength count", "3900 1\r\n9999 2\r\n3904 3\r\n", "", NoMagnitude, 3900.0L,
         3904.0L, 2, {1.0L, 2.0L, 3.0L}},
        {"last line without a line end", "3900 1\r\n3901 2", "", NoMagnitude, 3900.0L, 3901.0L, 1, {1.0L, 2.0L}},
        {"trailing empty line counts as a line, wavelength 0.0", "3900 1\r\n3901 2\r\n\r\n", "", NoMagnitude,
         3900.0L, 0.0L, 2, {1.0L, 2.0L, 0.0L}},
        {"single data line: a one-point spectrum", "3900 0.5\r\n", "", NoMagnitude, 3900.0L, 3900.0L, 0, {0.5L}},
        {"header only: loaded, no samples", "'Sky' 12\r\n", "Sky", 12.0L, 0.0L, 0.0L, 0, {0.0L}},
        {"empty file: loaded, no samples", "", "", NoMagnitude, 0.0L, 0.0L, 0, {0.0L}},
    };
    ASSERT_FALSE(cases.empty());
    TemporaryDirectory dir;
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.Source + ": " + testing::PrintToString(c.Contents));
        const Spectrum s = LoadSpectrum(WriteText(dir.Path(), "s.dat", c.Contents));
        EXPECT_TRUE(s.Loaded);
        EXPECT_EQ(s.IOResult, foundation::IoSuccess);
        EXPECT_EQ(s.Name, c.Name);
        EXPECT_EQ(s.Magnitude, c.Magnitude);
        EXPECT_EQ(s.X0, c.X0);
        EXPECT_EQ(s.X1, c.X1);
        EXPECT_EQ(s.N, c.N);
        EXPECT_EQ(s.Values, c.Values);
    }
}

// A file garbled part-way is read as far as it goes; its first line that is no sample is kept,
// numbered as the file's lines are, header included.
TEST(SpectrumTest, TheFirstLineThatIsNoSampleIsNoted) {
    struct Case {
        const char* what;
        std::string contents;
        std::size_t line;
    };
    const std::vector<Case> cases = {
        {"every line a sample", "'Star' 5\r\n3900 1\r\n3901  2\r\n  3902 3\r\n", 0},
        {"a word for the intensity", "3900 1\r\n3901 two\r\n3902 3\r\n", 2},
        {"after a header", "'Star' 5\r\n3900 1\r\n3901 2\r\n\x01\x7f junk\r\n3903 1\r\n", 4},
        {"a sample without its intensity", "3900 1\r\n3901\r\n3902 3\r\n", 2},
        {"a third field", "3900 1 7\r\n3901 2\r\n", 1},
        {"an empty last line", "3900 1\r\n3901 2\r\n\r\n", 3},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        TemporaryDirectory dir;
        const Spectrum s = LoadSpectrum(WriteText(dir.Path(), "s.dat", c.contents));
        ASSERT_TRUE(s.Loaded) << c.what;
        EXPECT_EQ(s.FirstUnreadLine, c.line) << c.what;
    }
}

TEST(SpectrumTest, EvaluatesBetweenItsWavelengths) {
    TemporaryDirectory dir;
    const Spectrum s = LoadSpectrum(WriteText(dir.Path(), "s.dat", "3900 1\r\n3901 2\r\n3902 5\r\n"));
    bool ok = false;
    EXPECT_EQ(s.Value(3901.0L, ok), 2.0L);
    EXPECT_TRUE(ok);
    // The parabola through (0, 1), (1, 2), (2, 5) in steps is 1 + t^2.
    EXPECT_NEAR(static_cast<double>(s.Value(3901.5L, ok)), 3.25, 1e-12);
    EXPECT_TRUE(ok);
    EXPECT_EQ(s.Value(3902.5L, ok), 0.0L);
    EXPECT_FALSE(ok);
}

TEST(SpectrumTest, SingleLineFileIsOnePoint) {
    TemporaryDirectory dir;
    const Spectrum s = LoadSpectrum(WriteText(dir.Path(), "s.dat", "'Star' 5\r\n4100 0.75\r\n"));
    bool ok = false;
    EXPECT_EQ(s.Value(4100.0L, ok), 0.75L);
    EXPECT_TRUE(ok) << "the one wavelength is inside the spectrum";
    EXPECT_EQ(s.Value(4100.5L, ok), 0.0L);
    EXPECT_FALSE(ok);
}

// `lines` data lines from 3900 Angstroms up in steps of 0.01, each of intensity 0.5, after a header.
std::string LongSpectrum(std::size_t lines) {
    std::string text = "'Long' 4\r\n";
    for (std::size_t i = 0; i < lines; ++i) text += std::to_string(390000 + i) + "e-2 0.5\r\n";
    return text;
}

TEST(SpectrumTest, AsManyLinesAsTheTableHoldsAreReadAndMoreAreRefused) {
    TemporaryDirectory dir;
    const Spectrum full = LoadSpectrum(WriteText(dir.Path(), "full.dat", LongSpectrum(MaxSpectrumLines)));
    EXPECT_TRUE(full.Loaded);
    EXPECT_FALSE(full.TooLong);
    EXPECT_EQ(full.N, 65535);
    EXPECT_EQ(full.X1, 4555.35L);
    EXPECT_EQ(full.Values.back(), 0.5L);

    const Spectrum over = LoadSpectrum(WriteText(dir.Path(), "over.dat", LongSpectrum(MaxSpectrumLines + 1)));
    EXPECT_FALSE(over.Loaded) << "one line more must not wrap round to a one-point spectrum";
    EXPECT_TRUE(over.TooLong);
    EXPECT_EQ(over.IOResult, foundation::IoSuccess) << "the file did open";
    EXPECT_TRUE(over.Values.empty());
    EXPECT_EQ(over.Name, "");
}

TEST(SpectrumTest, UnopenedFileIsNotLoaded) {
    TemporaryDirectory dir;
    struct Case {
        std::string Path;
        std::int16_t IOResult;
        std::string Source;
    };
    const std::vector<Case> cases = {
        {"", foundation::IoNoName, "empty path: nothing opened"},
        {(dir.Path() / "missing.dat").string(), foundation::IoFileNotFound, "no such file"},
        {(dir.Path() / "nowhere" / "missing.dat").string(), foundation::IoPathNotFound, "no such directory"},
        {dir.Path().string(), foundation::IoAccessDenied, "a directory"},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Source + ": \"" + c.Path + "\"");
        const Spectrum s = LoadSpectrum(c.Path);
        EXPECT_FALSE(s.Loaded);
        EXPECT_EQ(s.IOResult, c.IOResult);
        EXPECT_EQ(s.Name, "");
        EXPECT_EQ(s.Magnitude, NoMagnitude);
        EXPECT_EQ(s.N, 0);
    }
}

TEST(SpectrumTest, ReadFailureEndsTheProgram) {
    test_support::ExpectReadFailureEndsProgram([] { LoadSpectrum(test_support::UnreadableFile); });
}

}  // namespace
}  // namespace spectrometer
