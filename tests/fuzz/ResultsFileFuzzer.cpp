// The student's results file, loaded when the classification window opens.
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "accounting/LoginRecord.h"
#include "options/ExerciseOptions.h"
#include "results/ResultsFile.h"
#include "results/ResultsSet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ReadAsFile(data, size, "JSmith.CTX", [](const std::string& path) {
        const accounting::LoginRecord login;
        const app::ExerciseOptions options;
        results::ResultsSet set(login, options);
        results::ReadResultsFile(set, path);
        set.ForEach([](const results::ClassificationRecord& r) {
            fuzz::Require(r.ObjectName.size() <= results::ObjectNameLength, "object names keep their width");
            fuzz::Require(r.SpectralType.size() <= results::SpectralTypeLength, "types keep their width");
            fuzz::Require(r.Remarks.size() <= results::RemarksLength, "remarks keep their width");
        });
        fuzz::Require(set.SavedMark && set.PrintedMark, "loading leaves the marks");
    });
    return 0;
}
