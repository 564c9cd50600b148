#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Clock.h"
#include "platform/Canvas.h"
#include "platform/FigureCanvas.h"
#include "platform/Geometry.h"
#include "platform/Printer.h"

namespace platform {

class Window;
class Dialog;

enum class CursorKind { Arrow, Hourglass, Crosshair };

// What the file dialog for saving an export is asked, and what the user chose in it.
struct SaveFileQuestion {
    const Window* Owner = nullptr;
    std::string Caption;
    std::string Directory;
    std::string SuggestedName;
    std::vector<std::string> Filters;  // as "SVG figure (*.svg)"; the first one is chosen at first
};
struct SaveFileAnswer {
    std::string Path;
    int Filter = 0;  // index into the question's filters
};

// The host's side of one window.
class WindowPeer {
public:
    virtual ~WindowPeer() = default;
    virtual Canvas& GetCanvas() = 0;
    // Fill with the background and call Paint, once the current message is handled.
    virtual void Invalidate() = 0;
    virtual void Show() = 0;
    // Off the screen without being minimised, as an owned window while its owner is.
    virtual void Hide() = 0;
    virtual void Minimize() = 0;
    // To the front with the keyboard, as when the user clicks it.
    virtual void Activate() = 0;
    virtual bool IsMinimized() const = 0;
    virtual bool IsVisible() const = 0;
    virtual Rect FrameOnScreen() const = 0;
    virtual Point ClientOnScreen() const = 0;
    virtual void TitleChanged() = 0;
    virtual void MenuChanged() = 0;
    virtual void SystemCloseChanged() = 0;
    virtual void ButtonsChanged() = 0;
    virtual void ScrollerChanged() = 0;
    // Window::AccessibleText changed.
    virtual void AccessibleTextChanged() = 0;
    // The keyboard goes to the client area.
    virtual void TakeFocus() = 0;
    // Attr.Client changed: the window goes there and its canvas takes the new size.
    virtual void Moved() = 0;
    virtual void SetCapture(bool captured) = 0;
    virtual void SetTimer(int id, int periodMs) = 0;
    virtual void KillTimer(int id) = 0;
    // The window is going away: stop timers and take it off the screen.
    virtual void Destroyed() = 0;
};

// The window system the program runs on: the Qt screen, or the scripted host of the tests.
class Host {
public:
    virtual ~Host() = default;

    virtual std::unique_ptr<WindowPeer> CreatePeer(Window& window) = 0;
    virtual int RunDialog(Dialog& dialog) = 0;
    virtual int ShowMessageBox(const std::string& text, const std::string& caption, unsigned style) = 0;
    // The file the user picks in the system's file dialog, over `owner`, opened in `directory`;
    // `filters` as "Spectra (*.fits *.txt);;All files (*)". A path in the file system's own
    // encoding, or empty when the user cancels.
    virtual std::string AskOpenFileName(const Window* owner, const std::string& caption, const std::string& directory,
                                        const std::string& filters) = 0;
    virtual void Beep() = 0;
    virtual CursorKind SetCursor(CursorKind cursor) = 0;
    // How many of `count` system palette entries from the first a palette query returns.
    virtual int SystemPaletteEntries(int count) const = 0;
    // The part of the screen windows may take: without panels and docks.
    virtual Rect ScreenArea() const = 0;
    virtual const foundation::Clock& Clock() const = 0;
    virtual std::unique_ptr<Canvas> CreateMemoryCanvas(int width, int height) = 0;

    // A dialog that stays open while the program goes on (the printing box), and the handling of
    // the messages waiting for it and every other window, as a print job does between its steps.
    virtual void ShowModeless(Dialog& dialog) = 0;
    virtual void CloseModeless(Dialog& dialog) = 0;
    virtual void PumpMessages() = 0;
    // The default printer; where the machine has none, a PDF file named `fallbackFile`. Null when
    // neither can be had.
    virtual std::unique_ptr<Printer> DefaultPrinter(const std::string& fallbackFile) = 0;
    // Starts a program from a command line split into words as a shell would, without a shell.
    // Returns a process number from FirstProgramNumber on, or an error code below it (ProgramStart.h).
    virtual long StartProgram(const std::string& commandLine) = 0;
    virtual bool ProgramRunning(long process) = 0;

    // Exports. A canvas that keeps what is drawn on it as commands, with one image pixel for each of
    // its own; the file a figure makes in a format (null when it cannot be made); the save dialog,
    // which leaves asking before a file is replaced to its caller (null when cancelled).
    virtual std::unique_ptr<FigureCanvas> CreateFigure(int width, int height) = 0;
    virtual std::optional<std::string> RenderFigure(const FigureCanvas& figure, FigureFormat format) = 0;
    virtual std::optional<SaveFileAnswer> AskSaveFileName(const SaveFileQuestion& question) = 0;

    // Drops a destroyed window once the message being handled is done with it.
    virtual void DeleteLater(std::unique_ptr<Window> window) = 0;
    // The main window was destroyed: the message loop ends and Run returns `code`.
    virtual void EndMessageLoop(int code) = 0;
    // Ends the program at once; files already closed stay as written.
    [[noreturn]] virtual void ExitProgram(int code) = 0;
    // Runs the message loop until EndMessageLoop; returns its code.
    virtual int Run() = 0;
};

// The program has one window system; the application object installs it at start.
Host& CurrentHost();
void SetCurrentHost(Host* host);

CursorKind SetCursor(CursorKind cursor);
const foundation::Clock& SystemClock();
[[noreturn]] void ExitProgram(int code);

// How the program ends, as its manual page lists: a normal quit, an exercise directory that cannot
// be used, a command line not understood, a fatal file error during the run.
inline constexpr int ExitNormal = 0;
inline constexpr int ExitUnusableDirectory = 1;
inline constexpr int ExitBadCommandLine = 2;
inline constexpr int ExitFileError = 3;

// The report of a failed read or write on an open file: a message naming the file and the error,
// then the program ends with ExitFileError.
inline constexpr int IoErrorExitCode = ExitFileError;
[[noreturn]] void IoErrorExit(const std::string& path, int code);

}  // namespace platform
