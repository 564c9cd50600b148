#pragma once

#include <vector>

#include "platform/Resources.h"

namespace resources {

// The dialogs of the results commands: recording, reviewing and the printing box.
std::vector<platform::DialogTemplate> ResultsDialogs();

// Controls of "SP_CLASS".
inline constexpr int RecordObjectField = 101;
inline constexpr int RecordTypeField = 102;
inline constexpr int RecordRemarksField = 103;
inline constexpr int RecordMagnitudeField = 104;
// Controls of "CLASS_REVIEW".
inline constexpr int ReviewList = 101;
inline constexpr int ReviewEditButton = 6;
inline constexpr int ReviewDeleteButton = 7;
// The button of "ABORTDIALOG".
inline constexpr int AbortCancelButton = 100;

}  // namespace resources
