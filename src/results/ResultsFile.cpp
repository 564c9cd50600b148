#include "results/ResultsFile.h"

#include <cstdio>

#include "accounting/LoginRecord.h"
#include "options/ExerciseOptions.h"
#include "foundation/Calendar.h"
#include "foundation/FileNames.h"
#include "foundation/FixedText.h"
#include "foundation/TextFile.h"
#include "help/ReadCutLine.h"
#include "platform/Host.h"

namespace results {

namespace {

constexpr char Quote = '"';
constexpr char Tab = '\t';
constexpr std::string_view HeadingLine = "\"Object\"\t\"V Mag\"\t\"Spectrum\"\t\"Remarks\"";
constexpr std::string_view HeadingMark = "\"Object\"";
constexpr std::size_t FileMagnitudeLength = 6;

std::string Quoted(std::string_view text) { return Quote + std::string(text) + Quote; }

// The text and its line end.
std::string Line(std::string_view text) { return std::string(text) + std::string(foundation::LineEnd); }

std::string Header(const accounting::LoginRecord& login) {
    foundation::CalendarDate now;
    foundation::Today(platform::SystemClock(), now);
    std::string text =
        Line(Quoted(foundation::NumericDate(now)) + Tab + Quoted(foundation::FormatClockTime(now.Time, 0, ":", "")));
    text += Line(Quoted("Table Number: " + login.TableNumber())) + Line("");
    for (int n = 1; n <= accounting::NameCount; ++n) {
        if (!login.Name(n).empty()) text += Line(Quoted(login.Name(n)));
    }
    return text + Line("") + Line(HeadingLine);
}

// The file's bytes, which an append adds to; a result code.
int ReadWhole(const std::string& name, std::string& bytes) {
    std::FILE* raw = nullptr;
    const int opened = foundation::OpenForReading(name, raw);
    if (opened != foundation::IoSuccess) return opened;
    foundation::FileHandle file(raw);
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) bytes.append(buffer, n);
    return std::ferror(file.get()) == 0 ? foundation::IoSuccess : foundation::LastIoResult();
}

// The text before the next `stop` from `pos` on, and `pos` moved to that character (or the end).
std::string_view TakeUntil(std::string_view line, std::size_t& pos, char stop) {
    const std::size_t from = std::min(pos, line.size());
    std::size_t end = line.find(stop, from);
    if (end == std::string_view::npos) end = line.size();
    pos = end;
    return line.substr(from, end - from);
}

}  // namespace

std::string ResultsFileName(const app::ExerciseOptions& options, const accounting::LoginRecord& login,
                            std::string_view extension) {
    return options.DataDirectory + login.FileStem() + std::string(extension);
}

std::string RecordLine(const ClassificationRecord& record) {
    return Quoted(record.ObjectName) + Tab + foundation::CutText(MagnitudeText(record.VMag), FileMagnitudeLength) +
           Tab + Quoted(record.SpectralType) + Tab + Quoted(record.Remarks);
}

ClassificationRecord ParseRecordLine(std::string_view line) {
    std::size_t pos = 1;  // after the opening quote
    const std::string_view name = TakeUntil(line, pos, Quote);
    pos += 2;  // the quote and the tab
    float vmag = NoMagnitude;
    const std::string_view magnitude = TakeUntil(line, pos, Tab);
    if (pos < line.size() && !magnitude.empty()) {
        vmag = MagnitudeFromText(magnitude.substr(0, FileMagnitudeLength));
    }
    // Without a tab the line has no more fields.
    pos = pos < line.size() ? pos + 2 : line.size();  // the tab and the opening quote
    const std::string_view type = TakeUntil(line, pos, Quote);
    pos += 3;  // quote, tab, quote
    const std::string_view remarks = TakeUntil(line, pos, Quote);
    return MakeRecord(name, vmag, type, remarks);
}

int WriteResultsFile(ResultsSet& results, const std::string& name, bool append) {
    std::string bytes;
    const int read = append ? ReadWhole(name, bytes) : foundation::IoFileNotFound;
    if (read == foundation::IoFileNotFound) {
        bytes = Header(results.Login);
    } else if (read != foundation::IoSuccess) {
        // Rewriting a file that exists but cannot be read would lose the records the student appends
        // to: refused, where the exercise makes a full write.
        return read;
    } else if (!bytes.empty() && bytes.back() != '\n') {
        // A last line without its end would run into the first new record, as it does where the
        // exercise appends straight after it.
        bytes += Line("");
    }
    results.ForEach([&bytes](const ClassificationRecord& r) { bytes += Line(RecordLine(r)); });
    const foundation::SaveResult saved = foundation::ReplaceFileContents(name, bytes);
    if (saved.Saved()) results.SavedMark = true;
    return saved.Result;
}

void ReadResultsFile(ResultsSet& results, const std::string& name) {
    foundation::TextReader reader;
    if (reader.Open(name) != foundation::IoSuccess) return;
    std::string line;
    bool heading = false;
    while (!heading && help::ReadCutLine(reader, line, foundation::MaxTextLength)) {
        heading = line.find(HeadingMark) != std::string::npos;
    }
    if (!heading) return;
    int loaded = 0;
    while (help::ReadCutLine(reader, line, foundation::MaxTextLength)) {
        results.InsertLoaded(loaded++, ParseRecordLine(line));
    }
}

}  // namespace results
