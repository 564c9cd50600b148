#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/RandomGenerator.h"
#include "foundation/RecordList.h"
#include "observatory/StarRecord.h"

namespace observatory {

// The stars of the field in view, sorted by position, with the box that holds them all.
class StarList : public foundation::RecordList<StarRecord> {
public:
    bool Greater(const StarRecord& listRecord, const StarRecord& newRecord) const override;

    // Replaces the list with the stars of the file at `path` and widens the bounds over them. After
    // a load the program's generator is seeded afresh from the time of day.
    void LoadStars(std::string_view path, foundation::RandomGenerator& random);
    // The star nearest to the position (hours, degrees) and strictly closer than `maxDistance`
    // degrees, hidden or not; none when there is no such star or the list is not loaded.
    const StarRecord* NearestStar(long double ra, long double dec, long double maxDistance);
    // Empties the list; it is no longer loaded.
    void DiscardStars();

    // Before any star widens them, the bounds enclose nothing.
    long double MaxRA = 0.0L;
    long double MinRA = 24.0L;
    long double MaxDec = -90.0L;
    long double MinDec = 90.0L;
    long double NearestStarDistance = 0.0L;
    bool Loaded = false;
    std::int16_t IOResult = 0;
};

}  // namespace observatory
