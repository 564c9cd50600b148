#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "classification/ClassificationWindowFixture.h"
#include "resources/ResultsDialogs.h"

namespace classification::testing {
namespace {

class OwnSpectrumTest : public ClassificationWindowTest {
protected:
    // A text spectrum in nm, flat at 2e-13 except for a dip, in a folder of its own outside the
    // exercise directory, as a student's download would be.
    std::string WriteDownload(const std::string& name, double fromNm, double toNm) {
        std::filesystem::create_directories(directory.Path() / "Downloads");
        std::string text = "# OBJECT = 'HD 172167 Vega'\n# wavelength (nm), flux (erg/s/cm2/A)\n";
        for (double nm = fromNm; nm <= toNm + 1e-9; nm += 0.05) {
            const double dip = nm > 419.95 && nm < 420.05 ? 0.5 : 1.0;
            text += foundation::RealToText(nm, 2) + "\t" + foundation::RealToText(2e-13 * dip * 1e13, 4) + "e-13\n";
        }
        const std::filesystem::path path = directory.Path() / "Downloads" / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
};

TEST_F(OwnSpectrumTest, ASpectrumOfAnotherProgramBecomesTheUnknown) {
    WriteAtlas();
    SpClassificationWindow& w = Open();
    const std::string path = WriteDownload("vega.txt", 385.0, 455.0);
    host.AnswerOpenFile("Load Own Spectrum", path);
    host.AnswerMessage("Spectrum Imported", platform::IdOk);
    host.Command(w, CmOwnSpectrum);
    host.ProcessPending();

    ASSERT_EQ(host.OpenFileDirectories().size(), 1u);
    EXPECT_EQ(std::filesystem::path(host.OpenFileDirectories()[0]), std::filesystem::absolute(options.DataDirectory))
        << "the dialog opens in the exercise's data directory";
    ASSERT_NE(w.Unknown, nullptr);
    EXPECT_EQ(w.UnknownName, "HD 172167 Ve") << "the file's OBJECT, cut to 12 characters";
    EXPECT_EQ(w.Unknown->X0, 3900.0L);
    EXPECT_EQ(w.Unknown->X1, 4500.0L);
    EXPECT_EQ(Pixel(100, MiddleBaseline - 100), platform::Black) << "drawn at once, brightest at 1.0";
    const std::string told = host.Messages().back().Text;
    EXPECT_NE(told.find("'HD 172167 Vega': 3850.0 to 4550.0 A, rebinned to 1.00 A"), std::string::npos) << told;
    EXPECT_NE(told.find("No radial velocity"), std::string::npos) << "flat standards have no lines to correlate: " << told;

    // Recorded as any unknown: the object field offers its name.
    std::string offered;
    host.ScriptDialog("SP_CLASS", [&offered](DialogDriver& d) {
        offered = d.Text(resources::RecordObjectField);
        d.Type(resources::RecordTypeField, "A0 V");
        d.Press(platform::IdOk);
    });
    host.Command(w, CmRecord);
    EXPECT_EQ(offered, "HD 172167 Ve");
    ASSERT_EQ(w.Results.Count(), 1);
    EXPECT_TRUE(host.AllScriptsUsed()) << host.UnusedScripts();
}

TEST_F(OwnSpectrumTest, AFileThatCannotBeUsedIsToldAndTheUnknownKept) {
    WriteAtlas();
    SpClassificationWindow& w = Open();
    LoadFlatUnknown(0.5, "Kept");
    const std::string red = WriteDownload("red.txt", 600.0, 700.0);
    host.AnswerOpenFile("Load Own Spectrum", red);
    host.AnswerMessage("File Error", platform::IdOk);
    host.Command(w, CmOwnSpectrum);
    EXPECT_EQ(host.Messages().back().Text,
              "Cannot Import Spectrum File\r\n" + red +
                  "\r\n\r\nThe file cannot be used: it covers 6000.0 to 7000.0 A (in air), which does not meet the "
                  "exercise's 3900 to 4500 A.");
    EXPECT_EQ(w.UnknownName, "Kept");

    host.AnswerOpenFile("Load Own Spectrum", "");
    host.Command(w, CmOwnSpectrum);
    EXPECT_EQ(w.UnknownName, "Kept") << "a cancelled dialog changes nothing";
    EXPECT_TRUE(host.AllScriptsUsed()) << host.UnusedScripts();
}

}  // namespace
}  // namespace classification::testing
