#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "foundation/RecordList.h"
#include "results/ClassificationRecord.h"

namespace accounting {
class LoginRecord;
}

namespace app {
struct ExerciseOptions;
}

namespace results {

// The classifications recorded in one classification window, in order of entry, with the two
// marks that say whether the present contents were saved and printed.
class ResultsSet {
public:
    ResultsSet(const accounting::LoginRecord& login, const app::ExerciseOptions& options)
        : Login(login), Options(options) {}

    bool IsEmpty() const { return Records.IsEmpty(); }
    std::int32_t Count() const { return Records.Count(); }

    struct Found {
        bool Yes = false;
        ClassificationRecord Record;
        int Index = -1;
    };
    // The first record whose name begins with `name`, ignoring case; an empty name finds the first record.
    Found FindByObject(std::string_view name);
    // A copy of the record at `index`, when there is one.
    bool RecordAt(int index, ClassificationRecord& record);

    void AddRecord(const ClassificationRecord& record);
    // Appends when there is no record at `index`.
    void ReplaceRecord(int index, const ClassificationRecord& record);
    void DeleteRecord(int index);
    // A record read from the results file: the loaded records keep the file's order and come before
    // those already recorded. The marks stay.
    void InsertLoaded(int loadedSoFar, const ClassificationRecord& record);

    void ForEach(const std::function<void(const ClassificationRecord&)>& visit);

    bool PrintedMark = true;
    bool SavedMark = true;
    foundation::RecordList<ClassificationRecord> Records;
    const accounting::LoginRecord& Login;
    const app::ExerciseOptions& Options;

private:
    void Changed() { PrintedMark = SavedMark = false; }
    // Moves the cursor onto the record at `index`; false when there is none.
    bool Seek(int index);
};

}  // namespace results
