#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "foundation/DibImage.h"
#include "foundation/RandomGenerator.h"
#include "help/HelpTopicList.h"
#include "help/TopicText.h"
#include "observatory/StarFieldList.h"
#include "observatory/StarList.h"
#include "platform/scripted/ScriptedHost.h"
#include "spectrometer/SpectraIndex.h"
#include "spectrometer/Spectrum.h"
#include "support/TemporaryDirectory.h"

namespace {

// Files an instructor's editor, a broken copy or a wrong file could leave in the data directory.
std::vector<std::pair<std::string, std::string>> BadFiles() {
    std::mt19937 random(1994);
    std::string binary(4096, '\0');
    for (char& c : binary) c = static_cast<char>(random() & 0xFF);
    const std::string overlong(100000, 'x');
    return {
        {"empty", ""},
        {"binary", binary},
        {"overlong line", "'" + overlong + "' 1 2 3\r\n" + overlong},
        {"truncated spectrum", "'Vega' 0.03\r\n3900.0 0.5\r\n3901.0"},
        {"truncated star line", "'Alcyone' 3.79 24.1"},
        {"quote never closed", "'abc 1 2\r\n'def"},
        {"only line ends", "\r\n\n\r\n\n"},
        {"numbers out of range", "1e999999 -1e999999 nan inf\r\n99999999999999999999 'x'"},
    };
}

// Each loader reads a bad file without crashing and leaves a result the program can use.
TEST(BadInput, EveryLoaderReadsBadFilesCleanly) {
    platform::scripted::ScriptedHost host;
    test_support::TemporaryDirectory dir;
    foundation::RandomGenerator rng;
    const std::vector<std::pair<const char*, std::function<void(const std::string&)>>> loaders = {
        {"star fields", [](const std::string& p) {
             observatory::StarFieldList list;
             list.LoadFieldList(p);
             EXPECT_TRUE(list.Loaded);
             list.NearestField(3.0L, 20.0L);
         }},
        {"stars", [&](const std::string& p) {
             observatory::StarList list;
             list.LoadStars(p, rng);
             EXPECT_TRUE(list.Loaded);
             list.NearestStar(3.0L, 20.0L, 1.0L);
         }},
        {"spectrum", [](const std::string& p) {
             const spectrometer::Spectrum s = spectrometer::LoadSpectrum(p);
             EXPECT_TRUE(s.Loaded);
             EXPECT_LE(s.Name.size(), 15u);
             EXPECT_EQ(s.Values.size(), static_cast<std::size_t>(s.N) + 1);
             bool ok = false;
             s.Value((s.X0 + s.X1) / 2, ok);
         }},
        {"spectra index", [](const std::string& p) {
             spectrometer::SpectraIndex index;
             spectrometer::LoadSpectraIndex(p, index);
             EXPECT_TRUE(index.Loaded);
             spectrometer::FindSpectrum(index, 54200);
         }},
        {"help topic list", [](const std::string& p) {
             const auto list = help::LoadHelpTopicList(p);
             EXPECT_TRUE(list->Loaded);
         }},
        {"quoted pairs", [](const std::string& p) { EXPECT_TRUE(help::LoadQuotedPairList(p)->Loaded); }},
        {"topic text", [](const std::string& p) { EXPECT_TRUE(help::LoadTopicText(p, "stars")->IoResult == 0); }},
        {"bitmap", [](const std::string& p) {
             foundation::DibImage image;
             foundation::LoadDib(p, image);
             EXPECT_FALSE(image.Loaded);
         }},
    };
    const auto files = BadFiles();
    ASSERT_FALSE(files.empty());
    for (const auto& [what, bytes] : files) {
        const std::string path = dir.Write(std::string(what) + ".dat", {bytes.begin(), bytes.end()}).string();
        for (const auto& [loader, load] : loaders) {
            SCOPED_TRACE(std::string(loader) + " reading a file: " + what);
            load(path);
        }
    }
    EXPECT_TRUE(host.Messages().empty()) << host.Messages().front().Text;
}

TEST(BadInput, LineEndsOfEitherKindReadTheSame) {
    platform::scripted::ScriptedHost host;
    test_support::TemporaryDirectory dir;
    const std::string lf = "'HD 1234' 7.25\n3900.0 0.5\n3901.0 0.75\n3902.0 1.0\n";
    std::string crlf;
    for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const auto a = spectrometer::LoadSpectrum(dir.Write("lf.dat", {lf.begin(), lf.end()}).string());
    const auto b = spectrometer::LoadSpectrum(dir.Write("crlf.dat", {crlf.begin(), crlf.end()}).string());
    EXPECT_EQ(a.Name, "HD 1234");
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.Magnitude, b.Magnitude);
    EXPECT_EQ(a.N, 2);
    EXPECT_EQ(a.Values, b.Values);
    EXPECT_EQ(a.X1, b.X1);
}

}  // namespace
