#include "platform/IndicatorLamp.h"

#include <gtest/gtest.h>

#include "platform/Window.h"
#include "platform/scripted/ScriptedHost.h"

namespace {

using namespace platform;

TEST(IndicatorLamp, IsAWhiteRingedCircleWhenOffAndAllRedWhenOn) {
    scripted::ScriptedHost host;
    Window window(nullptr, "lamp");
    window.Attr.Client = Rect::FromSize(0, 0, 40, 40);
    window.Attr.Background = LightGray;
    window.Create();
    IndicatorLamp lamp(window, Point{20, 20});
    EXPECT_FALSE(lamp.On());
    EXPECT_EQ(lamp.Bounds(), (Rect{15, 15, 25, 25}));
    Canvas& canvas = window.OwnCanvas();
    canvas.FillRect(Rect{0, 0, 40, 40}, LightGrayBrush);
    EXPECT_EQ(canvas.GetPixel(20, 20), LightGray) << "nothing is drawn until asked";

    lamp.Switch(false);
    EXPECT_EQ(canvas.GetPixel(20, 20), White);
    EXPECT_EQ(canvas.GetPixel(15, 20), Black) << "the outline";
    EXPECT_EQ(canvas.GetPixel(14, 20), LightGray);
    EXPECT_EQ(canvas.GetPixel(15, 15), LightGray) << "a circle, not a square";

    lamp.Switch(true);
    EXPECT_TRUE(lamp.On());
    EXPECT_EQ(canvas.GetPixel(20, 20), Rgb(255, 0, 0));
    EXPECT_EQ(canvas.GetPixel(15, 20), Rgb(255, 0, 0)) << "outline and fill";

    auto other = host.CreateMemoryCanvas(40, 40);
    lamp.Draw(*other);
    EXPECT_EQ(other->GetPixel(20, 20), Rgb(255, 0, 0)) << "painting draws the state as it stands";
    EXPECT_EQ(canvas.GetPixel(24, 20), Rgb(255, 0, 0));
}

}  // namespace
