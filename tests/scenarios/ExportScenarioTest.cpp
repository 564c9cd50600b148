/*
 * Exports the classification plots and a photon reading through the save dialog, then reads the
 * written files back and compares them with what the window shows. Images are matched pixel by
 * pixel with the window's canvas, tables are matched with the drawn traces or the reading's
 * channels, and SVG and PDF files are searched for their texts. Save answers and message answers
 * are queued before the export command, which takes them in the order its dialogs appear. Further
 * tests cover replacing files, file names, and agreement with the command-line tool.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "classification/PlotHeight.h"
#include "classification/SpClassificationWindow.h"
#include "foundation/NumberText.h"
#include "platform/ExportCommand.h"
#include "resources/ClassifyCommandIds.h"
#include "resources/CommandIds.h"
#include "scenarios/ClassificationScenario.h"
#include "scenarios/ObservingScenario.h"
#include "support/ExportedFiles.h"

namespace scenarios {
namespace {

using platform::IdNo;
using platform::IdOk;
using platform::IdYes;
using platform::SaveFileAnswer;
using platform::scripted::DialogDriver;
using Action = platform::scripted::ScriptedHost::MouseAction;
namespace cls = resources::classify;

// Positions in the save dialog's list of file types, as an answer passes them back. The larger PNG
// for printing goes by platform::PrintPngFilter instead.
constexpr int SvgFilter = 0;
constexpr int PdfFilter = 1;
constexpr int PngFilter = 2;
constexpr int CsvFilter = 4;

// The pixels of an exported image against the window's own canvas, over an area both show.
void ExpectSamePixels(const QImage& image, const platform::Canvas& canvas, const platform::Rect& area) {
    // Every third pixel is compared in each direction, with the same coordinates in both images,
    // so they must share their origin. An area of 535 by 405 gives 179 * 135 = 24165 comparisons;
    // the count at the end keeps an empty area from passing.
    int compared = 0;
    for (int y = area.Top; y < area.Bottom; y += 3) {
        for (int x = area.Left; x < area.Right; x += 3) {
            const platform::Color c = canvas.GetPixel(x, y);
            ASSERT_EQ(image.pixel(x, y), qRgb(c.Red, c.Green, c.Blue)) << "at " << x << ", " << y;
            ++compared;
        }
    }
    EXPECT_GT(compared, 1000);
}

// Compare brings the window to a known state, and ExportAs answers one save dialog and sends the
// command. A test that expects a question or a refusal queues its own answers instead.
class Export : public Classification {
protected:
    // A student who compares G2V.SPC with the main-sequence standards, the difference on.
    classification::SpClassificationWindow& Compare() {
        // Lists, options and the login script are all in place before the program starts. The
        // later dialogs are confirmed without choosing an entry, so they take the one already
        // selected.
        CopySpineData();
        CopyMainSequenceAtlas();
        WriteFile("Classify.lst", "'Unknown 1' 'G2V.SPC'\r\n");
        WriteOptions([](app::ExerciseOptions& o) { o.DifferenceOption = true; });
        ScriptLogin("Ada Lovelace");
        auto& main = Start();
        host().Command(main, resources::CmLogIn);
        auto& window = OpenClassification(main);
        host().ScriptDialog("SPECTRA_SELECT", [](DialogDriver& d) { d.Press(IdOk); });
        host().Command(window, cls::CmProgramList);
        host().ScriptDialog("ATLAS_SELECT", [](DialogDriver& d) { d.Press(IdOk); });
        host().Command(window, cls::CmAtlas);
        host().Click(window, cls::BnDown);  // the second standard, O7 V
        return window;
    }

    // Exports through the save dialog as the student answers it.
    fs::path ExportAs(platform::Window& window, int command, const std::string& name, int filter) {
        // The path is absolute and lies in the exercise directory, which the fixture made the
        // current one. It is the name as typed: for "figure" with the PDF filter the written file
        // is figure.pdf, not the returned path.
        const fs::path path = fs::current_path() / name;
        host().AnswerSaveFile(SaveFileAnswer{path.string(), filter});
        host().Command(window, command);
        return path;
    }
};

TEST_F(Export, TheClassificationPlotsExportAsTheyStandInEveryFormat) {
    auto& window = Compare();
    host().Click(window, cls::BnDifference);
    // The plots begin at x = 30, so the click falls on column 100, and at 1.2 Angstroms a column
    // that is 3900 + 120 = 4020. Zoomed in, a column is 0.6 Angstroms wide, so the same wavelength
    // moves to column 200.
    host().Mouse(window, Action::DoubleClick, platform::MouseButton::Left, {130, 200});
    host().Click(window, cls::BnIn);
    ASSERT_EQ(window.CursorX, 200) << "the cursor line stays on 4020 in the view 3900 to 4200";

    const fs::path png = ExportAs(window, cls::CmExport, "plots.png", PngFilter);
    ASSERT_EQ(host().SaveQuestions().size(), 1u);
    const platform::SaveFileQuestion& asked = host().SaveQuestions().front();
    EXPECT_EQ(asked.Directory, fs::current_path().string()) << "the exercise directory";
    EXPECT_EQ(asked.SuggestedName, "ALovela-G2V.svg") << "the file stem and the object";
    EXPECT_EQ(asked.Owner, &window);
    const QImage image = test_support::ReadPng(png);
    ASSERT_EQ(image.width(), 550);
    ASSERT_EQ(image.height(), 430);
    // The caption strip, the plots and the labels, as the window shows them now.
    ExpectSamePixels(image, window.OwnCanvas(), platform::Rect{0, 0, 535, 405});
    // CursorX counts from the left edge of the plot, so the plot's offset of 30 is added to find
    // the line in the image.
    EXPECT_EQ(image.pixel(30 + 200, 100), qRgb(255, 0, 0)) << "the red cursor line";

    // The print image is the 550 by 430 figure enlarged by 300/96 = 3.125: 1718.75 and 1343.75
    // round to 1719 and 1344.
    const fs::path print = ExportAs(window, cls::CmExport, "print.png", platform::PrintPngFilter);
    const QImage large = test_support::ReadPng(print);
    EXPECT_EQ(large.width(), 1719);
    EXPECT_EQ(large.height(), 1344);
    // The image stores its resolution as whole dots per metre, and 0.0254 turns that into dots per
    // inch. Rounding to a whole number is why the check allows a tolerance.
    EXPECT_NEAR(large.dotsPerMeterX() * 0.0254, 300.0, 0.5);

    const test_support::SvgContents svg = test_support::ReadSvg(ExportAs(window, cls::CmExport, "plots.svg", SvgFilter));
    ASSERT_TRUE(svg.WellFormed);
    EXPECT_GE(svg.Elements.at("path"), 3) << "the traces and the difference are paths";
    EXPECT_EQ(svg.ImageElements(), 0) << "no picture in a frame";
    for (const char* text : {"G2 V", "Spectral Standard", "Angstroms", "Difference (O7 V minus G2 V)", "4020"}) {
        EXPECT_TRUE(svg.HasText(text)) << text;
    }
    EXPECT_FALSE(svg.HasText("Zoom")) << "the window's own captions are not the figure's";

    const fs::path pdf = ExportAs(window, cls::CmExport, "plots.pdf", PdfFilter);
    // The PDF is exported in any case, but its contents are checked only where the Poppler tools
    // are installed.
    if (test_support::HavePoppler()) {
        const std::string text = test_support::Poppler("pdftotext", pdf);
        for (const char* words : {"Spectral Standard", "Angstroms", "G2 V", "Difference (O7 V minus G2 V)"}) {
            EXPECT_NE(text.find(words), std::string::npos) << words << " in\n" << text;
        }
        EXPECT_EQ(test_support::PdfImages(pdf), 0) << "drawn as vectors";
        const std::string fonts = test_support::Poppler("pdffonts", pdf);
        EXPECT_NE(fonts.find("DejaVuSans-Bold"), std::string::npos) << fonts;
        EXPECT_NE(fonts.find(" yes "), std::string::npos) << "embedded:\n" << fonts;
    }
    EXPECT_TRUE(host().AllScriptsUsed()) << host().UnusedScripts();
}

// The table holds the values the plots show: each one is where its trace is drawn.
TEST_F(Export, TheComparisonTableHoldsTheValuesThePlotsShow) {
    auto& window = Compare();
    host().Click(window, cls::BnDifference);
    const std::vector<std::string> lines = test_support::CsvLines(ExportAs(window, cls::CmExport, "data.csv", CsvFilter));
    // One comment line, one line of column names and 500 samples, one for each plot column. Sample
    // i is therefore on line i + 2.
    ASSERT_EQ(lines.size(), 502u);
    EXPECT_EQ(lines[0], "# Unknown: G2 V; Standard: O7 V (Main Sequence Standards); view 3900 to 4500 Angstroms at zoom 1X");
    EXPECT_EQ(lines[1], "Wavelength (Angstroms),G2 V (unknown),O7 V (standard),O7 V minus G2 V");
    const platform::Canvas& dc = window.OwnCanvas();
    int checked = 0;
    // Steps of 37 visit columns 1, 38 and so on up to 482, which makes 14 samples spread over the
    // whole view.
    for (int i = 1; i < 500; i += 37) {
        const std::vector<std::string> f = test_support::CsvFields(lines[static_cast<std::size_t>(i) + 2]);
        ASSERT_EQ(f.size(), 4u) << lines[static_cast<std::size_t>(i) + 2];
        // The view of 600 Angstroms over 500 columns gives 1.2 a column, so column 38 must read
        // 3945.6. The expected value goes through the same two-decimal text before it is compared.
        EXPECT_DOUBLE_EQ(std::stod(f[0]), std::stod(foundation::RealToText(3900.0L + i * 1.2L, 2)));
        // Screen rows count downwards, so the height is subtracted from the trace's baseline. The
        // baselines are 260 for the unknown, 135 for the standard and 335 for the difference.
        const auto y = [](int baseline, const std::string& v) {
            return baseline - classification::PlotHeight(std::stold(v), 100.0L);
        };
        EXPECT_EQ(dc.GetPixel(30 + i, y(260, f[1])), platform::Black) << "unknown at column " << i;
        EXPECT_EQ(dc.GetPixel(30 + i, y(135, f[2])), platform::Black) << "standard at column " << i;
        EXPECT_EQ(dc.GetPixel(30 + i, y(335, f[3])), platform::Rgb(255, 0, 0)) << "difference at column " << i;
        // Each field was turned into text on its own, so the written difference may depart from
        // the difference of the written values in the last digits.
        EXPECT_NEAR(std::stod(f[3]), std::stod(f[2]) - std::stod(f[1]), 2e-6);
        ++checked;
    }
    EXPECT_GT(checked, 10);
}

// The instructor's tool draws with the window's code: its table of the same comparison is the
// window's, sample for sample.
TEST_F(Export, TheInstructorToolMakesTheWindowsTable) {
    auto& window = Compare();
    // Compare leaves the second standard showing; one step up returns to the first, O5 V, which
    // the tool is given by its file name below.
    host().Click(window, cls::BnUp);
    host().Click(window, cls::BnDifference);
    const std::vector<std::string> exported = test_support::CsvLines(ExportAs(window, cls::CmExport, "window.csv", CsvFilter));
    CopyBundled({"O5V.SPC"});
    const std::string command = std::string(ORVE_DATA_TOOL) + " plot G2V.SPC --standard O5V.SPC --difference -o tool.csv";
    // The tool inherits the current directory, so the bare names refer to files in the exercise
    // directory and tool.csv is written there too.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::vector<std::string> tool = test_support::CsvLines("tool.csv");
    ASSERT_EQ(tool.size(), exported.size());
    // The comparison starts at 1 and so leaves out the descriptive comment line; the column names
    // and every sample must match exactly.
    for (std::size_t i = 1; i < tool.size(); ++i) EXPECT_EQ(tool[i], exported[i]) << "line " << i;

    ASSERT_EQ(std::system((std::string(ORVE_DATA_TOOL) + " plot G2V.SPC --standard O5V.SPC --difference -o tool.png").c_str()), 0);
    const fs::path png = ExportAs(window, cls::CmExport, "window.png", PngFilter);
    EXPECT_EQ(test_support::ReadPng("tool.png"), test_support::ReadPng(png)) << "the same figure";
}

TEST_F(Export, AnExistingFileIsReplacedOnlyAfterAsking) {
    auto& window = Compare();
    WriteFile("data.csv", "old");
    const fs::path path = fs::current_path() / "data.csv";
    // The answers follow the course of one command: data.csv is chosen, replacing it is declined,
    // and the dialog that comes back is cancelled by the empty answer. Without that last answer
    // the second dialog would have none.
    host().AnswerSaveFile(SaveFileAnswer{path.string(), CsvFilter});
    host().AnswerMessage("Existing File", IdNo);
    host().AnswerSaveFile(std::nullopt);
    host().Command(window, cls::CmExport);
    EXPECT_EQ(ReadFile("data.csv"), "old");
    EXPECT_EQ(LastMessage("Existing File"), path.string() + " Already Exists.\r\n\r\nReplace It?");
    ASSERT_EQ(host().SaveQuestions().size(), 2u) << "No shows the dialog again";
    EXPECT_EQ(host().SaveQuestions()[1].SuggestedName, "data.csv");

    // The name typed in another case finds the same file, as every file name of the program does.
    host().AnswerSaveFile(SaveFileAnswer{(fs::current_path() / "DATA.CSV").string(), CsvFilter});
    // The question names data.csv although DATA.CSV was typed. After Yes the existing file is
    // overwritten under its own name, and no second file appears.
    host().AnswerMessage("Existing File", IdYes);
    host().Command(window, cls::CmExport);
    EXPECT_EQ(LastMessage("Existing File"), path.string() + " Already Exists.\r\n\r\nReplace It?");
    EXPECT_TRUE(ReadFile("data.csv").starts_with("# Unknown: G2 V"));
    EXPECT_FALSE(Exists("DATA.CSV"));

    // Without an extension the chosen filter's is taken; another extension is refused.
    ExportAs(window, cls::CmExport, "figure", PdfFilter);
    EXPECT_TRUE(ReadFile("figure.pdf").starts_with("%PDF"));
    // The refused name brings a message and then the dialog again, so an empty answer is needed
    // here as well to end the command.
    host().AnswerSaveFile(SaveFileAnswer{(fs::current_path() / "figure.jpg").string(), SvgFilter});
    host().AnswerMessage("Export", IdOk);
    host().AnswerSaveFile(std::nullopt);
    host().Command(window, cls::CmExport);
    EXPECT_FALSE(Exists("figure.jpg"));
    EXPECT_TRUE(host().AllScriptsUsed()) << host().UnusedScripts();
}

TEST(ExportNames, FromTheStemTheObjectAndTheFormat) {
    // Spaces are dropped, a slash becomes an underscore, and with an empty stem the hyphen goes
    // too.
    EXPECT_EQ(platform::ExportFileName("ALovela", "Star 01", ".svg"), "ALovela-Star01.svg");
    EXPECT_EQ(platform::ExportFileName("JSmith", "HD 1234/5", ".csv"), "JSmith-HD1234_5.csv");
    EXPECT_EQ(platform::ExportFileName("", "Sky", ".png"), "Sky.png");
    // A byte outside ASCII also becomes an underscore, so the name stays plain.
    EXPECT_EQ(platform::ExportFileName("Demo", "M\xFCller", ".pdf"), "Demo-M_ller.pdf");
    // One typed name, the filter chosen with it, and the format expected; an empty Format means
    // the name is not accepted as it stands.
    struct Case {
        const char* Name;
        int Filter;
        std::optional<platform::ExportFormat> Format;
    };
    // The extension decides in upper or lower case, even against the filter; the filter matters
    // only for .png, which two formats share. A dot in a directory name does not count, and a name
    // that is nothing but ".svg" has no extension.
    const Case cases[] = {
        {"a.svg", PngFilter, platform::ExportFormat::Svg},     {"a.PDF", SvgFilter, platform::ExportFormat::Pdf},
        {"a.png", PngFilter, platform::ExportFormat::Png},     {"a.png", platform::PrintPngFilter, platform::ExportFormat::PrintPng},
        {"a.Csv", SvgFilter, platform::ExportFormat::Csv},     {"a.jpg", SvgFilter, std::nullopt},
        {"dir.svg/a", SvgFilter, std::nullopt},                {".svg", SvgFilter, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::FormatOfName(c.Name, c.Filter), c.Format) << c.Name;
    // A field is quoted only when it holds a comma or a quotation mark, and a quotation mark
    // inside it is doubled.
    EXPECT_EQ(platform::CsvField("G2 V"), "G2 V");
    EXPECT_EQ(platform::CsvField("a,b"), "\"a,b\"");
    EXPECT_EQ(platform::CsvField("0.4m (16\") Telescope"), "\"0.4m (16\"\") Telescope\"");
}

// Runs on the observing fixture instead of the classification one, because these exports start
// from the window that counts photons.
class ReadingExport : public observing::ObservingScenario {};

TEST_F(ReadingExport, AReadingExportsAfterAStop) {
    // Magnitudes are switched on so that the comment line of the table carries the number checked
    // below.
    auto& main = Observe([](app::ExerciseOptions& o) { o.ShowMagnitudes = true; });
    auto& window = ReadAlcyone(main);
    EXPECT_FALSE(window.GetMenu()->IsCommandAvailable(observing::CmExportReading)) << "nothing to export yet";
    host().Command(window, observing::CmStartCount);
    EXPECT_FALSE(window.GetMenu()->IsCommandAvailable(observing::CmExportReading)) << "not while counting";
    host().AdvanceTicks(3);
    host().Command(window, observing::CmStopCount);
    ASSERT_TRUE(window.GetMenu()->IsCommandAvailable(observing::CmExportReading));
    // A reference to the window's own reading, not a copy: the expected values below are worked
    // out from the same numbers the export used.
    const spectrometer::PhotonReading& reading = window.Reading;
    ASSERT_EQ(reading.Steps, 3) << "a step a system tick";

    const fs::path csvPath = fs::current_path() / "reading.csv";
    host().AnswerSaveFile(SaveFileAnswer{csvPath.string(), CsvFilter});
    host().Command(window, observing::CmExportReading);
    EXPECT_EQ(host().SaveQuestions().back().SuggestedName, "Demo-Alcyone.svg") << "the stem of a run without login";
    const std::vector<std::string> lines = test_support::CsvLines(csvPath);
    // Two heading lines and 600 channels, one Angstrom each from 3900 upwards.
    ASSERT_EQ(lines.size(), 602u);
    EXPECT_EQ(lines[0], "# Object: Alcyone; V magnitude: " + foundation::RealToText(reading.StarMagnitude, 2) +
                            "; Telescope: 0.4m (16\") Telescope, Halvern College Observatory; Integration: " +
                            foundation::RealToText(reading.AccumulatedMs / 1000.0L, 1) +
                            " s; S/N: " + foundation::RealToText(reading.StoppedSignalToNoise(), 1));
    EXPECT_EQ(lines[1], "Wavelength (Angstroms),Counts,Expected sky photons,Normalised intensity");
    // The expected sky grows by 50 photons times the sky factor with each step; a factor of 1 over
    // the three steps would give 150.
    const long double sky = 50.0L * reading.SkyFactor * reading.Steps;
    for (std::size_t i = 0; i < spectrometer::ChannelCount; i += 53) {
        const std::vector<std::string> f = test_support::CsvFields(lines[i + 2]);
        ASSERT_EQ(f.size(), 4u);
        EXPECT_EQ(f[0], foundation::RealToText(3900.0L + static_cast<long double>(i), 2));
        EXPECT_EQ(std::stol(f[1]), reading.Channels[i].Count);
        EXPECT_NEAR(std::stold(f[2]), sky, 0.001L);
        // Counts are divided by the largest count, so a channel with 40 of 80 reads 0.5. The cast
        // keeps this from being an integer division.
        EXPECT_NEAR(std::stold(f[3]), static_cast<long double>(reading.Channels[i].Count) / reading.MaxCount, 1e-6L);
        // Where the plot's line passes, as the reading is shown.
        EXPECT_EQ(window.OwnCanvas().GetPixel(observing::PlotLeft + static_cast<int>(i), reading.Channels[i].PlotY),
                  platform::Black);
    }

    const fs::path pngPath = fs::current_path() / "reading.png";
    host().AnswerSaveFile(SaveFileAnswer{pngPath.string(), PngFilter});
    host().Command(window, observing::CmExportReading);
    const QImage image = test_support::ReadPng(pngPath);
    ASSERT_EQ(image.width(), 640);
    ASSERT_EQ(image.height(), 440);
    // Here the whole exported figure is compared, not just a part of it.
    ExpectSamePixels(image, window.OwnCanvas(), platform::Rect{0, 0, 640, 440});

    const fs::path svgPath = fs::current_path() / "reading.svg";
    host().AnswerSaveFile(SaveFileAnswer{svgPath.string(), SvgFilter});
    host().Command(window, observing::CmExportReading);
    const test_support::SvgContents svg = test_support::ReadSvg(svgPath);
    ASSERT_TRUE(svg.WellFormed);
    EXPECT_GE(svg.Elements.at("path"), 1) << "the reading is one path";
    EXPECT_EQ(svg.ImageElements(), 0);
    for (const char* text : {"Object: Alcyone", "Angstroms", "4500", "1.0"}) EXPECT_TRUE(svg.HasText(text)) << text;
    EXPECT_TRUE(host().AllScriptsUsed()) << host().UnusedScripts();
}

TEST_F(ReadingExport, TheMagnitudeStaysHiddenWhereTheWindowHidesIt) {
    auto& main = Observe([](app::ExerciseOptions& o) { o.ShowMagnitudes = false; });
    auto& window = ReadAlcyone(main);
    Count(window, 20);
    const fs::path path = fs::current_path() / "reading.csv";
    host().AnswerSaveFile(SaveFileAnswer{path.string(), CsvFilter});
    host().Command(window, observing::CmExportReading);
    const std::vector<std::string> lines = test_support::CsvLines(path);
    ASSERT_FALSE(lines.empty());
    // The semicolon right after "not shown" ends the entry, so no number can follow the words
    // unnoticed.
    EXPECT_TRUE(lines[0].starts_with("# Object: Alcyone; V magnitude: not shown;")) << lines[0];
}

}  // namespace
}  // namespace scenarios
