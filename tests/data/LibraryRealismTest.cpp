#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/BundledLibrary.h"
#include "foundation/FieldReaders.h"
#include "foundation/TextFile.h"
#include "spectrometer/SpectraIndex.h"
#include "spectrometer/Spectrum.h"

// The bundled spectral library read with the program's own loaders, and measured the way a student
// measures it: its spectra must show the published behaviour of the classification criteria.
namespace {

using bundled::DataFile;
using bundled::IndexEntries;
using bundled::Library;
using bundled::ParseType;
using bundled::SpectralType;
using spectrometer::Spectrum;

std::vector<std::string> Lines(const std::string& path) {
    foundation::TextReader reader;
    EXPECT_EQ(reader.Open(path), foundation::IoSuccess) << path;
    std::vector<std::string> lines;
    for (std::string line; reader.ReadLine(line);) lines.push_back(line);
    return lines;
}

// One line of an atlas file: 'name' flag 'file'.
struct AtlasLine {
    std::string Name;
    std::int32_t Flag = 0;
    std::string File;
};

std::vector<AtlasLine> ReadAtlas(const std::string& atlasFile) {
    std::vector<AtlasLine> atlas;
    for (std::string line : Lines(DataFile(atlasFile))) {
        AtlasLine entry;
        int next = 0;
        entry.Name = foundation::TakeQuoted(line, next);
        foundation::RemoveUpTo(line, next);
        entry.Flag = foundation::TakeIntField(line, next);
        foundation::RemoveUpTo(line, next);
        entry.File = foundation::TakeQuoted(line, next);
        atlas.push_back(entry);
    }
    return atlas;
}

// ---------------------------------------------------------------------------------------------
// Equivalent widths as measured on a 1 A grid: the continuum is the straight line through the mean
// fluxes of two side windows, and 1 - F/Fc is summed over the line window.

struct Window {
    int From;  // Angstroms, inclusive
    int To;
};

struct Feature {
    const char* Name;
    Window Line;
    Window Blue;
    Window Red;
};

// Side windows sit where the cooler stars have few strong lines; the line windows hold the core and
// the inner wings at 3 A resolution.
const Feature HDelta{"H delta 4102", {4085, 4119}, {4051, 4055}, {4136, 4140}};
const Feature HGamma{"H gamma 4340", {4322, 4358}, {4317, 4320}, {4364, 4370}};
const Feature CaIIK{"Ca II K 3934", {3925, 3942}, {3908, 3912}, {3950, 3954}};
const Feature HeI4471{"He I 4471", {4468, 4475}, {4457, 4461}, {4486, 4490}};
const Feature CaI4227{"Ca I 4227", {4222, 4232}, {4218, 4220}, {4236, 4238}};
const Feature SrII4077{"Sr II 4077", {4075, 4080}, {4066, 4068}, {4084, 4087}};
const Feature FeI4071{"Fe I 4071", {4069, 4074}, {4066, 4068}, {4084, 4087}};

long double Flux(const Spectrum& spectrum, int wavelength) {
    bool ok = false;
    const long double value = spectrum.Value(wavelength, ok);
    EXPECT_TRUE(ok) << wavelength << " A lies outside " << spectrum.Name;
    return value;
}

long double MeanFlux(const Spectrum& spectrum, Window window) {
    long double sum = 0.0L;
    for (int x = window.From; x <= window.To; ++x) sum += Flux(spectrum, x);
    return sum / (window.To - window.From + 1);
}

long double Continuum(const Spectrum& spectrum, const Feature& feature, int wavelength) {
    const long double blueX = (feature.Blue.From + feature.Blue.To) / 2.0L;
    const long double redX = (feature.Red.From + feature.Red.To) / 2.0L;
    const long double blue = MeanFlux(spectrum, feature.Blue);
    const long double red = MeanFlux(spectrum, feature.Red);
    return blue + (red - blue) * (wavelength - blueX) / (redX - blueX);
}

long double EquivalentWidth(const Spectrum& spectrum, const Feature& feature) {
    long double width = 0.0L;
    for (int x = feature.Line.From; x <= feature.Line.To; ++x) {
        width += 1.0L - Flux(spectrum, x) / Continuum(spectrum, feature, x);
    }
    return width;
}

// Depth below the local continuum at one wavelength.
long double Depth(const Spectrum& spectrum, const Feature& feature, int wavelength) {
    return 1.0L - Flux(spectrum, wavelength) / Continuum(spectrum, feature, wavelength);
}

long double EquivalentWidth(const std::string& file, const Feature& feature) {
    const Spectrum spectrum = Library(file);
    return spectrum.Loaded ? EquivalentWidth(spectrum, feature) : 0.0L;
}

// ---------------------------------------------------------------------------------------------
// The library files and their lists.

TEST(LibraryIndexTest, EveryListedSpectrumLoadsOnTheCommonGrid) {
    spectrometer::SpectraIndex index;
    bundled::LoadIndex(index);
    ASSERT_TRUE(index.Loaded);
    std::set<std::string> files;
    for (const auto& entry : IndexEntries(index)) files.insert(entry.FileName);
    ASSERT_GE(files.size(), 44u) << "28 dwarfs, 10 giants and 6 supergiants at least";

    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const Spectrum spectrum = Library(file);
        if (!spectrum.Loaded) continue;
        EXPECT_EQ(spectrum.N, 600);
        EXPECT_EQ(spectrum.X0, 3900.0L);
        EXPECT_EQ(spectrum.X1, 4500.0L);
        EXPECT_EQ(*std::max_element(spectrum.Values.begin(), spectrum.Values.end()), 1.0L);
        EXPECT_GT(*std::min_element(spectrum.Values.begin(), spectrum.Values.end()), 0.0L);
        EXPECT_TRUE(ParseType(spectrum.Name).has_value()) << "header name '" << spectrum.Name << "'";
    }
}

