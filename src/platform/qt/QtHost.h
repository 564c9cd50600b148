#pragma once

#include <map>
#include <memory>

#include <QObject>

#include "foundation/Clock.h"
#include "platform/Host.h"
#include "platform/qt/SpawnedPrograms.h"

namespace platform::qt {

class QtDialog;
class StackingWatch;

// The real window system: Qt widgets on the screen. Construct it once a QApplication exists.
class QtHost final : public Host {
public:
    QtHost();
    QtHost(const QtHost&) = delete;
    QtHost& operator=(const QtHost&) = delete;
    ~QtHost() override;

    std::unique_ptr<WindowPeer> CreatePeer(Window& window) override;
    int RunDialog(Dialog& dialog) override;
    int ShowMessageBox(const std::string& text, const std::string& caption, unsigned style) override;
    std::string AskOpenFileName(const Window* owner, const std::string& caption, const std::string& directory,
                                const std::string& filters) override;
    void Beep() override;
    CursorKind SetCursor(CursorKind cursor) override;
    // A true-colour screen has every entry asked for.
    int SystemPaletteEntries(int count) const override { return count; }
    Rect ScreenArea() const override;
    const foundation::Clock& Clock() const override { return clock_; }
    std::unique_ptr<Canvas> CreateMemoryCanvas(int width, int height) override;
    void ShowModeless(Dialog& dialog) override;
    void CloseModeless(Dialog& dialog) override;
    void PumpMessages() override;
    std::unique_ptr<Printer> DefaultPrinter(const std::string& fallbackFile) override;
    long StartProgram(const std::string& commandLine) override { return programs_.Start(commandLine); }
    bool ProgramRunning(long process) override { return programs_.Running(process); }
    std::unique_ptr<FigureCanvas> CreateFigure(int width, int height) override;
    std::optional<std::string> RenderFigure(const FigureCanvas& figure, FigureFormat format) override;
    std::optional<SaveFileAnswer> AskSaveFileName(const SaveFileQuestion& question) override;
    void DeleteLater(std::unique_ptr<Window> window) override;
    void EndMessageLoop(int code) override;
    [[noreturn]] void ExitProgram(int code) override;
    int Run() override;

private:
    foundation::SystemClock clock_;
    CursorKind cursor_ = CursorKind::Arrow;
    std::map<Dialog*, std::unique_ptr<QtDialog>> modeless_;
    SpawnedPrograms programs_;
    // Parent of the windows waiting for deletion, so that none outlives the host.
    QObject doomed_;
    std::unique_ptr<StackingWatch> stacking_;
};

}  // namespace platform::qt
