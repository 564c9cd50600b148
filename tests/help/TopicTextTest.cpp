#include "help/TopicText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "HelpTestFiles.h"
#include "support/TemporaryDirectory.h"
#include "support/UnopenableFiles.h"

namespace help {
namespace {

using test_support::TemporaryDirectory;

std::vector<std::string> LinesOf(TopicText& text) {
    std::vector<std::string> lines;
    text.Lines.ResetCursor();
    for (const std::string* line = text.Lines.Next(); line != nullptr; line = text.Lines.Next()) lines.push_back(*line);
    return lines;
}

const std::string MultiTopic =
    "* Introduction\r\n"
    "Stars are suns.\r\n"
    "*** Variable Stars ***\r\n"
    "Their brightness changes.\r\n"
    "\r\n"
    "A * inside a line stays.\r\n"
    "* Stars\r\n"
    "The stars topic.\r\n"
    "spectra without a header mark\r\n"
    "About the SPECTRA *\r\n"
    "Spectra lines.\r\n"
    "*Last\r\n";

TEST(TopicTextTest, TopicsAreFoundAndReadAsDescribed) {
    struct Case {
        std::string file;
        std::string topic;
        bool loaded;
        std::vector<std::string> lines;
        const char* source;
    };
    const std::string line100(100, 'x');
    const std::vector<Case> cases = {
        {MultiTopic, "stars", true, {"Their brightness changes.", "", "A * inside a line stays."},
         "Stars stops at the Variable Stars header first"},
        {MultiTopic, "introduction", true, {"Stars are suns."}, "the first topic"},
        {MultiTopic, "spectra", true, {"Spectra lines."},
         "the header needs a * anywhere; a line without one is not a header"},
        {MultiTopic, "Variable STARS", true, {"Their brightness changes.", "", "A * inside a line stays."},
         "the topic name is compared in lower case too"},
        {MultiTopic, "last", true, {""}, "a header on the last line gives one empty line"},
        {"*A\r\na\r\n*B", "b", true, {""}, "the same without a final line end"},
        {"*A\r\none\r\ntwo", "a", true, {"one", "two"}, "a topic runs to the end of the file"},
        {MultiTopic, "", true, {}, "an empty topic reads from the start, which is a header"},
        {MultiTopic, "galaxies", false, {}, "a topic not found"},
        {"Plain help.\r\nSecond line.\r\n", "anything", true, {"Plain help.", "Second line."},
         "single-topic file: the topic name does not matter"},
        {"Before.\r\nx * y\r\n*Later\r\nnever shown\r\n*More\r\n", "later", true, {"Before.", "x * y"},
         "single-topic file: text up to the first line beginning with *"},
        {"", "any", true, {""}, "an empty file gives one empty line"},
        {line100 + "\r\n", "", true, {line100.substr(0, 80)}, "text lines are cut to 80"},
        {"*Intro\r\n" + std::string(78, '-') + " * Deep topic\r\ntext\r\n", "deep", false, {},
         "headers are read with 80 characters too"},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " (topic \"" + c.topic + "\")");
        TemporaryDirectory dir;
        const auto text = LoadTopicText(test::WriteTextFile(dir, "topics.hlp", c.file), c.topic);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->Loaded, c.loaded);
        EXPECT_EQ(text->IoResult, 0);
        EXPECT_EQ(text->Lines.Current(), nullptr) << "the cursor is before the first line";
        EXPECT_EQ(LinesOf(*text), c.lines);
    }
}

TEST(TopicTextTest, FailedOpenGivesNoTextWithItsResult) {
    TemporaryDirectory dir;
    for (const auto& c : test_support::UnopenableFiles(dir, "ORVEHelp.hlp")) {
        SCOPED_TRACE(c.source);
        const auto text = LoadTopicText(c.path, "topic");
        ASSERT_NE(text, nullptr);
        EXPECT_FALSE(text->Loaded);
        EXPECT_EQ(text->IoResult, c.ioResult);
        EXPECT_TRUE(text->Lines.IsEmpty());
    }
}

TEST(TopicTextTest, ReadFailureEndsTheProgram) {
    test_support::ExpectReadFailureEndsProgram([] { LoadTopicText(test_support::UnreadableFile, "topic"); });
}

}  // namespace
}  // namespace help
