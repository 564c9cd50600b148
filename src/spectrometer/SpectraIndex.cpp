#include "spectrometer/SpectraIndex.h"

#include <cerrno>
#include <cmath>

#include "foundation/FieldReaders.h"
#include "foundation/FixedText.h"
#include "foundation/TextFile.h"
#include "platform/Host.h"

namespace spectrometer {

namespace {

// The code's last four digits over 100, taken from the remainder so that no binary fraction of
// code / 10000 tips a half the wrong way.
long double ClassCode(std::int32_t code) {
    return std::nearbyint(static_cast<long double>(code % 10000) / 100.0L);
}

}  // namespace

void LoadSpectraIndex(std::string_view path, SpectraIndex& index) {
    index.Clear();
    index.Loaded = false;
    index.IOResult = foundation::IoFileNotFound;
    if (path.empty()) return;

    foundation::TextReader reader;
    index.IOResult = static_cast<std::int16_t>(reader.Open(path));
    index.Loaded = index.IOResult == foundation::IoSuccess;
    if (!index.Loaded) return;

    std::string line;
    errno = 0;
    while (reader.ReadLine(line)) {
        SpectraIndexEntry entry;
        int next = 0;
        entry.SpectrumCode = foundation::TakeIntField(line, next);
        foundation::RemoveUpTo(line, next);
        entry.FileName = foundation::CutText(foundation::TakeQuoted(line, next), SpectrumFileNameLength);
        index.InsertSorted(&entry);
        errno = 0;
    }
    if (reader.Failed()) platform::IoErrorExit(reader.Path(), foundation::LastIoResult());
    reader.Close();
    index.ResetCursor();
}

std::optional<SpectraIndexEntry> FindSpectrum(SpectraIndex& index, std::int32_t code) {
    if (!index.Loaded) return std::nullopt;
    index.ResetCursor();
    for (const SpectraIndexEntry* entry = index.Next(); entry != nullptr; entry = index.Next()) {
        if (entry->SpectrumCode == code) return *entry;
        if (entry->SpectrumCode < code) continue;

        // Past the code: look back for the same class, else settle for the entry just before.
        const SpectraIndexEntry* before = index.Prev();
        if (before == nullptr) return *index.Next();
        const long double wantedClass = ClassCode(code);
        for (const SpectraIndexEntry* back = before; back != nullptr; back = index.Prev()) {
            if (ClassCode(back->SpectrumCode) == wantedClass) return *back;
        }
        return *before;
    }
    return std::nullopt;
}

}  // namespace spectrometer
