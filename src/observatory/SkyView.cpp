#include "observatory/SkyView.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "foundation/FileNames.h"
#include "options/AppSettings.h"
#include "options/ExerciseOptions.h"
#include "foundation/FixedText.h"
#include "foundation/MathHelpers.h"
#include "foundation/NumberText.h"
#include "foundation/TextCase.h"
#include "observatory/TelescopeControl.h"
#include "platform/Host.h"
#include "platform/MessageBox.h"

namespace observatory {

namespace {

constexpr platform::Brush DomeBrush{false, platform::Rgb(136, 0, 0)};
constexpr platform::Pen DomePen{platform::PenStyle::Solid, 2, platform::Rgb(136, 136, 0)};
constexpr platform::Pen ReticlePen{platform::PenStyle::Solid, 1, platform::Rgb(255, 0, 0)};
// Every field is this high on the sky, whatever the spread of its stars.
constexpr long double FieldHeight = 2.5L;
constexpr std::size_t PathLength = 92;
constexpr long double MsPerHour = 3600000.0L;
// The finder's reticle is a square of twice this; the slit is this wide and high around the centre.
constexpr int ReticleHalf = 16;
constexpr int SlitHalfWidth = 2;
constexpr int SlitHalfHeight = 10;

int Round(long double x) { return static_cast<int>(std::lrint(x)); }

}  // namespace

SkyView::SkyView(platform::Window* parent, TelescopeControl& control, const app::AppSettings& settings,
                 const app::ExerciseOptions& options, foundation::RandomGenerator& random)
    : platform::Window(parent, ""),
      Control(control),
      Settings(settings),
      Options(options),
      Random(random),
      W(settings.SkyViewRect.Width()),
      H(settings.SkyViewRect.Height()) {
    Attr.Style = platform::StyleChild | platform::StyleBorder;
    Attr.Client = settings.SkyViewRect;
    Attr.ClassName = ClassName;
    SetAccessibleName("Sky view");
    // The frame and the strip the picture leaves at the right and bottom edges stay black.
    Attr.Background = platform::Black;
    Control.Sky = this;
    CentreX = 3.0L * W / 2.0L;
    CentreY = 3.0L * H / 2.0L;
    // Until a field loads, a field of the usual size around 0 h, 0 degrees.
    Proj = Projection{0.0L, FieldHeight / 15.0L, 0.0L, FieldHeight, static_cast<std::int16_t>(W),
                      static_cast<std::int16_t>(H), static_cast<std::int16_t>(W), static_cast<std::int16_t>(H)};
    Control.DriftIntervalMs = DriftInterval();

    Fields.LoadFieldList(foundation::CutText(Options.DataDirectory + Options.StarFieldsList, PathLength));
    if (!Fields.Loaded) return;
    const StarField* start = nullptr;
    Fields.ResetCursor();
    while (const StarField* field = Fields.Next()) {
        if (start == nullptr) start = field;
        if (field->IsStartField) {
            start = field;
            break;
        }
    }
    if (start != nullptr) {
        Control.RA = start->RA;
        Control.Dec = start->Dec;
        Control.CoordRA = start->RA * 2.0L * std::numbers::pi_v<long double> / 24.0L;
        Control.CoordDec = foundation::DegToRad(start->Dec);
    }
    FieldName = " ";
    SlewStep = 1;
    Starting = true;
    IdentifyField();
    LastScale = 0.0L;
}

void SkyView::SetupWindow() {
    FieldImage = platform::CurrentHost().CreateMemoryCanvas(3 * W, 3 * H);
    FieldImage->SelectPen(DomePen);
}

void SkyView::OnDestroy() {
    Stars.DiscardStars();
    Fields.DiscardFields();
    Control.Sky = nullptr;
}

long double SkyView::IdentifyField() {
    const StarField* field = Fields.NearestField(Control.RA, Control.Dec);
    const std::string name = field != nullptr ? field->FileName : FieldName;
    if (!foundation::EqualsIgnoringCase(name, FieldName)) LoadField(name);
    return Fields.NearestDistance;
}

std::int32_t SkyView::DriftInterval() const {
    const long double ms = nearbyintl(Proj.RASpan / W * MsPerHour);
    // Near a pole the sky hardly turns: the longest interval a timer takes.
    return static_cast<std::int32_t>(std::clamp<long double>(ms, 1.0L, std::numeric_limits<std::int32_t>::max()));
}

void SkyView::LoadField(const std::string& fileName) {
    CentreX = 3.0L * W / 2.0L;
    CentreY = 3.0L * H / 2.0L;
    OffsetX = OffsetY = 0.0L;
    Scale = 1.0L;
    FieldName = foundation::CutText(fileName, FieldFileNameLength);
    const std::string path = foundation::CutText(Options.DataDirectory + fileName, PathLength);
    Images.Build(0, false);
    Stars.LoadStars(path, Random);
    if (!Stars.Loaded) {
        platform::MessageBox("Cannot Access File \r\n" + foundation::ResolveFileName(path) + "\r\nIOResult = " +
                                 foundation::IoResultText(Stars.IOResult),
                             "Star Field Error", platform::MbOk | platform::MbIconExclamation);
        // The offsets were reset above: keep the telescope where it points, on the old projection.
        PointingChanged();
        return;
    }
    if (Stars.IsEmpty()) {
        // Nothing to take the field's extent from: the sky stays empty where it was.
        platform::MessageBox("The star file " + foundation::ResolveFileName(path) +
                                 " holds no stars.\r\n\r\nThe sky of this field stays empty.",
                             "Star Field Error", platform::MbOk | platform::MbIconExclamation);
        PointingChanged();
        return;
    }
    const long double midDec = (Stars.MaxDec - Stars.MinDec) / 2.0L + Stars.MinDec;
    Proj.DecSpan = FieldHeight;
    Proj.Dec0 = midDec - Proj.DecSpan / 2.0L;
    Proj.RASpan = (Proj.DecSpan / 15.0L) / cosl(foundation::DegToRad(midDec));
    Proj.RA0 = (Stars.MaxRA - Stars.MinRA) / 2.0L + Stars.MinRA - Proj.RASpan / 2.0L;
    PointingChanged();
    Control.DriftIntervalMs = DriftInterval();
    // The positions do not change, so each star keeps its place in the list.
    Stars.ResetCursor();
    while (StarRecord* star = Stars.Next()) {
        star->ScreenX = Proj.X(star->RA);
        star->ScreenY = Proj.Y(star->Dec);
        star->MagClass = Images.MagClass(star->VMag);
    }
    LastScale = 0.0L;
}

void SkyView::PointingChanged() {
    OffsetX = CentreX - Proj.X(Control.RA);
    OffsetY = CentreY - Proj.Y(Control.Dec);
}

void SkyView::SetClassOffsets(std::int16_t finder, std::int16_t scope) {
    FinderClassOffset = finder;
    ScopeClassOffset = scope;
}

void SkyView::Redraw(bool force) {
    if (force) LastScale = 0.0L;
    Paint(OwnCanvas());
}

void SkyView::Drift() {
    OffsetX += 1.0L;
    Paint(OwnCanvas());
    Control.ShowRA(CentreRA());
}

void SkyView::Step(Direction direction) {
    const long double step = SlewStep / Scale;
    switch (direction) {
        case Direction::North: OffsetY += step; break;
        case Direction::South: OffsetY -= step; break;
        case Direction::East: OffsetX += step; break;
        case Direction::West: OffsetX -= step; break;
    }
    Paint(OwnCanvas());
    if (direction == Direction::North || direction == Direction::South) {
        Control.ShowDec(CentreDec());
    } else {
        Control.ShowRA(CentreRA());
    }
}

void SkyView::ShowMessage(const platform::Brush& brush, const std::string& text) {
    platform::Canvas& dc = OwnCanvas();
    dc.FillRect(platform::Rect{1, 1, W - 3, H - 3}, brush);
    if (text.empty()) return;
    const bool black = brush.Colour == platform::Black;
    const platform::Font font = dc.SelectFont(platform::Font::System);
    const platform::BackgroundMode mode = dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
    const platform::Color colour = dc.SetTextColor(black ? platform::White : platform::Black);
    dc.TextOut(10, 10, text);
    dc.SelectFont(font);
    dc.SetBackgroundMode(mode);
    dc.SetTextColor(colour);
}

void SkyView::ShowAccessing(const app::TelescopeParams& telescope) {
    platform::Canvas& dc = OwnCanvas();
    dc.FillRect(platform::Rect{0, 0, W - 3, H - 3}, platform::WhiteBrush);
    const platform::Font font = dc.SelectFont(platform::Font::System);
    const platform::BackgroundMode mode = dc.SetBackgroundMode(platform::BackgroundMode::Opaque);
    const platform::Color colour = dc.SetTextColor(platform::Black);
    const platform::Color background = dc.SetBackgroundColor(platform::White);
    dc.TextOut(3, 10, "Accessing");
    dc.TextOut(3, 30, telescope.Site);
    dc.TextOut(3, 50, telescope.Name);
    dc.SelectFont(font);
    dc.SetBackgroundMode(mode);
    dc.SetTextColor(colour);
    dc.SetBackgroundColor(background);
}

void SkyView::ShowImageArea(platform::Canvas& dc, int fromX, int fromY) {
    dc.CopyFrom(*FieldImage, platform::Rect::FromSize(fromX, fromY, W - 4, H - 4), 1, 1);
}

void SkyView::DrawDome(long double fraction) {
    const long double f = std::clamp(fraction, 0.0L, 1.0L);
    const int c = W / 2;
    const int s = Round(c * f);
    platform::Canvas& dc = OwnCanvas();
    platform::Canvas& image = *FieldImage;
    // The frame drawn last time goes up first: each frame shows one tick late but without flicker.
    const bool moving = f > 0.0L && f < 1.0L;
    if (moving) ShowImageArea(dc, 1, 1);
    image.FillRect(platform::Rect{1, 1, W - 3, H - 3}, DomeBrush);
    const int b = c - s > 50 ? H - 50 : H - (c - s);
    for (const int x : {c - s - 20, c - s, c + s + 1, c + s + 21}) {
        image.MoveTo(x, 1);
        image.LineTo(x, b);
    }
    image.MoveTo(1, b);
    image.LineTo(W - 3, b);
    if (f > 0.0L) image.FillRect(platform::Rect{c - s + 1, 1, c + s, b - 1}, platform::BlackBrush);
    if (!moving) ShowImageArea(dc, 1, 1);
}

void SkyView::DrawFieldImage() {
    platform::Canvas& image = *FieldImage;
    image.FillRect(platform::Rect{0, 0, 3 * W, 3 * H}, platform::BlackBrush);
    const bool finder = Control.FinderView;
    Stars.ResetCursor();
    while (const StarRecord* star = Stars.Next()) {
        if (star->Hidden != 0) continue;
        int k = star->MagClass - (finder ? FinderClassOffset : ScopeClassOffset);
        if (!finder) k = std::min(k, int{StarImages::FaintestClass});
        k = std::max(k, 0);
        if (k > StarImages::FaintestClass) continue;
        const int x = Round((star->ScreenX - CentreX + OffsetX) * Scale + CentreX);
        const int y = Round((star->ScreenY - CentreY + OffsetY) * Scale + CentreY);
        Images.Draw(image, k, x, y);
    }
}

void SkyView::DrawReticle(platform::Canvas& dc) const {
    const int cx = Round(W / 2.0L);
    const int cy = Round(H / 2.0L);
    const platform::Pen pen = dc.SelectPen(ReticlePen);
    const platform::Brush brush = dc.SelectBrush(platform::HollowBrush);
    if (Control.FinderView) {
        dc.Rectangle(cx - ReticleHalf, cy - ReticleHalf, cx + ReticleHalf, cy + ReticleHalf);
    } else {
        for (const int x : {cx - SlitHalfWidth, cx + SlitHalfWidth}) {
            dc.MoveTo(x, cy - SlitHalfHeight);
            dc.LineTo(x, cy + SlitHalfHeight);
        }
    }
    dc.SelectPen(pen);
    dc.SelectBrush(brush);
}

void SkyView::Paint(platform::Canvas& dc) {
    if (Starting) {
        // The first paint starts the first telescope access.
        Starting = false;
        Control.SelectTelescope(0);
        return;
    }
    // The frame: the access screen paints over its top and left edges.
    const platform::Pen pen = dc.SelectPen(platform::Pen{});
    const platform::Brush brush = dc.SelectBrush(platform::HollowBrush);
    dc.Rectangle(0, 0, W, H);
    dc.SelectPen(pen);
    dc.SelectBrush(brush);
    if (Control.DomeState == Dome::Closed) {
        DrawDome(0.0L);
        Control.RepaintPanel();
        if (Control.Tracking) Control.EnableButton(resources::observing::BnTracking, true);
        return;
    }
    if (Control.Motion == MotionState::Slewing) {
        ShowMessage(platform::BlackBrush, "Telescope is Slewing");
        return;
    }
    Scale = Control.FinderView ? 1.0L : static_cast<long double>(Settings.InstrumentZoom);
    bool redraw = Scale != LastScale;
    if (!redraw) {
        const int originX = Round(ImageOriginX - Scale * OffsetX);
        const int originY = Round(ImageOriginY - Scale * OffsetY);
        redraw = !(originX > 0 && originX < 2 * W && originY > 0 && originY < 2 * H);
        ShowImageArea(dc, originX, originY);
        if (redraw) {
            const platform::Font font = dc.SelectFont(platform::Font::System);
            dc.TextOut(10, 10, " Slew Reset ");
            dc.SelectFont(font);
        }
    }
    if (redraw) {
        LastScale = Scale;
        ImageOriginX = Scale * OffsetX + CentreX - W / 2.0L;
        ImageOriginY = Scale * OffsetY + CentreY - H / 2.0L;
        DrawFieldImage();
        ShowImageArea(dc, Round(CentreX - W / 2.0L), Round(CentreY - H / 2.0L));
    }
    DrawReticle(dc);
}

int SkyView::SlitBrightness() {
    if (Scale != static_cast<long double>(Settings.InstrumentZoom)) return 0;
    const int cx = Round(W / 2.0L);
    const int cy = Round(H / 2.0L);
    const platform::Canvas& dc = OwnCanvas();
    int sum = 0;
    for (int x = cx - 1; x <= cx + 1; ++x) {
        for (int y = cy - 3; y <= cy + 3; ++y) {
            const platform::Color c = dc.GetPixel(x, y);
            sum += c.Red + c.Green + c.Blue;
        }
    }
    return Round(sum / 63.0L);
}

}  // namespace observatory
