#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "accounting/LoginRecord.h"
#include "options/ExerciseOptions.h"
#include "classification/ColourPrinting.h"
#include "classification/SpClassificationWindow.h"
#include "foundation/NumberText.h"
#include "platform/Canvas.h"
#include "platform/MessageBox.h"
#include "platform/scripted/ScriptedHost.h"
#include "resources/ClassifyCommandIds.h"

namespace classification::testing {

using platform::Color;
using platform::Point;
using platform::Rect;
using platform::scripted::DialogDriver;
using platform::scripted::ScriptedHost;
using namespace resources::classify;

// Pixel rows where flat test spectra lie: baseline minus 100 x intensity.
inline constexpr int TopBaseline = 135;
inline constexpr int MiddleBaseline = 260;
inline constexpr int BottomBaseline = 385;

// A short-named temporary directory: data file paths are cut to 79 characters.
class ShortTemporaryDirectory {
public:
    ShortTemporaryDirectory() {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() / ("orve-cw-" + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~ShortTemporaryDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ShortTemporaryDirectory(const ShortTemporaryDirectory&) = delete;
    ShortTemporaryDirectory& operator=(const ShortTemporaryDirectory&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A classification window on the scripted host, inside a plain main window, with the data
// directory in a temporary directory of its own.
class ClassificationWindowTest : public ::testing::Test {
protected:
    ClassificationWindowTest() {
        options.SetDefaults("0.87", "password");
        options.DataDirectory = directory.Path().string() + "/";
        login.SetName(1, "John Smith");
        login.SetFileStem("JSmith");
        main.Create();
    }

    // A spectrum file of samples every `step` Angstroms from `from` to `to` with intensity f(w);
    // an empty name writes no header line.
    void WriteSpectrum(const std::string& file, const std::string& name, int from, int to,
                       const std::function<double(int)>& f, int step = 1) {
        std::string text;
        if (!name.empty()) text += "'" + name + "' 7.50\r\n";
        for (int w = from; w <= to; w += step) {
            text += foundation::IntToText(w) + ".00 " + foundation::RealToText(f(w), 6) + "\r\n";
        }
        WriteText(file, text);
    }
    void WriteFlat(const std::string& file, const std::string& name, double v) {
        WriteSpectrum(file, name, 3900, 4500, [v](int) { return v; });
    }
    void WriteText(const std::string& file, const std::string& text) {
        std::ofstream out(directory.Path() / file, std::ios::binary);
        out << text;
    }

    // Three standards, flat at 0.3, 0.6 and 0.9, in the atlas list's only atlas.
    void WriteAtlas() {
        WriteFlat("S1.SPC", "", 0.3);
        WriteFlat("S2.SPC", "", 0.6);
        WriteFlat("S3.SPC", "", 0.9);
        WriteText("TEST.ATL", "'First' 0 'S1.SPC'\r\n'Second' 0 'S2.SPC'\r\n'Third' 0 'S3.SPC'\r\n");
        WriteText("Atlas2.lst", "'Test Standards' 'TEST.ATL'\r\n");
    }

    SpClassificationWindow& Open(bool difference = true, bool lineTable = true, std::int16_t start = 3900,
                                 std::int16_t end = 4500) {
        window = main.AddChild(std::make_unique<SpClassificationWindow>(&main, "Classify Spectra", slot, start, end,
                                                                         600, difference, lineTable, login, options));
        slot = window;
        window->Show();
        host.ProcessPending();
        return *window;
    }

    // Chooses the atlas of WriteAtlas through command 107.
    void ChooseAtlas() {
        host.ScriptDialog("ATLAS_SELECT", [](DialogDriver& d) { d.Press(platform::IdOk); });
        host.Command(*window, CmAtlas);
    }

    void LoadFlatUnknown(double v, const std::string& name = "Unknown") {
        WriteFlat("U.SPC", name, v);
        window->LoadUnknown("U.SPC", "From List");
        host.ProcessPending();
    }

    Color Pixel(int x, int y) const { return window->OwnCanvas().GetPixel(x, y); }

    // True when the window shows `text` written at `at` on white, as a readout is, and nothing
    // else inside `box`.
    bool ShowsText(const Rect& box, Point at, const std::string& text) {
        auto expected = host.CreateMemoryCanvas(window->Attr.Client.Width(), window->Attr.Client.Height());
        expected->FillRect(box, platform::WhiteBrush);
        expected->SetBackgroundMode(platform::BackgroundMode::Opaque);
        expected->SetBackgroundColor(platform::White);
        expected->TextOut(at.X, at.Y, text);
        for (int y = box.Top; y < box.Bottom; ++y) {
            for (int x = box.Left; x < box.Right; ++x) {
                if (expected->GetPixel(x, y) != Pixel(x, y)) return false;
            }
        }
        return true;
    }

    // Whether some pixel of the area has the colour.
    bool AreaHas(const Rect& area, Color colour) const {
        for (int y = area.Top; y < area.Bottom; ++y) {
            for (int x = area.Left; x < area.Right; ++x) {
                if (Pixel(x, y) == colour) return true;
            }
        }
        return false;
    }
    // The rows of column x that have the colour, from top to bottom.
    std::vector<int> RowsOf(int x, int top, int bottom, Color colour) const {
        std::vector<int> rows;
        for (int y = top; y < bottom; ++y) {
            if (Pixel(x, y) == colour) rows.push_back(y);
        }
        return rows;
    }

    ScriptedHost host;
    ShortTemporaryDirectory directory;
    app::ExerciseOptions options;
    accounting::LoginRecord login;
    platform::Window main{nullptr, "main"};
    platform::Window* slot = nullptr;
    SpClassificationWindow* window = nullptr;
};

inline constexpr Color Red = platform::Rgb(255, 0, 0);
inline constexpr Color Blue = platform::Rgb(0, 0, 255);

}  // namespace classification::testing
