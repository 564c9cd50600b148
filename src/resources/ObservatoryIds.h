#pragma once

// Push buttons of the telescope control panel and the controls of the observatory's dialogs.
// They share numbers with the main window's commands, so they live in a namespace of their own.
namespace resources::observing {

// Telescope control panel.
inline constexpr int BnNorth = 101;
inline constexpr int BnSouth = 102;
inline constexpr int BnEast = 103;
inline constexpr int BnWest = 104;
inline constexpr int BnDome = 105;
inline constexpr int BnTracking = 106;
inline constexpr int BnSlewRate = 107;
inline constexpr int BnMonitor = 108;
inline constexpr int BnSetCoordinates = 109;

// "COORDIN": right ascension hours, minutes, seconds; declination degrees, minutes, seconds.
inline constexpr int IdRAHours = 101;
inline constexpr int IdRAMinutes = 102;
inline constexpr int IdRASeconds = 103;
inline constexpr int IdDecDegrees = 104;
inline constexpr int IdDecMinutes = 105;
inline constexpr int IdDecSeconds = 106;

// "FIELD_SELECT".
inline constexpr int IdFieldList = 101;

}  // namespace resources::observing
