#pragma once

#include "platform/Resources.h"

// The dialog templates of the results commands: "SP_CLASS" (recording), "CLASS_REVIEW" and the
// printing box "ABORTDIALOG".
namespace resources {

platform::DialogTemplate RecordDialogTemplate();
platform::DialogTemplate ReviewDialogTemplate();
platform::DialogTemplate AbortDialogTemplate();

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
