#pragma once

// Menu command numbers of the main window's menus.
namespace resources {

inline constexpr int CmLogIn = 101;
inline constexpr int CmRun = 102;
inline constexpr int CmField = 103;
inline constexpr int CmAccess04 = 104;
inline constexpr int CmAccess10 = 105;
inline constexpr int CmAccess40 = 106;
inline constexpr int CmRequest10 = 108;
inline constexpr int CmRequest40 = 109;
inline constexpr int CmTakeSpectra = 111;
inline constexpr int CmClassifySpectra = 112;
inline constexpr int CmQuit = 120;
inline constexpr int CmOnHelp = 121;
inline constexpr int CmAbout = 122;
inline constexpr int CmUserHelp = 123;
inline constexpr int CmHelpTopics = 199;

}  // namespace resources
