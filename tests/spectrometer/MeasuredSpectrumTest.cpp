/*
 * Writes small FITS and text spectra, reads them back and compares wavelengths, flux, the vacuum
 * mark and the object name with what went in. Refused input must come back without a spectrum and,
 * where the message is checked, with a Problem that tells the trouble. The FITS tests go through
 * real files in a temporary directory that lasts as long as the test, while the text tests hand a
 * string straight to the parser. Spectrum has to be asserted before it is dereferenced, and
 * Problem is streamed there so that a failure shows the reader's own reason.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "spectrometer/FitsAxis.h"
#include "spectrometer/MeasuredSpectrum.h"
#include "spectrometer/SpectrumTestFiles.h"
#include "spectrometer/TextSpectrumReader.h"
#include "support/FitsFiles.h"
#include "support/TemporaryDirectory.h"

namespace spectrometer {
namespace {

using test_support::FitsColumn;
using test_support::FitsKey;
using test_support::WriteFitsImage;
using test_support::WriteFitsTable;

// The flux rises by 0.01 a pixel, so 1.00, 1.01, 1.02 and so on: no two pixels are alike, and a
// spectrum read back shifted, reversed or cut short cannot compare equal.
std::vector<double> Ramp(std::size_t n) {
    std::vector<double> flux(n);
    for (std::size_t i = 0; i < n; ++i) flux[i] = 1.0 + 0.01 * static_cast<double>(i);
    return flux;
}

// Wavelength restates the axis in Angstroms apart from the reader, whatever unit or logarithm the
// keys use. Keys leaves out OBJECT, which the test adds to every case.
struct ImageCase {
    const char* Layout;
    std::vector<FitsKey> Keys;
    std::function<double(int)> Wavelength;  // of pixel p = 1 ..
    bool Vacuum;
};

// Each layout is written as an image of 1500 pixels and read back; one more image goes through a
// gzip file name.
TEST(FitsSpectrum, ImagesReadBackOnTheirAxisInEachLayout) {
    const test_support::TemporaryDirectory dir;
    // The reference pixel shifts the zero point: with CRPIX1 at 101, pixel 1 lies at 4000 + 0.25 x
    // (1 - 101) = 3975. Cases without CRPIX1 expect CRVAL1 at pixel 1. The two logarithmic axes
    // differ in base: at pixel 1500 WAVE-LOG gives 3800 x exp(0.5 x 1499 / 3800), about 4628.5,
    // and the log10 axis 3800 x 10^0.1499, about 5366.
    const std::vector<ImageCase> cases = {
        {"linear, Angstrom, air (BeSS)",
         {{"CRVAL1", 3800.0}, {"CDELT1", 0.5}, {"CRPIX1", 1.0}, {"CTYPE1", "AWAV"}, {"CUNIT1", "Angstrom"}},
         [](int p) { return 3800.0 + 0.5 * (p - 1); }, false},
        {"CD1_1 and a reference pixel inside",
         {{"CRVAL1", 4000.0}, {"CD1_1", 0.25}, {"CRPIX1", 101.0}, {"CTYPE1", "Wavelength"}},
         [](int p) { return 4000.0 + 0.25 * (p - 101); }, false},
        {"nm", {{"CRVAL1", 380.0}, {"CDELT1", 0.05}, {"CUNIT1", "nm"}}, [](int p) { return 3800.0 + 0.5 * (p - 1); }, false},
        {"vacuum by the standard's WAVE", {{"CRVAL1", 3800.0}, {"CDELT1", 0.5}, {"CTYPE1", "WAVE"}},
         [](int p) { return 3800.0 + 0.5 * (p - 1); }, true},
        {"WAVE-LOG", {{"CRVAL1", 3800.0}, {"CDELT1", 0.5}, {"CTYPE1", "WAVE-LOG"}},
         [](int p) { return 3800.0 * std::exp(0.5 * (p - 1) / 3800.0); }, true},
        {"IRAF log10 axis", {{"CRVAL1", std::log10(3800.0)}, {"CDELT1", 1e-4}, {"DC-FLAG", 1.0}},
         [](int p) { return std::pow(10.0, std::log10(3800.0) + 1e-4 * (p - 1)); }, false},
        {"vacuum declared against the type", {{"CRVAL1", 3800.0}, {"CDELT1", 0.5}, {"CTYPE1", "AWAV"}, {"AIRORVAC", "vac"}},
         [](int p) { return 3800.0 + 0.5 * (p - 1); }, true},
    };
    int ran = 0;
    for (const ImageCase& c : cases) {
        SCOPED_TRACE(c.Layout);
        // Every case writes to this one name, so the image of the case before has to be replaced,
        // not added to.
        const std::string path = (dir.Path() / "image.fits").string();
        std::vector<FitsKey> keys = c.Keys;
        keys.push_back({"OBJECT", "HD 1234"});
        const std::vector<double> flux = Ramp(1500);
        WriteFitsImage(path, flux, keys);
        const MeasuredSpectrumRead read = ReadMeasuredSpectrum(path);
        ASSERT_TRUE(read.Spectrum) << read.Problem;
        // The size has to be right before the loop below indexes up to element 1499.
        ASSERT_EQ(read.Spectrum->Wavelength.size(), flux.size());
        // Pixels 1 and 2 pin the zero point and the step; the far ones let a small error of step
        // or curvature grow. A WAVE-LOG axis read as linear would be off by only 3e-5 at pixel 2
        // but by about 79 at pixel 1500.
        for (int p : {1, 2, 750, 1500}) {
            EXPECT_NEAR(read.Spectrum->Wavelength[static_cast<std::size_t>(p - 1)], c.Wavelength(p), 1e-6) << "pixel " << p;
        }
        EXPECT_EQ(read.Spectrum->Flux, flux);
        EXPECT_EQ(read.Spectrum->Vacuum, c.Vacuum);
        EXPECT_EQ(read.Spectrum->Object, "HD 1234");
        ++ran;
    }
    EXPECT_EQ(ran, static_cast<int>(cases.size()));

    // As archives hand them out, compressed.
    const std::string gzipped = (dir.Path() / "bess.fits.gz").string();
    WriteFitsImage(gzipped, Ramp(100), {{"CRVAL1", 3900.0}, {"CDELT1", 2.0}, {"OBJECT", "zet Tau"}});
    const MeasuredSpectrumRead read = ReadMeasuredSpectrum(gzipped);
    ASSERT_TRUE(read.Spectrum) << read.Problem;
    // 3900 + 198 = 4098 is a whole number that a double holds exactly, so no tolerance is needed.
    EXPECT_EQ(read.Spectrum->Wavelength.back(), 3900.0 + 2.0 * 99);
    EXPECT_EQ(read.Spectrum->Object, "zet Tau");
}

// Named is only the telling part of the message, such as the keyword or the unit, so the wording
// around it can change without touching the table.
struct RefusedCase {
    const char* What;
    std::vector<FitsKey> Keys;
    long Pixels;
    long Height;
    const char* Named;  // a part of the message
};

// The message matters as much as the refusal: it must point at the keyword, value or shape that
// makes the axis unusable.
TEST(FitsSpectrum, AnUnusableAxisIsRefusedWithWhatIsWrong) {
    const test_support::TemporaryDirectory dir;
    // Each case spoils a usable axis in one respect. CDELT1 and CD1_1 both state the step, so 1.0
    // beside 2.0 leaves no way to choose; a zero step would put every pixel on one wavelength;
    // WAVE-LOG and DC-FLAG 1 each ask for a logarithm, so together they would apply it twice.
    const std::vector<RefusedCase> cases = {
        {"no CRVAL1", {{"CDELT1", 1.0}}, 100, 1, "CRVAL1"},
        {"no step", {{"CRVAL1", 4000.0}}, 100, 1, "CDELT1 nor CD1_1"},
        {"contradictory steps", {{"CRVAL1", 4000.0}, {"CDELT1", 1.0}, {"CD1_1", 2.0}}, 100, 1, "disagree"},
        {"zero step", {{"CRVAL1", 4000.0}, {"CDELT1", 0.0}}, 100, 1, "not usable"},
        {"no length unit", {{"CRVAL1", 4000.0}, {"CDELT1", 1.0}, {"CUNIT1", "Hz"}}, 100, 1, "'Hz'"},
        {"a frequency axis", {{"CRVAL1", 4e14}, {"CDELT1", 1e9}, {"CTYPE1", "FREQ"}}, 100, 1, "not a wavelength axis"},
        {"log twice", {{"CRVAL1", 4000.0}, {"CDELT1", 1.0}, {"CTYPE1", "WAVE-LOG"}, {"DC-FLAG", 1.0}}, 100, 1, "twice"},
        {"one pixel", {{"CRVAL1", 4000.0}, {"CDELT1", 1.0}}, 1, 1, "at least two"},
        {"a 2-D frame", {{"CRVAL1", 4000.0}, {"CDELT1", 1.0}}, 50, 20, "two-dimensional"},
    };
    int ran = 0;
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.What);
        const std::string path = (dir.Path() / "bad.fits").string();
        WriteFitsImage(path, Ramp(static_cast<std::size_t>(c.Pixels)), c.Keys, c.Height);
        const MeasuredSpectrumRead read = ReadMeasuredSpectrum(path);
        EXPECT_FALSE(read.Spectrum);
        EXPECT_NE(read.Problem.find(c.Named), std::string::npos) << read.Problem;
        ++ran;
    }
    EXPECT_EQ(ran, static_cast<int>(cases.size()));
}

// Columns are told by name and unit, not by place: the second file has its flux before its
// wavelengths, and the names come in different letter cases.
TEST(FitsSpectrum, TablesAreFoundByTheirColumnNamesAndUnits) {
    const test_support::TemporaryDirectory dir;
    const std::string calspec = (dir.Path() / "calspec.fits").string();
    WriteFitsTable(calspec,
                   {{"WAVELENGTH", "ANGSTROMS", {3900.0, 3901.0, 3902.0}},
                    {"FLUX", "FLAM", {1e-14, 2e-14, 3e-14}},
                    {"FWHM", "ANGSTROMS", {5.5, 5.5, 5.6}}},
                   {{"TARGETID", "HD172167"}});
    MeasuredSpectrumRead read = ReadMeasuredSpectrum(calspec);
    ASSERT_TRUE(read.Spectrum) << read.Problem;
    EXPECT_EQ(read.Spectrum->Wavelength, (std::vector<double>{3900.0, 3901.0, 3902.0}));
    EXPECT_EQ(read.Spectrum->Flux, (std::vector<double>{1e-14, 2e-14, 3e-14}));
    // No key written here declares air or vacuum, so the mark has to come from the reader's own
    // rule for such a file.
    EXPECT_TRUE(read.Spectrum->Vacuum) << "HST wavelengths are in vacuum";
    EXPECT_EQ(read.Spectrum->Object, "HD172167");
    EXPECT_EQ(read.Spectrum->SampleFwhm, (std::vector<double>{5.5, 5.5, 5.6}));

    // SDSS: log10 wavelengths, an inverse variance that marks lost pixels, nm in another unit case.
    const std::string sdss = (dir.Path() / "sdss-0266.fits").string();
    WriteFitsTable(sdss,
                   {{"flux", "", {5.0, 6.0, 7.0}}, {"loglam", "", {3.6, 3.6001, 3.6002}}, {"ivar", "", {1.0, 0.0, 2.0}}},
                   {{"OBJECT", "J1234+5678"}});
    read = ReadMeasuredSpectrum(sdss);
    ASSERT_TRUE(read.Spectrum) << read.Problem;
    // The column holds logarithms, so the third sample is 10^3.6002, about 3982.9 Angstroms. It
    // still stands at index 2, which shows that the lost pixel before it was kept in place.
    EXPECT_NEAR(read.Spectrum->Wavelength[2], std::pow(10.0, 3.6002), 1e-6);
    EXPECT_EQ(read.Spectrum->Flux[0], 5.0);
    EXPECT_TRUE(std::isnan(read.Spectrum->Flux[1])) << "a pixel of no weight is missing";
    EXPECT_EQ(read.Spectrum->Object, "J1234+5678");

    const std::string nm = (dir.Path() / "nm.fits").string();
    WriteFitsTable(nm, {{"Wave", "nm", {390.0, 391.0}}, {"Flux", "", {1.0, 2.0}}}, {}, {{"AIRORVAC", "air"}});
    read = ReadMeasuredSpectrum(nm);
    ASSERT_TRUE(read.Spectrum) << read.Problem;
    // The factor from nm is 10, so 390 and 391 become 3900 and 3910, both exact in double.
    EXPECT_EQ(read.Spectrum->Wavelength, (std::vector<double>{3900.0, 3910.0}));
    EXPECT_FALSE(read.Spectrum->Vacuum) << "declared air";
}

// Each file fails at another stage: the columns, the unit, the header, the compression and the
// opening.
TEST(FitsSpectrum, FilesWithoutASpectrumSayWhy) {
    const test_support::TemporaryDirectory dir;
    const std::string columns = (dir.Path() / "columns.fits").string();
    WriteFitsTable(columns, {{"TIME", "s", {1.0, 2.0}}, {"RATE", "", {3.0, 4.0}}});
    MeasuredSpectrumRead read = ReadMeasuredSpectrum(columns);
    EXPECT_FALSE(read.Spectrum);
    // The message lists the columns that are there, so a user can see which one was not
    // recognised.
    EXPECT_NE(read.Problem.find("no wavelength column (it has TIME, RATE)"), std::string::npos) << read.Problem;

    const std::string unit = (dir.Path() / "unit.fits").string();
    // The column name is a good one here, so only the unit can cause the refusal.
    WriteFitsTable(unit, {{"WAVELENGTH", "Hz", {1.0, 2.0}}, {"FLUX", "", {3.0, 4.0}}});
    read = ReadMeasuredSpectrum(unit);
    EXPECT_NE(read.Problem.find("'Hz'"), std::string::npos) << read.Problem;

    // A FITS header cut short, and a header-only file: CFITSIO's refusal, not a crash.
    std::string header = "SIMPLE  =                    T";
    // A FITS header block is 36 cards of 80 characters, 2880 in all. Keeping 500 ends the file
    // inside the seventh card, before any END card.
    header.resize(80 * 36, ' ');
    const std::string cut = test_files::WriteText(dir.Path(), "cut.fits", header.substr(0, 500));
    read = ReadMeasuredSpectrum(cut);
    EXPECT_FALSE(read.Spectrum);
    EXPECT_NE(read.Problem.find("FITS"), std::string::npos) << read.Problem;

    // A gzip trailer that claims gigabytes is refused before CFITSIO would allocate them.
    const std::string bomb = test_files::WriteText(dir.Path(), "bomb.fits.gz", std::string("\x1f\x8b\x08\x00", 4) +
                                                                               std::string(14, '\0') + "\xff\xff\xff\x7f");
    // The file is 4 + 14 + 4 = 22 bytes long. Its first part is built with an explicit length
    // because the zero byte in it would otherwise end the literal.
    read = ReadMeasuredSpectrum(bomb);
    EXPECT_FALSE(read.Spectrum);
    EXPECT_NE(read.Problem.find("more than it can hold"), std::string::npos) << read.Problem;
    EXPECT_EQ(ReadMeasuredSpectrum(test_files::WriteText(dir.Path(), "cut.gz", "\x1f\x8b#")).Problem,
              "it is a gzip file cut short");

    read = ReadMeasuredSpectrum((dir.Path() / "missing.fits").string());
    EXPECT_EQ(read.Problem, "it cannot be opened (IOResult 2)");
}

// Wavelength is expected in Angstroms even where the text is in nm, and a NaN in Flux stands for a
// sample that must read back as NaN.
struct TextCase {
    const char* Layout;
    std::string Text;
    std::vector<double> Wavelength;
    std::vector<double> Flux;
    bool Vacuum;
    std::string Object;
};

// Separator, decimal sign, unit, vacuum mark and object name are all worked out from the text
// itself.
TEST(TextSpectrum, ColumnsReadBackInEachLayout) {
    // The comma separates columns in one case and marks decimals in another, where the semicolon
    // separates: 3900,5;0,75 is 3900.5 and 0.75. Without a named unit 390 is taken as nm and
    // becomes 3900, while a header that names Angstrom keeps 1200 as it is. Descending wavelengths
    // stay in file order. In the last case the opening line gives the name and is no sample.
    const std::vector<TextCase> cases = {
        {"blanks", "3900.0 1.5\n3901.0 2.5\n", {3900.0, 3901.0}, {1.5, 2.5}, false, ""},
        {"tabs and CR LF, a third column", "3900\t1.5\t0.1\r\n3901\t2.5\t0.1\r\n", {3900.0, 3901.0}, {1.5, 2.5}, false, ""},
        {"commas with a header", "wavelength,flux\n3900.5,1e-3\n3901.5,2e-3\n", {3900.5, 3901.5}, {1e-3, 2e-3}, false, ""},
        {"semicolons with decimal commas", "Lambda;Flux\n3900,5;0,75\n3901,5;0,80\n", {3900.5, 3901.5}, {0.75, 0.8}, false, ""},
        {"comments, nm told by the header, vacuum",
         "# OBJECT = 'Vega'\n# vacuum wavelengths\n% written by a tool\nwave(nm) flux\n390.0 1\n390.1 2\n",
         {3900.0, 3901.0}, {1.0, 2.0}, true, "Vega"},
        {"nm told by the range", "! Object: Sirius\n390 1\n391 2\n", {3900.0, 3910.0}, {1.0, 2.0}, false, "Sirius"},
        {"Angstrom told against the range", "# lambda [Angstrom]\n1200 1\n1201 2\n", {1200.0, 1201.0}, {1.0, 2.0}, false, ""},
        {"descending, with nan", "4000 nan\n3999 2\n", {4000.0, 3999.0}, {std::nan(""), 2.0}, false, ""},
        {"the exercise's own format", "'HD 1234' 7.250\r\n3900.00 0.5\r\n3901.00 0.6\r\n", {3900.0, 3901.0}, {0.5, 0.6},
         false, "HD 1234"},
    };
    int ran = 0;
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.Layout);
        const MeasuredSpectrumRead read = ParseTextSpectrum(c.Text);
        ASSERT_TRUE(read.Spectrum) << read.Problem;
        // Compared exactly, so the scaling from nm must bring 390.1 to 3901.0 without an error in
        // the last bit.
        EXPECT_EQ(read.Spectrum->Wavelength, c.Wavelength);
        ASSERT_EQ(read.Spectrum->Flux.size(), c.Flux.size());
        for (std::size_t i = 0; i < c.Flux.size(); ++i) {
            // NaN is unequal even to itself, so the flux cannot be compared as a whole vector the
            // way the wavelengths are.
            if (std::isnan(c.Flux[i])) {
                EXPECT_TRUE(std::isnan(read.Spectrum->Flux[i]));
            } else {
                EXPECT_DOUBLE_EQ(read.Spectrum->Flux[i], c.Flux[i]);
            }
        }
        EXPECT_EQ(read.Spectrum->Vacuum, c.Vacuum);
        EXPECT_EQ(read.Spectrum->Object, c.Object);
        ++ran;
    }
    EXPECT_EQ(ran, static_cast<int>(cases.size()));
}

// Text with nothing but comments and text whose lines hold no numbers get different messages.
TEST(TextSpectrum, TextWithoutNumbersIsRefused) {
    EXPECT_EQ(ParseTextSpectrum("").Problem, "it holds no lines of wavelength and flux");
    EXPECT_EQ(ParseTextSpectrum("# only a comment\n").Problem, "it holds no lines of wavelength and flux");
    EXPECT_EQ(ParseTextSpectrum("this is a letter\nnot a spectrum\n").Problem,
              "none of its lines begins with two numbers (wavelength and flux)");
    // 1e999 is beyond the range of a double, so neither line leaves a finite flux. A NaN, by
    // contrast, is kept as a missing sample.
    EXPECT_FALSE(ParseTextSpectrum("4000 inf\n4001 1e999\n").Spectrum) << "infinite values are no samples";
}

TEST(TextSpectrum, AMillionLinesAreRead) {
    std::string text;
    constexpr int Lines = 1'000'000;
    // A line takes 14 characters, such as "3000.000000 1" and its line end, so 20 each is room
    // enough and the text never has to be moved while it grows.
    text.reserve(Lines * 20);
    for (int i = 0; i < Lines; ++i) text += std::to_string(3000.0 + 0.002 * i) + " " + std::to_string(1 + i % 7) + "\n";
    const MeasuredSpectrumRead read = ParseTextSpectrum(text);
    ASSERT_TRUE(read.Spectrum);
    EXPECT_EQ(read.Spectrum->Wavelength.size(), static_cast<std::size_t>(Lines));
    // The last line is at 3000 + 0.002 x 999 999 = 4999.998, which six decimals write in full.
    EXPECT_NEAR(read.Spectrum->Wavelength.back(), 3000.0 + 0.002 * (Lines - 1), 1e-6);
}

// Spelling and letter case may vary, an empty unit counts as Angstrom, and a unit that is no
// length gives no factor at all.
TEST(FitsAxisKeywords, UnitsOfLength) {
    EXPECT_EQ(AngstromsPerUnit("Angstrom"), 1.0);
    EXPECT_EQ(AngstromsPerUnit("ANGSTROMS"), 1.0);
    EXPECT_EQ(AngstromsPerUnit(""), 1.0);
    EXPECT_EQ(AngstromsPerUnit("nm"), 10.0);
    EXPECT_EQ(AngstromsPerUnit("um"), 1e4);
    EXPECT_EQ(AngstromsPerUnit("Hz"), std::nullopt);
    AxisKeywords huge;
    // Only the keywords are passed, with no pixels behind them. As doubles this axis would take 32
    // GB, so the length must be refused before memory is asked for.
    huge.Length = 4'000'000'000LL;
    huge.Crval = 4000.0;
    huge.Cdelt = 1.0;
    EXPECT_NE(WavelengthAxis(huge).Problem.find("more than"), std::string::npos) << "no gigabytes for a hostile NAXIS1";
}

}  // namespace
}  // namespace spectrometer
