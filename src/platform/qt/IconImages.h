#pragma once

#include <QImage>

#include "platform/Resources.h"

namespace platform::qt {

// An icon resource as a Qt image, transparent where the icon is.
QImage ToQImage(const IconImage& icon);

}  // namespace platform::qt
