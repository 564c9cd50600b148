#include "platform/IndicatorLamp.h"

#include "platform/Canvas.h"
#include "platform/Window.h"

namespace platform {

IndicatorLamp::IndicatorLamp(Window& window, Point centre)
    : window_(window),
      bounds_{centre.X - Radius, centre.Y - Radius, centre.X + Radius, centre.Y + Radius} {}

void IndicatorLamp::Switch(bool on) {
    on_ = on;
    Draw(window_.OwnCanvas());
}

void IndicatorLamp::Draw(Canvas& canvas) const {
    const Pen pen = canvas.SelectPen(Pen{PenStyle::Solid, 1, on_ ? OnColour : Black});
    const Brush brush = canvas.SelectBrush(on_ ? Brush{false, OnColour} : WhiteBrush);
    canvas.Ellipse(bounds_.Left, bounds_.Top, bounds_.Right, bounds_.Bottom);
    canvas.SelectPen(pen);
    canvas.SelectBrush(brush);
}

}  // namespace platform
