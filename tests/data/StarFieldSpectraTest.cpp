#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "data/BundledLibrary.h"
#include "foundation/RandomGenerator.h"
#include "observatory/StarFieldList.h"
#include "observatory/StarList.h"
#include "platform/scripted/ScriptedHost.h"
#include "spectrometer/SpectraIndex.h"

// The bundled star fields as the observatory loads them, against the bundled library: what a
// student points the telescope at is what the spectrometer shows.
namespace {

std::vector<observatory::StarField> Fields() {
    observatory::StarFieldList list;
    list.LoadFieldList(bundled::DataFile("SpecFils.dat"));
    EXPECT_TRUE(list.Loaded) << "SpecFils.dat: IOResult " << list.IOResult;
    std::vector<observatory::StarField> fields;
    list.ResetCursor();
    for (const auto* field = list.Next(); field != nullptr; field = list.Next()) fields.push_back(*field);
    return fields;
}

std::vector<observatory::StarRecord> Stars(const std::string& file) {
    // Loading a field seeds the generator from the host's clock.
    const platform::scripted::ScriptedHost host;
    foundation::RandomGenerator random;
    observatory::StarList list;
    list.LoadStars(bundled::DataFile(file), random);
    EXPECT_TRUE(list.Loaded) << file << ": IOResult " << list.IOResult;
    std::vector<observatory::StarRecord> stars;
    list.ResetCursor();
    for (const auto* star = list.Next(); star != nullptr; star = list.Next()) stars.push_back(*star);
    return stars;
}

// The spectrum a star's code finds through the index is of the star's luminosity class and within
// one subclass of its type.
TEST(StarFieldSpectraTest, EveryStarGetsASpectrumOfItsClassWithinOneSubclass) {
    spectrometer::SpectraIndex index;
    bundled::LoadIndex(index);
    ASSERT_TRUE(index.Loaded);
    const std::vector<observatory::StarField> fields = Fields();
    ASSERT_FALSE(fields.empty());
    for (const observatory::StarField& field : fields) {
        const std::vector<observatory::StarRecord> stars = Stars(field.FileName);
        EXPECT_FALSE(stars.empty()) << field.FileName;
        for (const observatory::StarRecord& star : stars) {
            const std::int32_t luminosity = star.SpectrumCode / 10000;
            const std::int32_t type = star.SpectrumCode % 10000 / 100;
            const auto found = spectrometer::FindSpectrum(index, star.SpectrumCode);
            ASSERT_TRUE(found.has_value()) << star.Name << " in " << field.FileName << ": code " << star.SpectrumCode;
            const auto got = bundled::ParseType(bundled::Library(found->FileName).Name);
            ASSERT_TRUE(got.has_value()) << found->FileName;
            EXPECT_EQ(got->Luminosity, luminosity)
                << star.Name << " in " << field.FileName << ": code " << star.SpectrumCode << " -> " << found->FileName;
            EXPECT_LE(std::abs(got->Temperature - type), 1)
                << star.Name << " in " << field.FileName << ": code " << star.SpectrumCode << " -> " << found->FileName;
        }
    }
}

// The Hipparcos catalogue's types: these Pleiades are giants, though no brighter than dwarfs of their
// type could be by the parallax alone.
TEST(StarFieldSpectraTest, PleiadesGiantsAreGiants) {
    std::set<std::string> giants;
    for (const observatory::StarRecord& star : Stars("PLEIADES.STR")) {
        if (star.SpectrumCode / 10000 == 3) giants.insert(star.Name);
    }
    for (const char* giant : {"Alcyone", "Electra", "Maia", "Atlas"}) EXPECT_EQ(giants.count(giant), 1u) << giant;
}

TEST(StarFieldSpectraTest, OrionBeltFieldHoldsTheThreeBeltStars) {
    std::set<std::string> names;
    for (const observatory::StarRecord& star : Stars("ORIBELT.STR")) names.insert(star.Name);
    for (const char* belt : {"Mintaka", "Alnilam", "Alnitak"}) EXPECT_EQ(names.count(belt), 1u) << belt;
}

}  // namespace
