#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Canvas.h"
#include "platform/FigureCanvas.h"

namespace platform {

class Window;

// What a window exports: its figure, drawn by its own code on whatever canvas it is given, and
// the numbers behind it as CSV text.
struct ExportSource {
    int Width = 0;
    int Height = 0;
    std::string Title;
    std::function<void(Canvas&)> Draw;
    std::function<std::string()> Csv;
};

enum class ExportFormat { Png, PrintPng, Svg, Pdf, Csv };

// The filters of the save dialog, in this order: SVG, PDF, PNG at the screen's size, PNG at 300 dpi, CSV.
inline constexpr int PrintPngFilter = 3;

// "ALovela-Star01.svg" for the object "Star 01": the stem and the object joined by "-", without
// spaces, every other character that does not belong in a portable file name (a slash, a quote,
// a letter beyond ASCII) made "_".
std::string ExportFileName(std::string_view stem, std::string_view object, std::string_view extension);

// The format a file name's extension (of any case) names; a .png is the screen's size unless the
// dialog's 300 dpi filter was chosen. None for another extension.
std::optional<ExportFormat> FormatOfName(std::string_view path, int filter);

// The file's bytes in a format: the figure drawn on the host's figure canvas and written by the
// host, or the CSV text. Null when the host cannot make the file.
std::optional<std::string> ExportBytes(const ExportSource& source, ExportFormat format);

// The "Export..." command: the save dialog in the exercise directory (the current one) with
// `suggestedName`; a name without an extension takes the chosen filter's; an existing file is
// replaced only when the user says so (No shows the dialog again); then the file is written whole
// through the program's one way of saving. A file that cannot be made or written is reported
// and the program goes on. True when a file was written.
bool ExportCommand(const Window* owner, const std::string& suggestedName, const ExportSource& source);

// One field of a CSV line: quoted, with its quotes doubled, when it holds a comma, a quote or a
// line break.
std::string CsvField(std::string_view text);

}  // namespace platform
