#pragma once

#include "classification/EquivalentWidth.h"
#include "platform/Dialog.h"

namespace classification {

// "Equivalent Width of Spectral Line": the result of a measurement, all in static texts.
class WidthDialog : public platform::Dialog {
public:
    WidthDialog(platform::Window* parent, const WidthResult& result);

    void SetupDialog() override;

private:
    const WidthResult& result_;
};

}  // namespace classification
