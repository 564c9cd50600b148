#pragma once

#include "platform/Resources.h"

// The observatory's dialog templates: "COORDIN" and "FIELD_SELECT".
namespace resources {

platform::DialogTemplate CoordinatesDialog();
platform::DialogTemplate FieldSelectDialog();

}  // namespace resources
