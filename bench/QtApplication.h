#pragma once

#include <QApplication>

namespace bench {

// Text on a raster canvas and the Qt host's widgets need a Qt application; nothing is shown.
inline void EnsureQtApplication() {
    if (QApplication::instance() != nullptr) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "orve-bench";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

}  // namespace bench