// A star catalogue gives O3-M9 in classes I, III and V (II and IV are folded into III and V). The
// index must lead each one to a spectrum of its own class within one subclass, or where the library
// has none that near, to a nearest one; stars may carry a variant (0 to 49) on their code.
TEST(LibraryIndexTest, EveryCatalogueTypeFindsASpectrumOfItsClassAndNearItsType) {
    spectrometer::SpectraIndex index;
    bundled::LoadIndex(index);
    ASSERT_TRUE(index.Loaded);

    std::map<std::string, SpectralType> typeOfFile;
    std::map<int, std::set<int>> typesOfClass;
    for (const auto& entry : IndexEntries(index)) {
        const auto type = ParseType(Library(entry.FileName).Name);
        ASSERT_TRUE(type.has_value()) << entry.FileName;
        typeOfFile[entry.FileName] = *type;
        typesOfClass[type->Luminosity].insert(type->Temperature);
    }
    ASSERT_EQ(typesOfClass.size(), 3u);
    EXPECT_GE(typesOfClass[5].size(), 28u) << "dwarfs";
    EXPECT_GE(typesOfClass[3].size(), 10u) << "giants";
    EXPECT_GE(typesOfClass[1].size(), 6u) << "supergiants";

    for (const auto& [luminosity, types] : typesOfClass) {
        for (int t = 3; t <= 69; ++t) {
            int nearest = 100;
            for (int s : types) nearest = std::min(nearest, std::abs(s - t));
            for (int variant : {0, 49}) {
                const std::int32_t code = luminosity * 10000 + 100 * t + variant;
                const auto found = spectrometer::FindSpectrum(index, code);
                ASSERT_TRUE(found.has_value()) << "code " << code;
                const SpectralType got = typeOfFile[found->FileName];
                EXPECT_EQ(got.Luminosity, luminosity) << "code " << code << " -> " << found->FileName;
                EXPECT_LE(std::abs(got.Temperature - t), std::max(nearest, 1))
                    << "code " << code << " -> " << found->FileName << "; nearest library type is " << nearest
                    << " subclasses away";
            }
        }
    }
}

