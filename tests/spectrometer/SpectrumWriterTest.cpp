#include "spectrometer/SpectrumWriter.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Host.h"
#include "platform/MessageBox.h"
#include "platform/scripted/ScriptedHost.h"
#include "spectrometer/Spectrum.h"
#include "spectrometer/SpectrumTestFiles.h"
#include "support/FileSizeLimit.h"
#include "support/RepeatedKills.h"
#include "support/TemporaryDirectory.h"

namespace spectrometer {
namespace {

namespace fs = std::filesystem;
using platform::scripted::ScriptedHost;
using test_files::ReadAll;
using test_files::ReadLines;
using test_files::WriteText;
using test_support::TemporaryDirectory;

// Largest count 3 in channels 300 and 600; channels 1 and 2 give 1/3 and 2/3.
ChannelArray SampleChannels() {
    ChannelArray channels{};
    channels[0].Count = 1;
    channels[1].Count = 2;
    channels[299].Count = 3;
    channels[599].Count = 3;
    return channels;
}

// True when `line` matches `shape` character for character, a '9' standing for any digit.
bool HasShape(std::string_view line, std::string_view shape) {
    return line.size() == shape.size() && std::equal(shape.begin(), shape.end(), line.begin(), [](char s, char c) {
               return s == '9' ? c >= '0' && c <= '9' : s == c;
           });
}

class SpectrumWriterTest : public testing::Test {
protected:
    SpectrumWriterTest() {
        login_.SetFileStem("JSmith");
        options_.WavelengthStart = 3900.0f;
        options_.WavelengthEnd = 4500.0f;
    }

    int Write(std::string_view name, long double magnitude, const ChannelArray& channels, long double dispersion = 1.0L,
              int count = ChannelCount) {
        const SaveTarget target(nullptr, login_, options_);
        return WriteSpectrum(name, magnitude, channels, path_, dispersion, count, target);
    }

    ScriptedHost host_;
    TemporaryDirectory dir_;
    accounting::LoginRecord login_;
    app::ExerciseOptions options_;
    std::string path_ = (dir_.Path() / "JSmit007.CSP").string();
};

TEST_F(SpectrumWriterTest, WritesHeaderAndNormalisedChannels) {
    ASSERT_EQ(Write("HD 1234", 7.25L, SampleChannels()), foundation::IoSuccess);
    const std::vector<std::string> lines = ReadLines(path_);
    ASSERT_EQ(lines.size(), 601u);
    EXPECT_EQ(lines[0], "'HD 1234' 7.250");
    EXPECT_EQ(lines[1], "3900.00 0.333333");
    EXPECT_EQ(lines[2], "3901.00 0.666667");
    EXPECT_EQ(lines[3], "3902.00 0.000000");
    EXPECT_EQ(lines[300], "4199.00 1.000000");
    EXPECT_EQ(lines[600], "4499.00 1.000000");
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_TRUE(HasShape(lines[i], "9999.99 9.999999")) << "line " << i + 1 << ": \"" << lines[i] << "\"";
    }
    EXPECT_TRUE(host_.Messages().empty());
}

TEST_F(SpectrumWriterTest, HeaderLine) {
    struct Case {
        std::string Name;
        long double Magnitude;
        std::string FirstLine;
        std::size_t Lines;
        std::string Source;
    };
    const std::vector<Case> cases = {
        {"Sky", NoMagnitude, "'Sky'", 601, "magnitude 99.0: the name only"},
        {"Nova", -1.46L, "'Nova' -1.460", 601, "negative magnitude, 3 decimals"},
        {"Mira", 0.0L, "'Mira' 0.000", 601, "magnitude 0 is a magnitude"},
        {"", 7.25L, "3900.00 0.333333", 600, "empty name: no header at all"},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Source + ": name \"" + c.Name + "\"");
        ASSERT_EQ(Write(c.Name, c.Magnitude, SampleChannels()), foundation::IoSuccess);
        const std::vector<std::string> lines = ReadLines(path_);
        ASSERT_EQ(lines.size(), c.Lines);
        EXPECT_EQ(lines[0], c.FirstLine);
    }
}

TEST_F(SpectrumWriterTest, WavelengthsGrowByTheDispersion) {
    struct Case {
        float Start;
        float End;
        std::size_t Line;  // 0-based, no header
        std::string Expected;
    };
    // Dispersion = (End - Start) / 600; line i holds Start + i x dispersion.
    const std::vector<Case> cases = {
        {4000.0f, 4300.0f, 1, "4000.50 0.666667"},
        {4000.0f, 4300.0f, 599, "4299.50 1.000000"},
        {3900.0f, 4300.0f, 1, "3900.67 0.666667"},
        {3900.0f, 4300.0f, 599, "4299.33 1.000000"},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE("range " + std::to_string(c.Start) + " to " + std::to_string(c.End) + ", line " +
                     std::to_string(c.Line));
        options_.WavelengthStart = c.Start;
        options_.WavelengthEnd = c.End;
        const long double dispersion = (static_cast<long double>(c.End) - c.Start) / ChannelCount;
        ASSERT_EQ(Write("", NoMagnitude, SampleChannels(), dispersion), foundation::IoSuccess);
        const std::vector<std::string> lines = ReadLines(path_);
        ASSERT_EQ(lines.size(), 600u);
        EXPECT_EQ(lines[c.Line], c.Expected);
    }
}

TEST_F(SpectrumWriterTest, AllZeroCountsGiveZeroIntensities) {
    ASSERT_EQ(Write("Dark", 12.5L, ChannelArray{}), foundation::IoSuccess);
    const std::vector<std::string> lines = ReadLines(path_);
    ASSERT_EQ(lines.size(), 601u);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].substr(lines[i].find(' ')), " 0.000000") << "line " << i + 1 << ": \"" << lines[i] << "\"";
    }
}

