#include "classification/WidthDialog.h"

#include "foundation/NumberText.h"
#include "resources/MeasureResources.h"

namespace classification {

using namespace resources::width;
using foundation::RealToText;

WidthDialog::WidthDialog(platform::Window* parent, const WidthResult& result)
    : platform::Dialog(parent, "EQ_WDTH"), result_(result) {}

void WidthDialog::SetupDialog() {
    const WidthResult& r = result_;
    SetText(IdName, r.Name);
    SetText(IdLineWavelength, RealToText(r.LineWavelength, 8, 3));
    SetText(IdLineIntensity, RealToText(r.LineIntensity, 8, 4));
    SetText(IdLeftWavelength, RealToText(r.LeftWavelength, 7, 2));
    SetText(IdLeftIntensity, RealToText(r.LeftIntensity, 8, 4));
    SetText(IdRightWavelength, RealToText(r.RightWavelength, 7, 2));
    SetText(IdRightIntensity, RealToText(r.RightIntensity, 8, 4));
    SetText(IdWidth, RealToText(r.Width, 9, 4));
    SetText(IdUncertainty, r.Uncertainty ? "+/- " + RealToText(*r.Uncertainty, 4) : std::string());
}

}  // namespace classification
