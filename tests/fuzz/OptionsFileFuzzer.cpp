// The options file as the main window opens it: by its bare name in the current directory.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "FuzzInput.h"
#include "options/AppSettings.h"
#include "options/OptionsStore.h"
#include "support/WorkingDirectory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const app::AppSettings settings = [] {
        app::AppSettings spectra;
        spectra.SetSpectraOverrides();
        return spectra;
    }();
    fuzz::ReadAsFile(data, size, settings.OptionsFileName, [](const std::string& path) {
        // Only for this read: libFuzzer reads and writes its corpus by the names it was given.
        const test_support::WorkingDirectory here(std::filesystem::path(path).parent_path());
        app::OptionsStore store(settings.VersionText, settings.OptionsFileName);
        if (!store.Load()) return;
        const app::ExerciseOptions& options = store.Options();
        fuzz::Require(options.DataDirectory.size() < app::PathSize, "a stored path keeps its size");
        fuzz::Require(options.StarFieldsList.size() < app::FileNameSize, "a stored name keeps its size");
        // What is read back is what would be written again.
        app::ExerciseOptions again;
        again.Deserialize(options.Serialize());
        fuzz::Require(again.Serialize() == options.Serialize(), "the record reads back as written");
    });
    return 0;
}
