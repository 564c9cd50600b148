#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/FigureCanvas.h"

// No Qt header here: the command-line tool writes figures through this too.
namespace platform::qt {

// A figure canvas over a raster of one image pixel per pixel, white to begin with.
std::unique_ptr<FigureCanvas> NewFigureCanvas(int width, int height);

// The file's bytes: the raster as it is (Png), the commands drawn again smooth at 300 dpi
// (PrintPng), or as SVG and PDF vectors with real text in the program's fonts, a pixel being
// 1/96 inch. The PDF embeds the subset of the font it uses. Null when Qt cannot make the file.
std::optional<std::string> FigureBytes(const FigureCanvas& figure, FigureFormat format);

// Hosts without a screen (the tests', the command-line tool's) draw text through an offscreen
// Qt GUI application; this makes one unless one exists.
void EnsureGuiApplication();

}  // namespace platform::qt
