#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/RandomGenerator.h"
#include "observatory/Projection.h"
#include "observatory/StarFieldList.h"
#include "observatory/StarImages.h"
#include "observatory/StarList.h"
#include "platform/Canvas.h"
#include "platform/Window.h"

namespace app {
struct AppSettings;
struct ExerciseOptions;
struct TelescopeParams;
}  // namespace app

namespace observatory {

class TelescopeControl;

enum class Direction : std::uint8_t { North = 0, South = 1, East = 2, West = 3 };

// The picture of the sky in the middle of the main window, through the finder (2.5 degrees high)
// or the instrument (ten times larger, with the slit). It keeps a field image three views wide and
// high, so that drift and small motions only shift the picture; the image is drawn anew only when
// the scale changes, a field is loaded, or the view would leave it. It also shows the dome from
// inside and the messages that stand in for the sky. The telescope control window drives it.
class SkyView : public platform::Window {
public:
    static constexpr const char* ClassName = "SkyWindow";

    // Loads the field list and, unless it failed, the start field, and puts the telescope on it.
    SkyView(platform::Window* parent, TelescopeControl& control, const app::AppSettings& settings,
            const app::ExerciseOptions& options, foundation::RandomGenerator& random);

    void SetupWindow() override;
    void Paint(platform::Canvas& dc) override;
    void OnDestroy() override;

    void LoadField(const std::string& fileName);
    // Loads the field nearest to the telescope unless it is in view; returns its distance, degrees.
    long double IdentifyField();
    void PointingChanged();
    void SetClassOffsets(std::int16_t finder, std::int16_t scope);
    void Redraw(bool force);
    // The sky turns by one field-image pixel.
    void Drift();
    // The telescope moves SlewStep screen pixels, in either view.
    void Step(Direction direction);
    // An empty `text` only fills the view.
    void ShowMessage(const platform::Brush& brush, const std::string& text);
    void ShowAccessing(const app::TelescopeParams& telescope);
    // The dome from inside with its slit open by `fraction` (0 closed, 1 open).
    void DrawDome(long double fraction);
    // The mean grey level, 0-255, in the slit of the instrument view; 0 in the finder view.
    int SlitBrightness();

    // Right ascension and declination at the view centre.
    long double CentreRA() const { return Proj.RA(CentreX - OffsetX); }
    long double CentreDec() const { return Proj.Dec(CentreY - OffsetY); }

    StarFieldList Fields;
    StarList Stars;
    std::string FieldName;
    std::uint8_t SlewStep = 1;
    long double Scale = 1.0L;
    Projection Proj;
    long double OffsetX = 0.0L;
    long double OffsetY = 0.0L;
    long double CentreX = 0.0L;
    long double CentreY = 0.0L;
    StarImages Images;
    bool Starting = false;
    std::unique_ptr<platform::Canvas> FieldImage;
    std::int16_t FinderClassOffset = 0;
    std::int16_t ScopeClassOffset = 0;
    long double LastScale = 0.0L;
    long double ImageOriginX = 0.0L;
    long double ImageOriginY = 0.0L;

private:
    void DrawFieldImage();
    void DrawReticle(platform::Canvas& dc) const;
    // The view rectangle the field image is copied to: from (1, 1), W - 4 x H - 4.
    void ShowImageArea(platform::Canvas& dc, int fromX, int fromY);
    // Milliseconds in which the sky turns by one field-image pixel.
    std::int32_t DriftInterval() const;

    TelescopeControl& Control;
    const app::AppSettings& Settings;
    const app::ExerciseOptions& Options;
    foundation::RandomGenerator& Random;
    const int W;
    const int H;
};

}  // namespace observatory
