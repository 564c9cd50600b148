#include "app/SpectraMainWindow.h"

#include "resources/CommandIds.h"

namespace app {

using namespace resources;

SpectraMainWindow::SpectraMainWindow(AppSettings& settings, foundation::RandomGenerator& random)
    : ExerciseMainWindow(settings, random) {
    Settings.SetSpectraOverrides();
    Attr.MenuName = Settings.MenuName;
}

void SpectraMainWindow::StartExercise() {
    CheckList(Options->SpectraIndexList, "Cannot Access Spectral Standards List ");
    ExerciseMainWindow::StartExercise();
}

void SpectraMainWindow::OnCommand(int command) {
    switch (command) {
        case CmTakeSpectra:
        case CmClassifySpectra:
            // The observatory and the classification window open here once they exist.
            if (!LoggedIn) StartExercise();
            break;
        default: ExerciseMainWindow::OnCommand(command); break;
    }
}

}  // namespace app