TEST_F(SpectrumWriterTest, WrittenFileLoadsBack) {
    const ChannelArray channels = SampleChannels();
    ASSERT_EQ(Write("HD 1234", 7.25L, channels), foundation::IoSuccess);
    const Spectrum s = LoadSpectrum(path_);
    ASSERT_TRUE(s.Loaded);
    EXPECT_EQ(s.Name, "HD 1234");
    EXPECT_EQ(s.Magnitude, 7.25L);
    EXPECT_EQ(s.X0, 3900.0L);
    EXPECT_EQ(s.X1, 4499.0L);
    ASSERT_EQ(s.N, ChannelCount - 1);
    for (std::size_t i = 0; i < channels.size(); ++i) {
        EXPECT_NEAR(static_cast<double>(s.Values[i]), channels[i].Count / 3.0, 5e-7) << "channel " << i + 1;
    }
}

TEST_F(SpectrumWriterTest, CountLimitsTheLines) {
    struct Case {
        int Count;
        std::size_t DataLines;
        std::string Source;
    };
    const std::vector<Case> cases = {
        {3, 3, "the first three channels"},
        {0, 0, "no channels: the header alone"},
        {-1, 0, "a negative count writes no channel"},
        {700, 600, "never more than the reading's channels"},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Source + ": count " + std::to_string(c.Count));
        ASSERT_EQ(Write("Star", NoMagnitude, SampleChannels(), 1.0L, c.Count), foundation::IoSuccess);
        const std::vector<std::string> lines = ReadLines(path_);
        ASSERT_EQ(lines.size(), c.DataLines + 1);
        if (c.DataLines == 3) {
            EXPECT_EQ(lines[1], "3900.00 0.333333") << "normalised to the largest count of all channels";
        }
    }
}

TEST_F(SpectrumWriterTest, ReplacesAnExistingFileWhole) {
    WriteText(dir_.Path(), "JSmit007.CSP", std::string(20000, 'x'));
    ASSERT_EQ(Write("", NoMagnitude, SampleChannels()), foundation::IoSuccess);
    EXPECT_EQ(ReadLines(path_).size(), 600u) << "nothing of the old contents is left";
}

TEST_F(SpectrumWriterTest, FileThatCannotBeCreatedReturnsItsCodeSilently) {
    struct Case {
        std::string Path;
        int Result;
        std::string Source;
    };
    const std::vector<Case> cases = {
        {(dir_.Path() / "nowhere" / "JSmit007.CSP").string(), foundation::IoPathNotFound, "no such directory"},
        {dir_.Path().string(), foundation::IoAccessDenied, "the path is a directory"},
        {"", foundation::IoNoName, "no name"},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Source + ": \"" + c.Path + "\"");
        path_ = c.Path;
        EXPECT_EQ(Write("Star", 5.0L, SampleChannels()), c.Result);
        EXPECT_TRUE(host_.Messages().empty()) << "no message is shown";
    }
    EXPECT_FALSE(fs::exists(dir_.Path() / "nowhere"));
    EXPECT_TRUE(fs::is_empty(dir_.Path())) << "nothing was written";
}

TEST(SpectrumWriteFailureTest, FileWriterReportsAFailedWriteWithoutAWindowSystem) {
    TemporaryDirectory dir;
    const std::string path = WriteText(dir.Path(), "Old.CSP", "old\r\n");
    const std::vector<long double> intensities(600, 0.5L);
    SpectrumFileResult result;
    {
        const test_support::FileSizeLimit limit;
        result = WriteSpectrumFile(path, "Star", 5.0L, 3900.0L, 1.0L, intensities);
    }
    EXPECT_TRUE(result.WriteFailed);
    EXPECT_NE(result.Result, foundation::IoSuccess);
    EXPECT_EQ(ReadAll(path), "old\r\n") << "a failed write leaves the earlier contents";

    const SpectrumFileResult written = WriteSpectrumFile(path, "Star", 5.0L, 3900.0L, 1.0L, intensities);
    EXPECT_FALSE(written.WriteFailed);
    EXPECT_EQ(written.Result, foundation::IoSuccess);
    EXPECT_EQ(ReadLines(path).size(), 601u);
}

// A write that fails half-way (a full disk) returns its code and leaves no file: the save command
// tells the student, the program goes on.
TEST(SpectrumWriteFailureTest, FailedWriteOfAReadingReturnsItsCode) {
    ScriptedHost host;
    TemporaryDirectory dir;
    const std::string path = (dir.Path() / "JSmit007.CSP").string();
    accounting::LoginRecord login;
    app::ExerciseOptions options;
    int result = foundation::IoSuccess;
    {
        const test_support::FileSizeLimit limit;
        result =
            WriteSpectrum("Star", 5.0L, SampleChannels(), path, 1.0L, ChannelCount, SaveTarget(nullptr, login, options));
    }
    EXPECT_EQ(result, EFBIG);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(host.Messages().empty());
}

// A kill during the first save of a reading once left an empty file of the reading's name.
TEST(SpectrumWriteKillTest, KillDuringAFirstSaveLeavesNoFileOrTheWholeReading) {
    TemporaryDirectory dir;
    const fs::path path = dir.Path() / "JSmit007.CSP";
    const std::vector<long double> intensities(ChannelCount, 0.5L);
    test_support::KillDuringSaves(
        100,
        [&](long) {
            fs::remove(path);
            WriteSpectrumFile(path.string(), "Star", 5.0L, 3900.0L, 1.0L, intensities);
        },
        [&](int) {
            if (fs::exists(path)) {
                EXPECT_EQ(ReadLines(path.string()).size(), ChannelCount + 1);
            }
        });
}

}  // namespace
}  // namespace spectrometer
