#include "results/ResultsSet.h"

#include "foundation/TextCase.h"

namespace results {

// The list's own GoTo counts to 65535; a results file may hold more lines than that.
bool ResultsSet::Seek(int index) {
    if (index < 0 || index > Records.LastIndex()) return false;
    if (Records.CurrentIndex() < 0) Records.Next();
    while (Records.CurrentIndex() < index) Records.Next();
    while (Records.CurrentIndex() > index) Records.Prev();
    return true;
}

ResultsSet::Found ResultsSet::FindByObject(std::string_view name) {
    Records.ResetCursor();
    for (ClassificationRecord* r = Records.Next(); r != nullptr; r = Records.Next()) {
        const std::string_view stored = r->ObjectName;
        if (foundation::EqualsIgnoringCase(stored.substr(0, name.size()), name)) {
            return Found{true, *r, Records.CurrentIndex()};
        }
    }
    return Found{};
}

bool ResultsSet::RecordAt(int index, ClassificationRecord& record) {
    if (!Seek(index)) return false;
    record = *Records.Current();
    return true;
}

void ResultsSet::AddRecord(const ClassificationRecord& record) {
    Records.GoLast();
    Records.InsertAfterCurrent(&record);
    Changed();
}

void ResultsSet::ReplaceRecord(int index, const ClassificationRecord& record) {
    if (Seek(index)) {
        Records.ReplaceCurrent(&record);
        Changed();
    } else {
        AddRecord(record);
    }
}

void ResultsSet::DeleteRecord(int index) {
    if (Seek(index)) Records.DeleteCurrent();
}

void ResultsSet::InsertLoaded(int loadedSoFar, const ClassificationRecord& record) {
    if (loadedSoFar == 0 || !Seek(loadedSoFar - 1)) {
        Records.InsertFirst(&record);
    } else {
        Records.InsertAfterCurrent(&record);
    }
}

void ResultsSet::ForEach(const std::function<void(const ClassificationRecord&)>& visit) {
    Records.ResetCursor();
    for (const ClassificationRecord* r = Records.Next(); r != nullptr; r = Records.Next()) visit(*r);
}

}  // namespace results
