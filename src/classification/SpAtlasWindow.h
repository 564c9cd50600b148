#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/TextFile.h"
#include "platform/Window.h"
#include "spectrometer/Spectrum.h"

namespace app {
struct ExerciseOptions;
}

namespace classification {

inline constexpr int MaxStandards = 20;
// Data directory + file name, as the classification windows open their files.
inline constexpr std::size_t FilePathLength = 79;
// Pixels of the list per standard, and so the vertical scroll unit.
inline constexpr int StandardRowHeight = 100;

// The window that owns an atlas window and redraws its plots when the current standard changes.
class AtlasOwner {
public:
    virtual ~AtlasOwner() = default;
    virtual void Redraw() = 0;
};

// All standards of one atlas as small traces, one row of 100 pixels each, and the current one.
class SpAtlasWindow : public platform::Window {
public:
    SpAtlasWindow(platform::Window* parent, AtlasOwner& owner, const std::string& title,
                  long double start, long double end, const std::string& path,
                  const app::ExerciseOptions& options);

    // An atlas of spectra loaded already, for the figures the command-line tool draws: no atlas
    // file, and never set up. Its first 20 standards are kept.
    struct NamedStandard {
        std::string Name;
        spectrometer::Spectrum Spectrum;
    };
    SpAtlasWindow(platform::Window* parent, AtlasOwner& owner, const std::string& title, long double start,
                  long double end, std::vector<NamedStandard> standards, const app::ExerciseOptions& options);

    void SetupWindow() override;
    void Paint(platform::Canvas& canvas) override;
    void OnDoubleClick(platform::MouseButton button, platform::Point at) override;
    void OnKey(platform::Key key) override;

    // Makes standard a (1 .. Count) the current one.
    void Select(int a);
    // The current standard, in words, for assistive technology.
    void DescribeCurrent();

    // Standards are numbered 1 to 20; null where none was loaded.
    const spectrometer::Spectrum* Standard(int i) const;
    const std::string& StandardName(int i) const;

    std::string AtlasFileName;
    std::array<std::unique_ptr<spectrometer::Spectrum>, MaxStandards> Standards;
    bool FileOpened = false;
    std::array<std::string, MaxStandards> StandardNames;
    std::int16_t Current = 0;
    std::int16_t Count = 0;
    long double StartWavelength = 0.0L;
    long double EndWavelength = 0.0L;
    long double AngstromsPerColumn = 0.0L;
    bool ScrollOnSelect = true;
    static constexpr platform::Brush HighlightBrush{false, platform::Rgb(0, 255, 255)};

private:
    void LoadStandards();
    void TellGarbledLine(std::size_t line);
    void SetGeometry(long double start, long double end);

    AtlasOwner& owner_;
    const app::ExerciseOptions& options_;
    foundation::TextReader atlasFile_;
};

}  // namespace classification
