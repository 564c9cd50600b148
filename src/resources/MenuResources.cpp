#include <algorithm>

#include "platform/Resources.h"
#include "resources/ClassifyCommandIds.h"
#include "resources/CommandIds.h"
#include "resources/HelpResources.h"
#include "resources/InstrumentIds.h"

namespace platform {

namespace {

using namespace resources;

MenuItem Item(std::string text, int command, bool grayed = false, bool checked = false) {
    MenuItem m;
    m.Text = std::move(text);
    m.Command = command;
    m.Grayed = grayed;
    m.Checked = checked;
    return m;
}

MenuItem Popup(std::string text, std::vector<MenuItem> children, bool grayed = false) {
    MenuItem m;
    m.Text = std::move(text);
    m.Children = std::move(children);
    m.Grayed = grayed;
    return m;
}

MenuItem Separator() {
    MenuItem m;
    m.Separator = true;
    return m;
}

MenuItem TelescopeMenu() {
    return Popup("&Telescope",
                 {Popup("&Request Time", {Item("Request 1.0 Meter Telescope", CmRequest10),
                                          Item("Request 4.0 Meter Telescope", CmRequest40)}),
                  Separator(), Item("Access 0.4 Meter", CmAccess04, false, true),
                  Item("Access 1.0 Meter", CmAccess10), Item("Access 4.0 Meter", CmAccess40)},
                 true);
}

MenuItem HelpMenu() {
    MenuItem help = Popup("&Help", {Item("On &Help", CmOnHelp), Separator(), Item("&Topics...", CmHelpTopics),
                                    Separator(), Item("&User", CmUserHelp), Separator(),
                                    Item("&About this Exercise", CmAbout)});
    help.RightJustify = true;
    return help;
}

// The exercise menu and the generic one differ only in their "&Run" entry.
MenuTemplate MainMenu(std::string name, MenuItem run) {
    return MenuTemplate{std::move(name),
                        {Item("&Log In...", CmLogIn), std::move(run), Item("&Field...", CmField, true),
                         TelescopeMenu(), Item("&Quit", CmQuit), HelpMenu()}};
}

// The classification window's menu: what to load, how to show it, measuring, the results, and
// "&Back" and "&Help" as entries of the bar itself.
MenuTemplate ClassifyMenu() {
    namespace cls = resources::classify;
    MenuItem unknown = Popup("Unknown &Spectrum", {Item("Program &List", cls::CmProgramList),
                                                   Item("&Next on List", cls::CmNextOnList, true),
                                                   Item("&Saved Spectra (*.CSP)", cls::CmSavedSpectra),
                                                   Item("&Own Spectrum (FITS, Text)...", cls::CmOwnSpectrum)});
    MenuItem load = Popup("&Load", {std::move(unknown), Item("&Atlas of Standard Spectra", cls::CmAtlas),
                                    Item("Spectral Line &Table", cls::CmLineTable)});
    MenuItem display = Popup("&Display", {Item("Intensity &Trace ", cls::CmTrace, false, true),
                                          Item("Grayscale \"&Photo\"", cls::CmPhoto),
                                          Item("&Comb. (Photo && Trace)", cls::CmCombined), Separator(),
                                          Item("&Pan Factor...", cls::CmPanFactor)});
    MenuItem measure = Popup("&Measure", {Item("Line &Equivalent Width", cls::CmEquivalentWidth)});
    MenuItem results = Popup("&Results", {Item("&Record", cls::CmRecord), Item("Re&View", cls::CmReview),
                                          Item("&Save to File", cls::CmSaveToFile), Item("&Print", cls::CmPrint),
                                          Item("&Export...", cls::CmExport),
                                          Item("Sp&Readsheet", cls::CmSpreadsheet, true)});
    MenuItem help = Item("&Help", cls::CmHelp);
    help.RightJustify = true;
    return MenuTemplate{"SPCL_MENU", {std::move(load), std::move(display), std::move(measure), std::move(results),
                                      Item("&Back", cls::CmBack), std::move(help)}};
}

}  // namespace

const std::vector<MenuTemplate>& AllMenuResources() {
    static const std::vector<MenuTemplate> menus = {
        MainMenu("MAIN_MENU",
                 Popup("&Run", {Item("&Take Spectra", CmTakeSpectra), Item("&Classify Spectra", CmClassifySpectra)},
                       true)),
        MainMenu("DEFLT_MENU", Item("&Run", CmRun, true)),
        ClassifyMenu(),
        HelpWindowMenu(),
        MenuTemplate{"INST_MENU", {Item("&Return", instrument::CmInstrumentReturn)}},
        MenuTemplate{"SPECT_MENU",
                     {Item("Start/Resume &Count", instrument::CmStartCount),
                      Item("&Stop Count", instrument::CmStopCount, true), Item("S&Ave", instrument::CmSave, true),
                      Item("&Export...", instrument::CmExportReading, true),
                      Item("&Return", instrument::CmSpectrometerReturn)}},
    };
    return menus;
}

const MenuTemplate& MenuResource(std::string_view name) {
    const auto& menus = AllMenuResources();
    auto it = std::find_if(menus.begin(), menus.end(), [name](const MenuTemplate& m) { return m.Name == name; });
    if (it == menus.end()) throw ResourceError("no menu resource \"" + std::string(name) + "\"");
    return *it;
}

}  // namespace platform
