#pragma once

// Menu commands of a help window ("HELP_MENU") and the controls of the help dialogs.
namespace resources::help {

inline constexpr int CmFind = 901;
inline constexpr int CmTopics = 100;
inline constexpr int CmClose = 902;

// "HELP_LIST" and "HELP_SEARCH".
inline constexpr int IdTopicList = 101;
inline constexpr int IdSearch = 4;
inline constexpr int IdSearchText = 101;
inline constexpr int IdFindNext = 4;

}  // namespace resources::help
