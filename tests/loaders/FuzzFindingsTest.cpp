#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scripted/ScriptedHost.h"
#include "spectrometer/MeasuredSpectrum.h"
#include "spectrometer/Spectrum.h"
#include "support/TemporaryDirectory.h"

namespace {

// Files on which a fuzz target of tests/fuzz found a fault, each read as that target reads it.
struct SpectrumFinding {
    const char* fault;
    std::string bytes;
};

// Every sample of these spectra is 1, so wherever the table is read inside its range it gives 1.
TEST(FuzzFindings, SpectraAreReadOnlyInsideTheirTables) {
    const std::vector<SpectrumFinding> findings = {
        {"wavelengths so far apart that their span is beyond the extended range",
         "-1e4932 1\r\n0 1\r\n1e4932 1\r\n"},
        {"wavelengths seven subnormal units apart in five steps, so the step rounds to one unit",
         "5.043154714668140259394e-4932 1\r\n0 1\r\n0 1\r\n0 1\r\n0 1\r\n5.043154714668140261946e-4932 1\r\n"},
    };
    ASSERT_FALSE(findings.empty());
    platform::scripted::ScriptedHost host;
    test_support::TemporaryDirectory dir;
    for (const auto& [fault, bytes] : findings) {
        SCOPED_TRACE(fault);
        const auto s = spectrometer::LoadSpectrum(dir.Write("FOUND.SPC", {bytes.begin(), bytes.end()}).string());
        ASSERT_TRUE(s.Loaded);
        for (const long double x : {s.X0, s.X1, s.X0 / 2 + s.X1 / 2}) {
            bool ok = false;
            EXPECT_EQ(s.Value(x, ok), 1.0L) << "at " << x;
            EXPECT_TRUE(ok) << "at " << x;
        }
    }
    EXPECT_TRUE(host.Messages().empty());
}

// A spectrum of another program: four bytes of a gzip header, whose "trailer" asked CFITSIO to
// unpack it into gigabytes (TextSpectrumFuzzer ran out of memory).
TEST(FuzzFindings, AGzipTrailerOfGigabytesIsRefusedUnread) {
    test_support::TemporaryDirectory dir;
    const std::string bytes = "\x1f\x8b#\xc0";
    const auto read = spectrometer::ReadMeasuredSpectrum(dir.Write("spectrum.txt", {bytes.begin(), bytes.end()}).string());
    EXPECT_FALSE(read.Spectrum);
    EXPECT_EQ(read.Problem, "it is a gzip file cut short");
}

}  // namespace
