#pragma once

#include <cstdint>

namespace observatory {

// What the instrument panel needs of the main window: the readings left on the restricted
// telescopes and the withdrawal of a used-up telescope's access.
class InstrumentOwner {
public:
    virtual ~InstrumentOwner() = default;
    // Readings left on telescope 1 (1 m) or 2 (4 m).
    virtual std::int16_t& Allocation(std::uint8_t telescope) = 0;
    // The telescope's Access item unchecked and grayed, its Request item enabled.
    virtual void WithdrawAccess(std::uint8_t telescope) = 0;
};

}  // namespace observatory
