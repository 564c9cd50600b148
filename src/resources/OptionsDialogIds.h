#pragma once

// Control numbers of the instructor's options dialogs.
namespace resources {

// "STARTUP": numbers, switches and the password.
inline constexpr int IdUtOffset = 311;
inline constexpr int IdBaseMagnitude = 318;
inline constexpr int IdSkyMagnitude = 319;
inline constexpr int IdBasePhotonCount = 321;
inline constexpr int IdTimerWait = 324;
inline constexpr int IdWavelengthStart = 322;
inline constexpr int IdWavelengthEnd = 323;
inline constexpr int IdTableNumber = 316;
inline constexpr int IdNewPassword = 399;
// The seven switches, bit 0 to bit 6 of the check-box group.
inline constexpr int IdLoginRequired = 350;
inline constexpr int IdDifferenceOption = 351;
inline constexpr int IdLineTableOption = 352;
inline constexpr int IdSmallHelpFont = 353;
inline constexpr int IdRestrictTelescopeAccess = 354;
inline constexpr int IdRestrictFileAccess = 355;
inline constexpr int IdShowMagnitudes = 356;
inline constexpr int IdFilesButton = 18;
inline constexpr int IdScopesButton = 19;

// "STARTUP2": the file names.
inline constexpr int IdDataDirectory = 301;
inline constexpr int IdLogoBitmap256 = 302;
inline constexpr int IdLogoBitmap16 = 303;
inline constexpr int IdTitleBitmap256 = 304;
inline constexpr int IdTitleBitmap16 = 305;
inline constexpr int IdStarFieldsList = 306;
inline constexpr int IdSpectraIndexList = 307;
inline constexpr int IdAtlasFilesList = 308;
inline constexpr int IdUnknownsList = 309;
inline constexpr int IdSpectralLineList = 310;
inline constexpr int IdMainHelpList = 313;
inline constexpr int IdClassifyHelpList = 314;
inline constexpr int IdUserHelpFile = 315;
inline constexpr int IdReminderFile = 317;
inline constexpr int IdSpreadsheetProgram = 325;
inline constexpr int IdLogFile = 326;

// "Scope_Params": telescope t (0 for the 0.4 m, 1 and 2 for the 1 m and 4 m) has the fields
// 100 (t + 1) + n, n as below.
inline constexpr int ScopeName = 1;
inline constexpr int ScopeSite = 2;
inline constexpr int ScopeAvailability = 3;
inline constexpr int ScopeReapplyWait = 4;
inline constexpr int ScopeMinAlloc = 5;
inline constexpr int ScopeMaxAlloc = 6;
inline constexpr int ScopeScopeFactor = 7;
inline constexpr int ScopeFinderFactor = 8;
constexpr int ScopeField(int telescope, int field) { return 100 * (telescope + 1) + field; }

// "PW_Dialog" and "PWConf_Dialog": the one entry field.
inline constexpr int IdPasswordEntry = 101;

}  // namespace resources
