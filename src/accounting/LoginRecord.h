#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "foundation/FixedText.h"

namespace accounting {

inline constexpr std::size_t NameLength = 40;
inline constexpr std::size_t TableNumberLength = 4;
inline constexpr std::size_t FileStemLength = 8;
inline constexpr int NameCount = 4;

// Name1 when the students confirmed that they entered nothing.
inline constexpr std::string_view NotLoggedInName = "*** Student Did Not Log In Properly ***";
// FileStem whenever no usable name was confirmed.
inline constexpr std::string_view NoLogStem = "NOLOG";
// The record of a run started without any login.
inline constexpr std::string_view DemonstrationName = "Demonstration";
inline constexpr std::string_view DemonstrationStem = "Demo";

// Who works at the computer: up to four student names, the laboratory table and the stem of the
// results file name. Every text is cut to its capacity as it comes in.
class LoginRecord {
public:
    const std::string& Name1() const { return Name(1); }
    const std::string& Name2() const { return Name(2); }
    const std::string& Name3() const { return Name(3); }
    const std::string& Name4() const { return Name(4); }
    // number is 1 .. NameCount.
    const std::string& Name(int number) const { return names_.at(Index(number)); }
    void SetName(int number, std::string_view text) { names_.at(Index(number)) = foundation::CutText(text, NameLength); }

    const std::string& TableNumber() const { return tableNumber_; }
    void SetTableNumber(std::string_view text) { tableNumber_ = foundation::CutText(text, TableNumberLength); }

    const std::string& FileStem() const { return fileStem_; }
    void SetFileStem(std::string_view text) { fileStem_ = foundation::CutText(text, FileStemLength); }

private:
    static std::size_t Index(int number) { return static_cast<std::size_t>(number - 1); }

    std::array<std::string, NameCount> names_;
    std::string tableNumber_;
    std::string fileStem_;
};

}  // namespace accounting
