#pragma once

#include "ConsoleHost.h"

namespace orvedata {

// The console host that also draws figures, offscreen, with the program's own figure writer.
class FigureHost final : public ConsoleHost {
public:
    using ConsoleHost::ConsoleHost;

    std::unique_ptr<platform::FigureCanvas> CreateFigure(int width, int height) override;
    std::optional<std::string> RenderFigure(const platform::FigureCanvas& figure, platform::FigureFormat format) override;
};

}  // namespace orvedata
