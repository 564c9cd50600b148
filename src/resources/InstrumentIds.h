#pragma once

// The instrument panel's button and the commands of the instrument windows' menus.
namespace resources::instrument {

// The instrument panel.
inline constexpr int BnTakeReading = 110;

// "INST_MENU", the generic instrument window.
inline constexpr int CmInstrumentReturn = 299;

// "SPECT_MENU", the spectrometer window.
inline constexpr int CmStopCount = 201;
inline constexpr int CmStartCount = 202;
inline constexpr int CmSave = 203;
inline constexpr int CmExportReading = 205;  // "&Export...", usable when "S&Ave" is
inline constexpr int CmSpectrometerReturn = 209;

}  // namespace resources::instrument
