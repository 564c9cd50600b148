// Writes the program's icon as PNG files of the sizes a desktop's icon theme asks for.
#include <QImage>

#include <iostream>
#include <string>

#include "platform/Resources.h"
#include "platform/qt/IconImages.h"

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::cerr << "usage: orve-icons OUTDIR SIZE...\n";
        return 1;
    }
    const QImage icon = platform::qt::ToQImage(platform::IconResource("ICON_1"));
    for (int i = 2; i < argc; ++i) {
        const int size = std::stoi(argv[i]);
        // Whole multiples keep the pixel art sharp; other sizes are smoothed.
        const bool whole = size % icon.width() == 0;
        const QImage scaled = icon.scaled(size, size, Qt::IgnoreAspectRatio,
                                          whole ? Qt::FastTransformation : Qt::SmoothTransformation);
        const std::string file = std::string(argv[1]) + "/orve-spectra-" + argv[i] + ".png";
        if (!scaled.save(QString::fromStdString(file), "PNG")) {
            std::cerr << "orve-icons: cannot write " << file << "\n";
            return 1;
        }
    }
    return 0;
}
