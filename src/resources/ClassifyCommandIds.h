#pragma once

// Menu commands and push buttons of the classification window ("SPCL_MENU"). They share numbers
// with the main window's commands, so they live in a namespace of their own.
namespace resources::classify {

// Menu commands.
inline constexpr int CmTrace = 101;
inline constexpr int CmPhoto = 102;
inline constexpr int CmCombined = 103;
inline constexpr int CmProgramList = 105;
inline constexpr int CmNextOnList = 106;
inline constexpr int CmAtlas = 107;
inline constexpr int CmRecord = 108;
inline constexpr int CmReview = 109;
inline constexpr int CmSaveToFile = 110;
inline constexpr int CmPrint = 111;
inline constexpr int CmBack = 112;
inline constexpr int CmSavedSpectra = 113;
inline constexpr int CmLineTable = 114;
inline constexpr int CmEquivalentWidth = 115;
inline constexpr int CmPanFactor = 116;
inline constexpr int CmSpreadsheet = 117;
inline constexpr int CmOwnSpectrum = 118;
inline constexpr int CmExport = 121;  // "&Export..." of the results menu
inline constexpr int CmHelp = 199;

// Push buttons.
inline constexpr int BnUp = 101;
inline constexpr int BnDown = 102;
inline constexpr int BnDifference = 103;
inline constexpr int BnIn = 105;
inline constexpr int BnOut = 106;
inline constexpr int BnPanLeft = 107;
inline constexpr int BnPanRight = 108;
inline constexpr int BnReset = 109;

}  // namespace resources::classify
