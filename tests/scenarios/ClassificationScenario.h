/*
 * Gives scenario tests their common steps: a run without login, the classification window opened
 * by the main window's command, and the bundled atlas copied with its spectra. Files have to be
 * copied before the command that reads them.
 */
#pragma once

#include <fstream>
#include <stdexcept>
#include <string>

#include "app/SpectraMainWindow.h"
#include "classification/SpClassificationWindow.h"
#include "resources/CommandIds.h"
#include "scenarios/ExerciseScenario.h"

namespace scenarios {

class Classification : public ExerciseScenario {
protected:
    // The run up to the title, with login not required.
    app::SpectraMainWindow& StartFreeRun() {
        CopySpineData();
        WriteOptions([](app::ExerciseOptions& o) { o.LoginRequired = false; });
        return Start();
    }

    classification::SpClassificationWindow& OpenClassification(app::SpectraMainWindow& main) {
        host().Command(main, resources::CmClassifySpectra);
        auto* window = dynamic_cast<classification::SpClassificationWindow*>(main.Classification);
        // A gtest ASSERT cannot be used in a function that returns a value, so a missing window
        // ends the test by an exception.
        if (window == nullptr) throw std::runtime_error("no classification window");
        return *window;
    }

    // The bundled main-sequence atlas with the spectra it names.
    void CopyMainSequenceAtlas() {
        CopyBundled({"Atlas2.lst", "MAINSEQ.ATL"});
        std::ifstream atlas(BundledFile("MAINSEQ.ATL"));
        for (std::string line; std::getline(atlas, line);) {
            // The file name stands between the last two quotes of the line: an ending of 'A0V.SPC'
            // gives A0V.SPC, whatever comes before it.
            const std::size_t close = line.rfind('\'');
            const std::size_t open = line.rfind('\'', close - 1);
            CopyBundled({line.substr(open + 1, close - open - 1).c_str()});
        }
    }
};

}  // namespace scenarios
