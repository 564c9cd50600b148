// The options file as the main window opens it: by its bare name in the current directory.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "FuzzInput.h"
#include "app/AppSettings.h"
#include "app/OptionsStore.h"

namespace {

// The current directory for the lifetime of the object. libFuzzer itself reads and writes its
// corpus by the names it was given, so the fuzzer's own directory comes back at once.
class InDirectory {
public:
    explicit InDirectory(const std::filesystem::path& directory) : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(directory);
    }
    ~InDirectory() { std::filesystem::current_path(previous_); }
    InDirectory(const InDirectory&) = delete;
    InDirectory& operator=(const InDirectory&) = delete;

private:
    std::filesystem::path previous_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const app::AppSettings settings = [] {
        app::AppSettings spectra;
        spectra.SetSpectraOverrides();
        return spectra;
    }();
    fuzz::ReadAsFile(data, size, settings.OptionsFileName, [](const std::string& path) {
        const InDirectory here(std::filesystem::path(path).parent_path());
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
