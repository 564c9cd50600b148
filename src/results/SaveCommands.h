#pragma once

#include <string>

#include "results/ResultsSet.h"

namespace results {

// What the classification window learns of the student's results file when it is set up.
struct ResultsFileState {
    std::string& Name;
    bool& Existed;  // the file could be opened then
    bool& Loaded;   // and the student had its records loaded
};

// Asks whether to load the records of an existing results file, and loads them on Yes and OK.
void OfferSavedResults(ResultsSet& results, const ResultsFileState& file);

// "&Save to File": asks overwrite or append where the file existed and was not loaded, then writes.
// A failed write is told with its reason and can be tried again; the records stay in the window.
void SaveCommand(ResultsSet& results, const ResultsFileState& file);

}  // namespace results
