#include "classification/SpectrumImport.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>
#include <vector>

#include "foundation/FixedText.h"
#include "foundation/TextCase.h"
#include "spectrometer/Channel.h"
#include "foundation/NumberText.h"

namespace classification {
namespace {

using foundation::RealToText;

// A spacing this many times the median one is a gap in the samples.
constexpr double GapFactor = 5.0;
// The smoothing works on samples at least this fine, in parts of the exercise's step.
constexpr double FinestShare = 8.0;
constexpr std::size_t SpectrumNameLength = 15;

const double FwhmPerSigma = std::sqrt(8.0 * std::log(2.0));

struct Samples {
    std::vector<double> X, Y;
};

struct Binned {
    BinGrid Bins;
    std::vector<double> Values;
};

double MedianSpacing(const std::vector<double>& x) {
    std::vector<double> spacing(x.size() - 1);
    for (std::size_t i = 1; i < x.size(); ++i) spacing[i - 1] = x[i] - x[i - 1];
    std::nth_element(spacing.begin(), spacing.begin() + static_cast<std::ptrdiff_t>(spacing.size() / 2), spacing.end());
    return spacing[spacing.size() / 2];
}

// The exercise's bins that lie within the samples, the flux rebinned onto them; smoothed first on
// finer bins by what `fwhm` lacks of the library's resolution. None when fewer than two bins lie within.
std::optional<Binned> OntoExerciseBins(const Samples& s, const ExerciseSampling& sampling, double fwhm, double spacing) {
    const double step = (sampling.End - sampling.Start) / static_cast<double>(sampling.Intervals);
    const double firstAt = std::ceil((s.X.front() - sampling.Start) / step - 1e-9);
    const double lastAt = std::floor((s.X.back() - sampling.Start) / step + 1e-9);
    const double first = std::max(firstAt, 0.0);
    const double last = std::min(lastAt, static_cast<double>(sampling.Intervals));
    if (!(last - first >= 1.0)) return std::nullopt;
    Binned binned;
    binned.Bins = {sampling.Start + first * step, step, static_cast<std::size_t>(last - first) + 1};

    if (fwhm >= LibraryFwhm) {
        binned.Values = RebinConservingFlux(s.X, s.Y, binned.Bins);
        return binned;
    }
    const double fine = std::min(step, std::max(spacing, step / FinestShare));
    const double kernel = std::sqrt(LibraryFwhm * LibraryFwhm - fwhm * fwhm);
    const double reach = 4.0 * kernel / FwhmPerSigma + step;
    const double from = std::max(binned.Bins.First - reach, s.X.front());
    const double to = std::min(binned.Bins.Centre(binned.Bins.Count - 1) + reach, s.X.back());
    const BinGrid fineBins{from + fine / 2.0, fine, static_cast<std::size_t>(std::max((to - from) / fine, 1.0))};
    const std::vector<double> smoothed = SmoothGaussian(RebinConservingFlux(s.X, s.Y, fineBins), kernel / fine);
    std::vector<double> centres(fineBins.Count);
    for (std::size_t i = 0; i < fineBins.Count; ++i) centres[i] = fineBins.Centre(i);
    binned.Values = RebinConservingFlux(centres, smoothed, binned.Bins);
    return binned;
}

std::string Angstroms(double wavelength) { return RealToText(wavelength, 1); }

}  // namespace

double VacuumToAir(double vacuum) {
    if (vacuum < 2000.0) return vacuum;
    const double s2 = (1e4 / vacuum) * (1e4 / vacuum);
    return vacuum / (1.0 + 8.34254e-5 + 2.406147e-2 / (130.0 - s2) + 1.5998e-4 / (38.9 - s2));
}

ImportedSpectrum ImportSpectrum(const spectrometer::MeasuredSpectrum& measured, const std::string& name,
                                const ExerciseSampling& sampling, std::span<const ReferenceStandard> standards) {
    ImportedSpectrum result;
    if (!(sampling.End > sampling.Start) || sampling.Intervals == 0) {
        result.Problem = "the exercise's wavelength range (" + RealToText(sampling.Start, 0) + " to " +
                         RealToText(sampling.End, 0) + " A) is empty";
        return result;
    }
    std::vector<std::pair<double, double>> pairs;
    pairs.reserve(measured.Wavelength.size());
    std::vector<double> widths;  // the file's resolution where it meets the exercise's range
    for (std::size_t i = 0; i < measured.Wavelength.size(); ++i) {
        const double w = measured.Wavelength[i];
        const double f = i < measured.Flux.size() ? measured.Flux[i] : std::nan("");
        if (!std::isfinite(w) || !(w > 0.0) || !std::isfinite(f) || f == 0.0) {
            ++result.Dropped;
            continue;
        }
        pairs.emplace_back(measured.Vacuum ? VacuumToAir(w) : w, f);
        if (i < measured.SampleFwhm.size() && std::isfinite(measured.SampleFwhm[i]) && measured.SampleFwhm[i] > 0.0 &&
            w >= sampling.Start && w <= sampling.End) {
            widths.push_back(measured.SampleFwhm[i]);
        }
    }
    result.VacuumConverted = measured.Vacuum;
    // Descending files come out ascending; of samples at one wavelength the first is kept.
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    pairs.erase(std::unique(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
                pairs.end());
    if (pairs.size() < 2) {
        result.Problem = "it holds " + std::to_string(pairs.size()) + (pairs.size() == 1 ? " sample" : " samples") +
                         " with a wavelength and a flux (NaN and 0 count as none); a spectrum needs two";
        return result;
    }
    Samples samples;
    samples.X.reserve(pairs.size());
    samples.Y.reserve(pairs.size());
    for (const auto& [w, f] : pairs) {
        samples.X.push_back(w);
        samples.Y.push_back(f);
    }
    const double spacing = MedianSpacing(samples.X);
    for (std::size_t i = 1; i < samples.X.size(); ++i) {
        const double gap = samples.X[i] - samples.X[i - 1];
        const bool inRange = samples.X[i] > sampling.Start && samples.X[i - 1] < sampling.End;
        if (inRange && gap > GapFactor * spacing) result.LargestGap = std::max(result.LargestGap, gap);
    }
    // Without a word from the file, its samples are taken as two to a resolution element, the finest
    // that a spectrum can be sampled without losing its lines.
    result.ResolutionFwhm = 2.0 * spacing;
    if (measured.ResolutionFwhm > 0.0) result.ResolutionFwhm = measured.ResolutionFwhm;
    if (!widths.empty()) {
        std::nth_element(widths.begin(), widths.begin() + static_cast<std::ptrdiff_t>(widths.size() / 2), widths.end());
        result.ResolutionFwhm = widths[widths.size() / 2];
    }
    result.Smoothed = result.ResolutionFwhm < LibraryFwhm;
    result.From = samples.X.front();
    result.To = samples.X.back();

    std::optional<Binned> binned = OntoExerciseBins(samples, sampling, result.ResolutionFwhm, spacing);
    if (!binned) {
        result.Problem = "it covers " + Angstroms(result.From) + " to " + Angstroms(result.To) +
                         " A (in air), which does not meet the exercise's " + RealToText(sampling.Start, 0) + " to " +
                         RealToText(sampling.End, 0) + " A";
        return result;
    }
    result.Velocity = MeasureRadialVelocity(binned->Values, binned->Bins, standards);
    if (result.Velocity) {
        const double factor = 1.0 + result.Velocity->KmPerS / SpeedOfLightKmPerS;
        for (double& x : samples.X) x /= factor;
        result.From = samples.X.front();
        result.To = samples.X.back();
        if (auto atRest = OntoExerciseBins(samples, sampling, result.ResolutionFwhm, spacing / factor)) {
            binned = std::move(atRest);
        }
    }

    double brightest = 0.0;
    for (const double v : binned->Values) {
        if (std::isfinite(v)) brightest = std::max(brightest, v);
    }
    if (!(brightest > 0.0)) {
        result.Problem = "its flux is nowhere above zero between " + Angstroms(binned->Bins.First) + " and " +
                         Angstroms(binned->Bins.Centre(binned->Bins.Count - 1)) + " A";
        return result;
    }
    spectrometer::Spectrum spectrum;
    const std::size_t n = binned->Bins.Count;
    spectrum.Init(binned->Bins.First, binned->Bins.Centre(n - 1), static_cast<std::uint16_t>(n - 1));
    for (std::size_t i = 0; i < n; ++i) {
        const double v = binned->Values[i];
        spectrum.Values[i] = std::isfinite(v) ? v / brightest : 0.0L;
    }
    spectrum.Loaded = true;
    spectrum.Name = foundation::CutText(measured.Object.empty() ? name : measured.Object, SpectrumNameLength);
    result.Spectrum = std::move(spectrum);
    return result;
}

ImportedSpectrum ImportSpectrumFile(const std::string& path, const ExerciseSampling& sampling,
                                    std::span<const ReferenceStandard> standards) {
    const spectrometer::MeasuredSpectrumRead read = spectrometer::ReadMeasuredSpectrum(path);
    if (!read.Spectrum) {
        ImportedSpectrum refused;
        refused.Problem = read.Problem;
        return refused;
    }
    return ImportSpectrum(*read.Spectrum, std::filesystem::path(path).stem().string(), sampling, standards);
}

ExerciseSampling SamplingOf(const app::ExerciseOptions& options) {
    return {options.WavelengthStart, options.WavelengthEnd, static_cast<std::size_t>(spectrometer::ChannelCount)};
}

bool IsExerciseSpectrumFile(const std::string& path) {
    const std::string extension = std::filesystem::path(path).extension().string();
    return foundation::EqualsIgnoringCase(extension, ".SPC") || foundation::EqualsIgnoringCase(extension, ".CSP");
}

std::string ImportSummary(const ImportedSpectrum& imported, const std::string& lineBreak) {
    if (!imported.Spectrum) return imported.Problem;
    const spectrometer::Spectrum& s = *imported.Spectrum;
    std::string text = "'" + s.Name + "': " + Angstroms(imported.From) + " to " + Angstroms(imported.To) + " A";
    if (imported.VacuumConverted) text += " (vacuum wavelengths turned to air)";
    text += ", rebinned to " + RealToText(s.Step, 2) + " A from " + RealToText(s.X0, 0) + " to " + RealToText(s.X1, 0) + " A";
    if (imported.Smoothed) {
        text += ", smoothed from " + RealToText(imported.ResolutionFwhm, 1) + " to " + RealToText(LibraryFwhm, 1) + " A";
    }
    if (imported.LargestGap > 0.0) text += ", a gap of up to " + Angstroms(imported.LargestGap) + " A bridged";
    if (imported.Dropped > 0) text += ", " + std::to_string(imported.Dropped) + " samples without flux left out";
    text += "." + lineBreak;
    if (imported.Velocity) {
        const VelocityMeasure& v = *imported.Velocity;
        text += "Radial velocity " + std::string(v.KmPerS >= 0.0 ? "+" : "") + RealToText(v.KmPerS, 1) +
                " km/s, against " + v.StandardName + " (" + v.StandardAtlas + ", correlation " +
                RealToText(v.Correlation, 2) + "): moved to rest.";
    } else {
        text += "No radial velocity: no standard overlaps it by 100 A and correlates with it to " +
                RealToText(LeastCorrelation, 1) + " within 1000 km/s; left as it is.";
    }
    return text;
}

}  // namespace classification
