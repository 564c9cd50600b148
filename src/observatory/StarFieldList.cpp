#include "observatory/StarFieldList.h"

#include <string>

#include "foundation/FileNames.h"
#include "observatory/LineTokens.h"
#include "observatory/StarDistance.h"

namespace observatory {

namespace {

// Searches start from this distance, farther than any two points of the sky.
constexpr long double NoFieldDistance = 21600.0L;

}  // namespace

bool StarFieldList::Greater(const StarField& listRecord, const StarField& newRecord) const {
    return SkyOrderGreater(listRecord.RA, listRecord.Dec, newRecord.RA, newRecord.Dec);
}

void StarFieldList::LoadFieldList(std::string_view path) {
    Clear();
    NearestDistance = 0.0L;
    const int result = ReadDataLines(path, [this](std::string& line) {
        StarField field;
        field.FileName = NextQuoted(line, FieldFileNameLength);
        field.RA = NextReal(line);
        field.Dec = NextReal(line);
        field.Title = NextQuoted(line, FieldTitleLength);
        field.IsStartField = NextInt(line) != 0;
        InsertSorted(&field);
    });
    IOResult = static_cast<std::int16_t>(result);
    Loaded = result == foundation::IoSuccess;
    ResetCursor();
    CurrentFieldIndex = static_cast<std::int16_t>(CurrentIndex());
}

const StarField* StarFieldList::NearestField(long double ra, long double dec) {
    if (!Loaded) return nullptr;
    NearestDistance = 0.0L;
    long double best = NoFieldDistance;
    const StarField* nearest = nullptr;
    std::int32_t nearestIndex = -1;
    ResetCursor();
    while (const StarField* field = Next()) {
        const long double distance = FieldDistance(ra, dec, field->RA, field->Dec);
        if (distance < best) {
            best = distance;
            nearest = field;
            nearestIndex = CurrentIndex();
        }
    }
    if (nearest == nullptr) return nullptr;
    NearestDistance = best;
    CurrentFieldIndex = static_cast<std::int16_t>(nearestIndex);
    return nearest;
}

const StarField* StarFieldList::FieldAt(std::int16_t index) {
    if (!Loaded) return nullptr;
    // A negative number (the selection dialog's "nothing chosen") names no field.
    const StarField* field = index < 0 ? nullptr : GoTo(static_cast<std::uint16_t>(index));
    CurrentFieldIndex = static_cast<std::int16_t>(CurrentIndex());
    return field;
}

void StarFieldList::DiscardFields() {
    Clear();
    Loaded = false;
}

}  // namespace observatory
