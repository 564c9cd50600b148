#include "observatory/StarList.h"

#include <algorithm>
#include <string>

#include "foundation/FileNames.h"
#include "observatory/LineTokens.h"
#include "observatory/StarDistance.h"
#include "platform/Host.h"

namespace observatory {

namespace {

// Name, seven reals, three integers and the integers and label that count; the values between are
// carried by the format and read by nothing.
StarRecord ParseStar(std::string& line) {
    StarRecord star;
    star.Name = NextQuoted(line, StarNameLength);
    star.RA = NextReal(line);
    star.Dec = NextReal(line);
    star.VMag = NextReal(line);
    star.Extra1 = NextReal(line);
    star.Extra2 = NextReal(line);
    star.Extra3 = NextReal(line);
    NextReal(line);
    for (int dropped = 0; dropped < 3; ++dropped) NextInt(line);
    star.Hidden = static_cast<std::uint8_t>(NextInt(line));  // the low 8 bits
    star.SpectrumCode = NextInt(line);
    star.Label = NextQuoted(line, StarLabelLength);
    return star;
}

}  // namespace

bool StarList::Greater(const StarRecord& listRecord, const StarRecord& newRecord) const {
    return SkyOrderGreater(listRecord.RA, listRecord.Dec, newRecord.RA, newRecord.Dec);
}

void StarList::LoadStars(std::string_view path, foundation::RandomGenerator& random) {
    Clear();
    MaxRA = 0.0L;
    MinRA = 24.0L;
    MaxDec = -90.0L;
    MinDec = 90.0L;
    NearestStarDistance = 0.0L;
    const int result = ReadDataLines(path, [this](std::string& line) {
        const StarRecord star = ParseStar(line);
        MaxRA = std::max(MaxRA, star.RA);
        MinRA = std::min(MinRA, star.RA);
        MaxDec = std::max(MaxDec, star.Dec);
        MinDec = std::min(MinDec, star.Dec);
        InsertSorted(&star);
    });
    IOResult = static_cast<std::int16_t>(result);
    Loaded = result == foundation::IoSuccess;
    if (!Loaded) return;
    ResetCursor();
    random.SeedFromTime(platform::SystemClock().Now());
}

const StarRecord* StarList::NearestStar(long double ra, long double dec, long double maxDistance) {
    if (!Loaded) return nullptr;
    NearestStarDistance = 0.0L;
    long double best = maxDistance;
    const StarRecord* nearest = nullptr;
    ResetCursor();
    while (const StarRecord* star = Next()) {
        const long double distance = StarDistance(ra, dec, star->RA, star->Dec);
        if (distance < best) {
            best = distance;
            nearest = star;
        }
    }
    if (nearest != nullptr) NearestStarDistance = best;
    return nearest;
}

void StarList::DiscardStars() {
    Clear();
    Loaded = false;
}

}  // namespace observatory
