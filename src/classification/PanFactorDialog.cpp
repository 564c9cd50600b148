#include "classification/PanFactorDialog.h"

#include <string>

#include "foundation/NumberText.h"
#include "platform/MessageBox.h"

namespace classification {

PanFactorDialog::PanFactorDialog(platform::Window* parent, long double& panFactor)
    : platform::Dialog(parent, "PANFCTR_DLG"), panFactor_(panFactor) {}

void PanFactorDialog::SetupDialog() {
    SetField(PanFactorField, foundation::RealToText(panFactor_, PanFactorLength, 2), PanFactorLength);
}

void PanFactorDialog::OnCommand(int id) {
    if (id == platform::IdOk) {
        const std::string text = Field(PanFactorField, PanFactorLength);
        const long double n = foundation::TextToReal(text);
        // TextToReal gives 0.0 for a text it cannot read, which the range refuses as well.
        Finished = foundation::IsRealText(text) && n > 0.0L && n <= 1.0L;
        if (Finished) {
            panFactor_ = n;
        } else {
            platform::Beep();
        }
        EndDialog(platform::IdOk);
        return;
    }
    if (id == platform::IdCancel) Finished = true;
    platform::Dialog::OnCommand(id);
}

void RunPanFactorDialog(platform::Window* parent, long double& panFactor) {
    bool finished = false;
    while (!finished) {
        PanFactorDialog dialog(parent, panFactor);
        dialog.Execute();
        finished = dialog.Finished;
    }
}

}  // namespace classification
