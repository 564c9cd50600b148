#pragma once

#include <cstdint>
#include <string>

#include "foundation/RandomGenerator.h"

namespace app {
struct TelescopeParams;
}

namespace observatory {

// One request for time on telescope 1 (1 m) or 2 (4 m): granted when a uniform draw does not
// exceed the telescope's availability.
bool RequestGranted(const app::TelescopeParams& telescope, foundation::RandomGenerator& random);

// Readings granted: MinAlloc up to MaxAlloc - 1, drawn; MinAlloc when MaxAlloc is not above it.
std::int16_t GrantedReadings(const app::TelescopeParams& telescope, foundation::RandomGenerator& random);

// "Telescope Not Available": when the student may ask again.
std::string RefusalText(std::uint8_t telescope, const std::string& name, std::int16_t countdownMinutes);
// "Observing Time Awarded".
std::string AwardText(const std::string& name, std::int16_t readings);
// "Accepting Observing Requests".
std::string ReapplyText(const std::string& name);

}  // namespace observatory
