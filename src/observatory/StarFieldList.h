#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/RecordList.h"
#include "observatory/StarField.h"

namespace observatory {

// The star fields list, sorted by the position of the field centres; field numbers are positions
// in this order, from 0.
class StarFieldList : public foundation::RecordList<StarField> {
public:
    bool Greater(const StarField& listRecord, const StarField& newRecord) const override;

    // Replaces the list with the fields of the file at `path`; the cursor ends reset.
    void LoadFieldList(std::string_view path);
    // The field whose centre is nearest to the position (hours, degrees); ties keep the earlier
    // field. None when the list is not loaded or no field is nearer than 21600 degrees.
    const StarField* NearestField(long double ra, long double dec);
    // None for a number that names no field.
    const StarField* FieldAt(std::int16_t index);
    // Empties the list; it is no longer loaded.
    void DiscardFields();

    long double NearestDistance = 0.0L;
    std::int16_t CurrentFieldIndex = -1;
    bool Loaded = false;
    std::int16_t IOResult = 0;
};

}  // namespace observatory
