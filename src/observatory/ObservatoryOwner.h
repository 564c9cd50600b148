#pragma once

namespace observatory {

// What the observatory's windows need of the main window that holds them.
class ObservatoryOwner {
public:
    virtual ~ObservatoryOwner() = default;
    // "&Field..." and the "&Telescope" pop-up: grayed while the telescope moves.
    virtual void EnableObservingMenus(bool enabled) = 0;
};

}  // namespace observatory
