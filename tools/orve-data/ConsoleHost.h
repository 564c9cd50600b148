#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "foundation/Clock.h"
#include "platform/Host.h"

namespace orvedata {

// The window system of the command-line tool. The program's loaders use only two of its services:
// a message box, written to `err` after whatever `out` holds so far, and answered so that no harm
// comes of it (OK where the box offers OK, else No, else Cancel, else Abort); and the end of the
// program, which exits with code 1 whatever code it asks for: the tool could not finish its task.
// Windows, dialogs, printers and other programs do not exist.
class ConsoleHost : public platform::Host {
public:
    // Becomes the current host for its lifetime.
    ConsoleHost(std::ostream& out, std::ostream& err);
    ~ConsoleHost() override;
    ConsoleHost(const ConsoleHost&) = delete;
    ConsoleHost& operator=(const ConsoleHost&) = delete;

    int ShowMessageBox(const std::string& text, const std::string& caption, unsigned style) override;
    [[noreturn]] void ExitProgram(int code) override;
    void Beep() override {}
    platform::CursorKind SetCursor(platform::CursorKind cursor) override;
    int SystemPaletteEntries(int count) const override { return count; }
    // A console has no screen to place windows on.
    platform::Rect ScreenArea() const override { return platform::Rect{}; }
    const foundation::Clock& Clock() const override { return clock_; }

    // No windows: calling these is a fault of the tool.
    std::unique_ptr<platform::WindowPeer> CreatePeer(platform::Window& window) override;
    int RunDialog(platform::Dialog& dialog) override;
    std::string AskOpenFileName(const platform::Window* owner, const std::string& caption, const std::string& directory,
                                const std::string& filters) override;
    std::unique_ptr<platform::Canvas> CreateMemoryCanvas(int width, int height) override;
    void ShowModeless(platform::Dialog& dialog) override;
    void CloseModeless(platform::Dialog& dialog) override;
    void PumpMessages() override;
    std::unique_ptr<platform::Printer> DefaultPrinter(const std::string& fallbackFile) override;
    long StartProgram(const std::string& commandLine) override;
    bool ProgramRunning(long process) override;
    std::optional<platform::SaveFileAnswer> AskSaveFileName(const platform::SaveFileQuestion& question) override;
    void DeleteLater(std::unique_ptr<platform::Window> window) override;
    // Figures need Qt's drawing, which the readers' fuzz targets go without: FigureHost draws them.
    std::unique_ptr<platform::FigureCanvas> CreateFigure(int width, int height) override;
    std::optional<std::string> RenderFigure(const platform::FigureCanvas& figure, platform::FigureFormat format) override;
    void EndMessageLoop(int code) override;
    int Run() override;

private:
    std::ostream& out_;
    std::ostream& err_;
    foundation::SystemClock clock_;
    platform::CursorKind cursor_ = platform::CursorKind::Arrow;
};

}  // namespace orvedata
