#pragma once

#include "platform/Geometry.h"

namespace platform {

class Canvas;
class Window;

// A small round lamp at a point of a window: white with a black outline when off, all red when
// on. It is created off and draws nothing until asked.
class IndicatorLamp {
public:
    static constexpr int Radius = 5;
    static constexpr Color OnColour = Rgb(255, 0, 0);

    IndicatorLamp(Window& window, Point centre);

    bool On() const { return on_; }
    const Rect& Bounds() const { return bounds_; }

    // Sets the state and shows it at once on the window's own canvas.
    void Switch(bool on);
    // Sets the state only; the next Draw shows it.
    void Set(bool on) { on_ = on; }
    // Draws the lamp as it stands, as painting does.
    void Draw(Canvas& canvas) const;

private:
    Window& window_;
    Rect bounds_;
    bool on_ = false;
};

}  // namespace platform
