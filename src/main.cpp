#include <QApplication>
#include <QDir>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "options/AppSettings.h"
#include "app/ExerciseDirectory.h"
#include "app/RoomConfiguration.h"
#include "app/SpectraApplication.h"
#include "app/StartArguments.h"
#include "platform/Host.h"
#include "platform/MessageBox.h"
#include "platform/qt/QtHost.h"

namespace {

// Where an installed program finds the data it ships with: share/orve-spectra/data beside bin/.
std::filesystem::path BundledData() {
    const QString dir = QDir(QCoreApplication::applicationDirPath()).filePath("../share/orve-spectra/data");
    return std::filesystem::path(QDir::cleanPath(dir).toStdString());
}

}  // namespace

int main(int argc, char* argv[]) {
    const app::StartArguments start = app::ParseStartArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (!start.Error.empty()) {
        std::cerr << "orve-spectra: " << start.Error << "\nTry 'orve-spectra --help'.\n";
        return platform::ExitBadCommandLine;
    }
    if (start.ShowHelp) {
        std::cout << app::StartUsage("orve-spectra");
        return 0;
    }
    if (start.ShowVersion) {
        app::AppSettings settings;
        settings.SetGenericDefaults();
        settings.SetSpectraOverrides();
        std::cout << "orve-spectra " << settings.VersionText << "\n";
        return 0;
    }

    QApplication qtApplication(argc, argv);
    platform::qt::QtHost host;
    std::error_code ec;
    app::ExerciseDirectoryChoice place = app::ChooseExerciseDirectory(
        start.ExerciseDirectory, std::filesystem::current_path(ec), BundledData(),
        app::UserExerciseDirectory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")),
        app::ReadRoomConfiguration(std::getenv("XDG_CONFIG_DIRS"), std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")));
    if (place.Error.empty()) {
        std::filesystem::current_path(place.Directory, ec);
        if (ec) place.Error = "The exercise directory " + place.Directory.string() + " cannot be entered: " + ec.message() + ".";
    }
    if (!place.Error.empty()) {
        std::cerr << "orve-spectra: " << place.Error << "\n";
        host.ShowMessageBox(place.Error, "Exercise Directory", platform::MbOk | platform::MbIconStop);
        return platform::ExitUnusableDirectory;
    }
    app::SpectraApplication application(host);
    return application.Run();
}
