#include "resources/MeasureResources.h"

#include "platform/MessageBox.h"
#include "resources/DialogControls.h"

namespace resources {

using namespace resources::width;

platform::DialogTemplate EquivalentWidthDialog() {
    platform::DialogTemplate d{"EQ_WDTH", "Equivalent Width of Spectral Line", 460, 250, {}};
    d.Controls.push_back(Label("Spectrum Name:", 16, 14, 130));
    d.Controls.push_back(Text(IdName, 150, 14, 200));
    d.Controls.push_back(Label("Line Center (Angstroms):", 16, 46, 190));
    d.Controls.push_back(Text(IdLineWavelength, 210, 46, 90, 20, platform::AlignRight));
    d.Controls.push_back(Label("Intensity:", 40, 68, 100));
    d.Controls.push_back(Text(IdLineIntensity, 210, 68, 90, 20, platform::AlignRight));
    d.Controls.push_back(Label("Left:", 16, 104, 60));
    d.Controls.push_back(Text(IdLeftWavelength, 96, 104, 90, 20, platform::AlignRight));
    d.Controls.push_back(Label("Intensity:", 16, 126, 80));
    d.Controls.push_back(Text(IdLeftIntensity, 96, 126, 90, 20, platform::AlignRight));
    d.Controls.push_back(Label("Right:", 240, 104, 60));
    d.Controls.push_back(Text(IdRightWavelength, 320, 104, 90, 20, platform::AlignRight));
    d.Controls.push_back(Label("Intensity:", 240, 126, 80));
    d.Controls.push_back(Text(IdRightIntensity, 320, 126, 90, 20, platform::AlignRight));
    d.Controls.push_back(Label("Equivalent Width (Angstroms):", 16, 164, 220));
    d.Controls.push_back(Text(IdWidth, 236, 164, 90, 20, platform::AlignRight));
    d.Controls.push_back(Text(IdUncertainty, 332, 164, 120));
    d.Controls.push_back(Button(platform::IdOk, "&Ok", 185, 206, 90, true));
    return d;
}

}  // namespace resources
