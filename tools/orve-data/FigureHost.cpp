#include "FigureHost.h"

#include "platform/qt/FigureWriter.h"

namespace orvedata {

std::unique_ptr<platform::FigureCanvas> FigureHost::CreateFigure(int width, int height) {
    return platform::qt::NewFigureCanvas(width, height);
}

std::optional<std::string> FigureHost::RenderFigure(const platform::FigureCanvas& figure,
                                                    platform::FigureFormat format) {
    return platform::qt::FigureBytes(figure, format);
}

}  // namespace orvedata