// Atlas2.lst names three atlases; each is at most 20 standards of one class in type order, every
// standard a library file (flag 0) named by its type.
TEST(LibraryIndexTest, AtlasesListStandardsOfOneClassInTypeOrder) {
    struct AtlasCase {
        std::string Title;
        int Luminosity;
        std::size_t Count;  // 0: any number up to 20
    };
    const std::vector<AtlasCase> cases = {
        {"Main Sequence Standards", 5, 20}, {"Giant Standards", 3, 0}, {"Supergiant Standards", 1, 0}};
    const std::vector<std::string> list = Lines(DataFile("Atlas2.lst"));
    ASSERT_EQ(list.size(), cases.size());

    for (std::size_t a = 0; a < cases.size(); ++a) {
        std::string line = list[a];
        int next = 0;
        EXPECT_EQ(foundation::TakeQuoted(line, next), cases[a].Title);
        foundation::RemoveUpTo(line, next);
        const std::string atlasFile = foundation::TakeQuoted(line, next);
        SCOPED_TRACE(cases[a].Title + " in " + atlasFile);

        const std::vector<AtlasLine> standards = ReadAtlas(atlasFile);
        ASSERT_FALSE(standards.empty());
        EXPECT_LE(standards.size(), 20u);
        if (cases[a].Count != 0) {
            EXPECT_EQ(standards.size(), cases[a].Count);
        }
        int previous = -1;
        for (const AtlasLine& standard : standards) {
            EXPECT_EQ(standard.Flag, 0) << standard.Name;
            const auto type = ParseType(standard.Name);
            ASSERT_TRUE(type.has_value()) << standard.Name;
            EXPECT_EQ(type->Luminosity, cases[a].Luminosity) << standard.Name;
            EXPECT_GT(type->Temperature, previous) << standard.Name << " out of type order";
            previous = type->Temperature;
            EXPECT_EQ(Library(standard.File).Name, standard.Name) << standard.File;
        }
        if (cases[a].Luminosity == 5) {
            EXPECT_EQ(standards.front().Name, "O5 V");
            EXPECT_EQ(standards.back().Name, "M5 V");
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The published behaviour of the criteria.

// One line measured in one spectrum lies in a range from the literature, widened for what a 3 A
// window misses of the wings. A model without the right physics (or a toy of a few Gaussians)
// falls outside.
TEST(LibraryRealismTest, EquivalentWidthsLieInThePublishedRanges) {
    struct RangeCase {
        std::string File;
        const Feature* Line;
        long double Low;
        long double High;
        const char* Source;
    };
    const std::vector<RangeCase> cases = {
        {"A0V.SPC", &HGamma, 8.0L, 20.0L, "H gamma of A0 V ~ 15 A (Jaschek & Jaschek 1987)"},
        {"A0I.SPC", &HGamma, 1.0L, 5.0L, "H gamma of A0 I ~ 3 A: narrow supergiant lines"},
        {"O5V.SPC", &HGamma, 1.0L, 4.0L, "weak, broad Balmer lines of the O stars"},
        {"K0V.SPC", &CaIIK, 8.0L, 20.0L, "Ca II K of the Sun ~ 20 A over its damping wings"},
        {"B2V.SPC", &HeI4471, 0.7L, 1.6L, "He I 4471 at its B2 maximum ~ 1.2 A"},
        {"M2V.SPC", &CaI4227, 3.0L, 12.0L, "Ca I 4227 with pressure wings in M dwarfs"},
        // Moore's 1.5 A spans the whole line; its continuum windows here hold lines of their own, so
        // that the real solar analogs (HST CALSPEC P041C, P177D, P330E) measure 0.77 to 0.81 A.
        {"G2V.SPC", &CaI4227, 0.7L, 2.5L, "solar Ca I 4227 ~ 1.5 A (Moore et al. 1966), 0.8 A as measured here"},
        {"A0V.SPC", &HeI4471, -0.2L, 0.2L, "He I absent at A0"},
        {"A2V.SPC", &HeI4471, -0.2L, 0.2L, "He I absent after A0"},
        {"A0III.SPC", &HeI4471, -0.2L, 0.2L, "He I absent at A0, giants too"},
        {"A0I.SPC", &HeI4471, -0.2L, 0.2L, "He I absent at A0, supergiants too"},
        // Below zero: Fe I 4459 and 4489 lie in the continuum windows; the solar analogs measure -0.47
        // to -0.66 A here.
        {"G0V.SPC", &HeI4471, -0.8L, 0.5L, "no line at 4471 in G dwarfs beyond the weak ones (~0.3 A)"},
        {"G8V.SPC", &HeI4471, -0.8L, 0.5L, "no line at 4471 in G dwarfs beyond the weak ones (~0.3 A)"},
    };
    ASSERT_FALSE(cases.empty());
    for (const RangeCase& c : cases) {
        const long double width = EquivalentWidth(c.File, *c.Line);
        EXPECT_GE(width, c.Low) << c.Line->Name << " in " << c.File << ": " << c.Source;
        EXPECT_LE(width, c.High) << c.Line->Name << " in " << c.File << ": " << c.Source;
    }
}

// A line is stronger in one spectrum than in another by at least a factor: the trends along the
// temperature sequence and the luminosity criteria.
TEST(LibraryRealismTest, LinesFollowTheTemperatureAndLuminosityTrends) {
    struct TrendCase {
        const Feature* Line;
        std::string Stronger;
        std::string Weaker;
        long double Factor;
        const char* Source;
    };
    const std::vector<TrendCase> cases = {
        {&HDelta, "A0V.SPC", "B5V.SPC", 1.3L, "Balmer maximum at A0-A2"},
        {&HDelta, "A2V.SPC", "B5V.SPC", 1.3L, "Balmer maximum at A0-A2"},
        {&HDelta, "A0V.SPC", "F5V.SPC", 1.3L, "Balmer maximum at A0-A2"},
        {&HDelta, "A2V.SPC", "F5V.SPC", 1.3L, "Balmer maximum at A0-A2"},
        {&HGamma, "A0V.SPC", "B5V.SPC", 1.3L, "Balmer maximum at A0-A2"},
        {&HGamma, "A2V.SPC", "F5V.SPC", 1.3L, "Balmer maximum at A0-A2"},
        {&CaIIK, "F5V.SPC", "F0V.SPC", 1.1L, "Ca II K rises through F"},
        {&CaIIK, "G0V.SPC", "F5V.SPC", 1.1L, "Ca II K rises into G"},
        {&CaIIK, "G5V.SPC", "G0V.SPC", 1.05L, "Ca II K rises through G"},
        {&CaIIK, "K0V.SPC", "G5V.SPC", 1.03L, "Ca II K rises into K"},
        {&CaIIK, "K5V.SPC", "K0V.SPC", 1.03L, "Ca II K rises through K"},
        {&HeI4471, "B2V.SPC", "A0V.SPC", 5.0L, "He I in B stars only"},
        {&HeI4471, "B2V.SPC", "B0V.SPC", 1.1L, "He I peaks near B2"},
        {&HeI4471, "B2V.SPC", "B5V.SPC", 1.1L, "He I peaks near B2"},
        {&CaI4227, "K5V.SPC", "G5V.SPC", 1.5L, "Ca I 4227 strongest in late K and M"},
        {&CaI4227, "M0V.SPC", "K0V.SPC", 1.5L, "Ca I 4227 strongest in late K and M"},
        {&CaI4227, "M2V.SPC", "K0V.SPC", 1.5L, "Ca I 4227 strongest in late K and M"},
        {&CaI4227, "K0V.SPC", "K0III.SPC", 1.1L, "Ca I 4227 weaker at low gravity"},
        {&HGamma, "A0V.SPC", "A0III.SPC", 1.1L, "Balmer wings narrow with falling gravity"},
        {&HGamma, "A0III.SPC", "A0I.SPC", 1.5L, "Balmer wings narrow with falling gravity"},
        {&HGamma, "A0V.SPC", "A0I.SPC", 2.0L, "Balmer wings narrow with falling gravity"},
        {&HGamma, "B0V.SPC", "B0I.SPC", 1.2L, "Balmer wings narrow with falling gravity"},
        {&SrII4077, "G8III.SPC", "G8V.SPC", 1.5L, "Sr II 4077 a luminosity criterion"},
        {&SrII4077, "K0III.SPC", "K0V.SPC", 1.5L, "Sr II 4077 a luminosity criterion"},
        {&SrII4077, "K0I.SPC", "K0III.SPC", 1.2L, "Sr II 4077 a luminosity criterion"},
    };
    ASSERT_FALSE(cases.empty());
    for (const TrendCase& c : cases) {
        const long double stronger = EquivalentWidth(c.Stronger, *c.Line);
        const long double weaker = EquivalentWidth(c.Weaker, *c.Line);
        EXPECT_GT(stronger, c.Factor * weaker) << c.Line->Name << ": " << c.Stronger << " " << stronger << " A, "
                                               << c.Weaker << " " << weaker << " A; " << c.Source;
    }
}

TEST(LibraryRealismTest, CaI4227PeaksAmongTheLateKAndMDwarfs) {
    std::string strongest;
    long double most = -1.0L;
    for (const AtlasLine& standard : ReadAtlas("MAINSEQ.ATL")) {
        const long double width = EquivalentWidth(standard.File, CaI4227);
        if (width > most) {
            most = width;
            strongest = standard.Name;
        }
    }
    const auto type = ParseType(strongest);
    ASSERT_TRUE(type.has_value()) << "no standard measured";
    EXPECT_GE(type->Temperature, 55) << "strongest in " << strongest << " (" << most << " A), not K5 or later";
}

// The supergiant's Balmer line is not only weaker but narrower: its wings 10 A from the centre
// are much shallower than the dwarf's.
TEST(LibraryRealismTest, SupergiantBalmerWingsAreShallow) {
    const Spectrum dwarf = Library("A0V.SPC");
    const Spectrum supergiant = Library("A0I.SPC");
    ASSERT_TRUE(dwarf.Loaded && supergiant.Loaded);
    for (int wavelength : {4330, 4351}) {
        const long double dwarfDepth = Depth(dwarf, HGamma, wavelength);
        const long double supergiantDepth = Depth(supergiant, HGamma, wavelength);
        EXPECT_GT(dwarfDepth, 0.15L) << wavelength;
        EXPECT_GT(dwarfDepth, 2.0L * supergiantDepth) << wavelength << " A: dwarf " << dwarfDepth
                                                      << ", supergiant " << supergiantDepth;
    }
}

// The luminosity ratios of the classifiers: Sr II against a neighbouring Fe I line of similar
// temperature behaviour rises from dwarf to giant to supergiant.
TEST(LibraryRealismTest, SrIIToFeIRatioRisesWithLuminosity) {
    auto ratio = [](const std::string& file) {
        return EquivalentWidth(file, SrII4077) / EquivalentWidth(file, FeI4071);
    };
    for (const char* type : {"G8", "K0", "K2"}) {
        SCOPED_TRACE(type);
        const std::string t(type);
        const long double dwarf = ratio(t + "V.SPC");
        const long double giant = ratio(t + "III.SPC");
        const long double supergiant = ratio(t + "I.SPC");
        EXPECT_GT(giant, 1.4L * dwarf) << "giant " << giant << ", dwarf " << dwarf;
        EXPECT_GT(supergiant, giant) << "supergiant " << supergiant << ", giant " << giant;
    }
}

}  // namespace
