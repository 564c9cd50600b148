#include "CheckCommand.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "LineForm.h"
#include "SpectrumFileForm.h"
#include "SpectrumProblem.h"
#include "options/AppSettings.h"
#include "options/ExerciseOptions.h"
#include "options/OptionsStore.h"
#include "classification/AtlasFileLine.h"
#include "classification/SpAtlasWindow.h"
#include "classification/SpectralLineEntry.h"
#include "foundation/DibImage.h"
#include "foundation/FieldReaders.h"
#include "foundation/FileNames.h"
#include "foundation/FixedText.h"
#include "foundation/NumberText.h"
#include "foundation/RandomGenerator.h"
#include "foundation/TextCase.h"
#include "foundation/TextFile.h"
#include "help/HelpTopicList.h"
#include "help/ReadCutLine.h"
#include "help/Reminder.h"
#include "help/TopicText.h"
#include "observatory/StarField.h"
#include "observatory/StarFieldList.h"
#include "observatory/StarList.h"
#include "spectrometer/SpectraIndex.h"
#include "spectrometer/Spectrum.h"

namespace orvedata {
namespace {

namespace fs = std::filesystem;

using foundation::IoSuccess;

constexpr FieldKind Quoted = FieldKind::Quoted;
constexpr FieldKind Real = FieldKind::Real;
constexpr FieldKind Whole = FieldKind::Whole;

// The lines of the data files, with their fields named as the program's records name them.
const LineForm FieldListLine{
    {{Quoted, "FileName"}, {Real, "RA"}, {Real, "Dec"}, {Quoted, "Title"}, {Whole, "start flag"}}, 5};
const LineForm StarLine{{{Quoted, "Name"},
                         {Real, "RA"},
                         {Real, "Dec"},
                         {Real, "VMag"},
                         {Real, "Extra1"},
                         {Real, "Extra2"},
                         {Real, "Extra3"},
                         {Real, "dropped real"},
                         {Whole, "first dropped integer"},
                         {Whole, "second dropped integer"},
                         {Whole, "third dropped integer"},
                         {Whole, "Hidden"},
                         {Whole, "SpectrumCode"},
                         {Quoted, "Label"}},
                        14};
constexpr std::size_t StarNameField = 0;
constexpr std::size_t StarCodeField = 12;
const LineForm IndexLine{{{Whole, "SpectrumCode"}, {Quoted, "FileName"}}, 2};
// Text outside the quotes of a list line is read by nothing.
const LineForm PairLine{{{Quoted, "display name"}, {Quoted, "file name"}}, 2, true};
const LineForm HelpListLine{{{Quoted, "display name"}, {Quoted, "file name"}}, 2, true, help::HelpListLineLength};
// The spectrum file follows only a flag of 0.
const LineForm AtlasLine{{{Quoted, "name"}, {Whole, "flag"}, {Quoted, "spectrum file"}}, 2};
const LineForm SpectralLine{{{Real, "wavelength"}, {Quoted, "label"}, {Quoted, "information file"}}, 3};

// The line table shows at most this many lines of the line list.
constexpr std::size_t MaxLineTableRows = 200;
// A help window keeps this much of its title, and looks its topic up by it.
constexpr std::size_t HelpTitleLength = 80;
constexpr std::string_view OnHelpTitle = "Help - On Help";
constexpr std::string_view UserHelpTitle = "Help - User Help";

std::string InQuotes(std::string_view text) { return "'" + std::string(text) + "'"; }

std::string Counted(std::size_t count, std::string_view what) {
    return std::to_string(count) + " " + std::string(what) + (count == 1 ? "" : "s");
}

// A help window's caption: its title cut, without leading blanks. The topic is that in lower case.
std::string HelpCaption(std::string_view title) {
    const std::string cut = foundation::CutText(title, HelpTitleLength);
    return cut.substr(std::min(cut.find_first_not_of(' '), cut.size()));
}

// The second quoted text of a list line, found as the list loaders find it.
std::string SecondQuoted(std::string line) {
    int next = 0;
    foundation::TakeQuoted(line, next);
    foundation::RemoveUpTo(line, next);
    return foundation::TakeQuoted(line, next);
}

// Every line of a text file, whole; the result of opening it. A read that fails once the file is
// open ends the program, as it does in the loaders.
int ReadLines(std::string_view path, std::vector<std::string>& lines) {
    lines.clear();
    foundation::TextReader reader;
    const int result = reader.Open(path);
    if (result != IoSuccess) return result;
    std::string line;
    while (help::ReadCutLine(reader, line, std::string::npos)) lines.push_back(line);
    return result;
}

// The problems, as FILE:LINE: what is wrong, with the files named from where the check started.
class Report {
public:
    Report(std::ostream& out, std::string directory) : out_(out), directory_(std::move(directory)) {}

    void Problem(std::string_view path, std::size_t line, std::string_view what) {
        out_ << Shown(path) << ':' << line << ": " << what << '\n';
        ++problems_;
    }
    void Read(std::string_view path) { read_.insert(foundation::ResolveFileName(path)); }

    std::size_t Problems() const { return problems_; }
    std::size_t FilesRead() const { return read_.size(); }

private:
    std::string Shown(std::string_view path) const {
        return (fs::path(directory_) / foundation::ResolveFileName(path)).lexically_normal().generic_string();
    }

    std::ostream& out_;
    std::string directory_;
    std::size_t problems_ = 0;
    std::set<std::string> read_;
};

// A fault that runs through many lines of a file: the first is told, with how many more there are.
class RepeatedFault {
public:
    void Add(std::size_t line, std::string what) {
        if (count_++ == 0) {
            line_ = line;
            what_ = std::move(what);
        }
    }
    std::size_t FirstLine() const { return count_ == 0 ? 0 : line_; }
    void TellTo(Report& report, std::string_view path) const {
        if (count_ == 0) return;
        report.Problem(path, line_, count_ == 1 ? what_ : what_ + " (and " + Counted(count_ - 1, "more line") + ")");
    }

private:
    std::size_t count_ = 0;
    std::size_t line_ = 0;
    std::string what_;
};

// Where a file is named: a line of a list file, or, without a list, an option.
struct NamedAt {
    std::string List;
    std::size_t Line = 0;
    std::string_view Option;
};

NamedAt ByOption(std::string_view option) { return {{}, 0, option}; }

NamedAt ByLine(std::string_view list, std::size_t line) { return {std::string(list), line, {}}; }

// Every file the options name, read with the program's loaders, then line by line against the
// form it is meant to have.
class ExerciseCheck {
public:
    ExerciseCheck(const app::ExerciseOptions& options, std::string optionsFile, Report& report)
        : options_(options), optionsFile_(std::move(optionsFile)), report_(report) {}

    void Run() {
        // The index first: the star files are checked against it.
        CheckSpectraIndex();
        CheckStarFields();
        CheckPairList("AtlasFilesList", options_.AtlasFilesList,
                      [this](const NamedAt& at, const std::string& file) { CheckAtlasFile(at, file); });
        CheckPairList("UnknownsList", options_.UnknownsList, [this](const NamedAt& at, const std::string& file) {
            CheckSpectrumFile(at, DataPath(file));
        });
        CheckLineList();
        CheckHelpList("MainHelpList", options_.MainHelpList);
        CheckHelpList("ClassifyHelpList", options_.ClassifyHelpList);
        if (Named("HelpFile", options_.HelpFile)) CheckHelpText(ByOption("HelpFile"), options_.HelpFile, OnHelpTitle);
        // No user help is a choice, and so is a plain question on quitting.
        if (!options_.UserHelpFile.empty()) {
            CheckHelpText(ByOption("UserHelpFile"), options_.UserHelpFile, UserHelpTitle);
        }
        if (!options_.ReminderFile.empty()) CheckReminder();
        CheckPicture("LogoBitmap256", options_.LogoBitmap256);
        CheckPicture("LogoBitmap16", options_.LogoBitmap16);
        CheckPicture("TitleBitmap256", options_.TitleBitmap256);
        CheckPicture("TitleBitmap16", options_.TitleBitmap16);
    }

private:
    std::string DataPath(std::string_view name) const { return options_.DataDirectory + std::string(name); }

    void Problem(std::string_view path, std::size_t line, std::string_view what) { report_.Problem(path, line, what); }

    bool Named(std::string_view option, const std::string& name) {
        if (name.empty()) Problem(optionsFile_, 0, "the option " + std::string(option) + " names no file");
        return !name.empty();
    }

    void CannotOpen(const NamedAt& at, std::string_view path, int result) {
        const std::string code = "(IOResult " + std::to_string(result) + ")";
        if (at.List.empty()) {
            Problem(path, 0, "cannot be opened " + code + "; the option " + std::string(at.Option) + " names it");
        } else {
            Problem(at.List, at.Line, "cannot open " + InQuotes(path) + " " + code);
        }
    }

    // Counts a file as read and tells when it holds nothing.
    void Took(std::string_view path, const std::vector<std::string>& lines) {
        report_.Read(path);
        if (lines.empty()) Problem(path, 0, "the file is empty");
    }

    // The lines of a file; false, after telling why, when it cannot be opened.
    bool OpenLines(const NamedAt& at, std::string_view path, std::vector<std::string>& lines) {
        const int result = ReadLines(path, lines);
        if (result != IoSuccess) {
            CannotOpen(at, path, result);
            return false;
        }
        Took(path, lines);
        return true;
    }

    // As OpenLines, for a file that a loader opened first, with the result `loaderResult`.
    bool Opened(const NamedAt& at, std::string_view path, int loaderResult, std::vector<std::string>& lines) {
        if (loaderResult == IoSuccess) return OpenLines(at, path, lines);
        CannotOpen(at, path, loaderResult);
        return false;
    }

    // The line's fields as written; false, after telling what is wrong, when it is not in its form.
    bool InForm(std::string_view path, std::size_t line, std::string_view text, const LineForm& form,
                FormReading& reading) {
        reading = ReadForm(text, form);
        if (!reading.Ok()) Problem(path, line, reading.Problem);
        return reading.Ok();
    }

    void TellCut(std::string_view path, std::size_t line, const std::string& written, const std::string& kept) {
        if (kept == written) return;
        Problem(path, line,
                "the file name " + InQuotes(written) + " is longer than " + std::to_string(kept.size()) +
                    " characters: the program opens " + InQuotes(kept));
    }

    std::string KeptName(std::string_view path, std::size_t line, const std::string& written, std::size_t capacity) {
        std::string kept = foundation::CutText(written, capacity);
        TellCut(path, line, written, kept);
        return kept;
    }

    // A file of which a window shows only the lines before `line`, of `last` lines in all.
    void TellLeftOut(std::string_view path, std::size_t line, std::size_t last, const std::string& what) {
        Problem(path, line, what + ": this line and the " + std::to_string(last - line) + " after it are not shown");
    }

    void CheckSkyPosition(std::string_view path, std::size_t line, const std::string& ra, const std::string& dec) {
        const long double hours = foundation::TextToReal(ra);
        const long double degrees = foundation::TextToReal(dec);
        if (hours < 0.0L || hours > 24.0L) Problem(path, line, "the RA " + ra + " lies outside 0 to 24 hours");
        if (degrees < -90.0L || degrees > 90.0L) {
            Problem(path, line, "the Dec " + dec + " lies outside -90 to 90 degrees");
        }
    }

    void CheckSpectraIndex() {
        if (!Named("SpectraIndexList", options_.SpectraIndexList)) return;
        const std::string path = DataPath(options_.SpectraIndexList);
        spectrometer::LoadSpectraIndex(path, index_);
        std::vector<std::string> lines;
        if (!Opened(ByOption("SpectraIndexList"), path, index_.IOResult, lines)) return;
        std::map<std::int32_t, std::size_t> firstLines;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::size_t line = i + 1;
            FormReading entry;
            if (!InForm(path, line, lines[i], IndexLine, entry)) continue;
            const auto [first, isFirst] = firstLines.emplace(foundation::TextToInt(entry.Fields[0]), line);
            if (!isFirst) {
                // The lookup stops at the first entry of a code.
                Problem(path, line,
                        "the code " + entry.Fields[0] + " is listed at line " + std::to_string(first->second) +
                            " already: this line is never used");
                continue;
            }
            const std::string file = KeptName(path, line, entry.Fields[1], spectrometer::SpectrumFileNameLength);
            CheckSpectrumFile(ByLine(path, line), DataPath(file));
        }
    }

    // A spectrum that cannot be opened is told where it is named, every time; what is wrong inside
    // it at its own lines, once.
    void CheckSpectrumFile(const NamedAt& at, const std::string& path) {
        const std::string key = foundation::ResolveFileName(path);
        auto known = spectra_.find(key);
        if (known == spectra_.end()) known = spectra_.emplace(key, CheckSpectrumLines(path)).first;
        if (known->second != IoSuccess) CannotOpen(at, path, known->second);
    }

    // Tells what is wrong inside a spectrum file; returns the result of opening it.
    int CheckSpectrumLines(const std::string& path) {
        const spectrometer::Spectrum spectrum = spectrometer::LoadSpectrum(path);
        if (spectrum.TooLong) {
            // It opens, but the program refuses it ("Spectrum File Too Long").
            Problem(path, 0, WhyUnread(spectrum) + ": the program refuses the file");
            return IoSuccess;
        }
        if (!spectrum.Loaded) return spectrum.IOResult;
        std::vector<std::string> lines;
        if (const int result = ReadLines(path, lines); result != IoSuccess) return result;
        Took(path, lines);
        if (lines.empty()) return IoSuccess;

        FormReading reading;
        std::size_t first = 0;  // the first sample line
        if (lines[0].find('\'') != std::string::npos) {
            InForm(path, 1, lines[0], SpectrumHeader, reading);
            first = 1;
        }
        if (lines.size() - first < 2) {
            Problem(path, 0, "fewer than two samples: a spectrum runs from its first wavelength to its last");
            return IoSuccess;
        }
        // The loader spaces the samples evenly from the first wavelength to the last.
        const bool increasing = spectrum.Step > 0.0L;
        if (!increasing) Problem(path, first + 1, "the wavelengths do not increase from this line to the last");
        RepeatedFault offGrid;
        RepeatedFault negative;
        for (std::size_t i = first; i < lines.size(); ++i) {
            if (!InForm(path, i + 1, lines[i], SpectrumSample, reading)) continue;
            const long double expected = spectrum.X0 + static_cast<long double>(i - first) * spectrum.Step;
            const std::string& wavelength = reading.Fields[0];
            if (increasing && fabsl(foundation::TextToReal(wavelength) - expected) > spectrum.Step / 10.0L) {
                offGrid.Add(i + 1, "the wavelength " + wavelength + " is off the even steps from the first to the last (" +
                                       foundation::RealToText(expected, 2) + " here)");
            }
            const std::string& intensity = reading.Fields[1];
            if (foundation::TextToReal(intensity) < 0.0L) {
                negative.Add(i + 1, "the intensity " + intensity + " is negative");
            }
        }
        // In the order of the lines.
        const bool offGridFirst = offGrid.FirstLine() <= negative.FirstLine();
        (offGridFirst ? offGrid : negative).TellTo(report_, path);
        (offGridFirst ? negative : offGrid).TellTo(report_, path);
        return IoSuccess;
    }

    void CheckStarFields() {
        if (!Named("StarFieldsList", options_.StarFieldsList)) return;
        const std::string path = DataPath(options_.StarFieldsList);
        observatory::StarFieldList fields;
        fields.LoadFieldList(path);
        std::vector<std::string> lines;
        if (!Opened(ByOption("StarFieldsList"), path, fields.IOResult, lines)) return;
        std::map<std::string, std::size_t> firstLines;  // a field is known by its file name, in any case
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::size_t line = i + 1;
            FormReading field;
            if (!InForm(path, line, lines[i], FieldListLine, field)) continue;
            CheckSkyPosition(path, line, field.Fields[1], field.Fields[2]);
            const std::string file = KeptName(path, line, field.Fields[0], observatory::FieldFileNameLength);
            const auto [first, isFirst] = firstLines.emplace(foundation::ToLowerAscii(file), line);
            if (!isFirst) {
                Problem(path, line,
                        "the field " + InQuotes(file) + " is listed at line " + std::to_string(first->second) +
                            " already: a field is known by its file name");
                continue;
            }
            CheckStarFile(ByLine(path, line), file);
        }
    }

    void CheckStarFile(const NamedAt& at, const std::string& file) {
        const std::string path = DataPath(file);
        observatory::StarList stars;
        stars.LoadStars(path, random_);
        std::vector<std::string> lines;
        if (!Opened(at, path, stars.IOResult, lines)) return;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::size_t line = i + 1;
            FormReading star;
            if (!InForm(path, line, lines[i], StarLine, star)) continue;
            CheckSkyPosition(path, line, star.Fields[1], star.Fields[2]);
            const std::string& code = star.Fields[StarCodeField];
            // The index tells for itself when it cannot be read.
            if (index_.Loaded && !spectrometer::FindSpectrum(index_, foundation::TextToInt(code))) {
                Problem(path, line,
                        "the star " + InQuotes(star.Fields[StarNameField]) + " has the spectrum code " + code +
                            ", which finds no spectrum in " + InQuotes(options_.SpectraIndexList) +
                            " (it lies above every code there)");
            }
        }
    }

    // A list of display names and file names, one entry per line, each file checked by `checkFile`.
    void CheckPairList(std::string_view option, const std::string& name,
                       const std::function<void(const NamedAt&, const std::string&)>& checkFile) {
        if (!Named(option, name)) return;
        const std::string path = DataPath(name);
        const std::unique_ptr<help::QuotedPairList> list = help::LoadQuotedPairList(path);
        std::vector<std::string> lines;
        if (!Opened(ByOption(option), path, list->IoResult, lines)) return;
        list->Entries.ResetCursor();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::size_t line = i + 1;
            const help::QuotedPairEntry* entry = list->Entries.Next();
            FormReading pair;
            if (!InForm(path, line, lines[i], PairLine, pair) || entry == nullptr) continue;
            if (entry->FileName().empty()) {
                Problem(path, line, "the entry " + InQuotes(entry->DisplayName()) + " names no file");
                continue;
            }
            TellCut(path, line, pair.Fields[1], entry->FileName());
            checkFile(ByLine(path, line), entry->FileName());
        }
    }

    void CheckAtlasFile(const NamedAt& at, const std::string& file) {
        const std::string path = DataPath(file);
        std::vector<std::string> lines;
        if (!OpenLines(at, path, lines)) return;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::size_t line = i + 1;
            if (i == static_cast<std::size_t>(classification::MaxStandards)) {
                TellLeftOut(path, line, lines.size(),
                            "an atlas shows its first " + std::to_string(classification::MaxStandards) + " standards");
                break;
            }
            FormReading form;
            if (!InForm(path, line, lines[i], AtlasLine, form)) continue;
            const classification::AtlasFileLine standard = classification::ParseAtlasFileLine(lines[i]);
            if (standard.Flag != 0) {
                Problem(path, line,
                        "the flag " + std::to_string(standard.Flag) +
                            " is not 0: the standard names no spectrum file and cannot be loaded");
            } else if (standard.FileName.empty()) {
                Problem(path, line, "the standard " + InQuotes(standard.Name) + " names no spectrum file");
            } else {
                CheckSpectrumFile(ByLine(path, line), DataPath(standard.FileName));
            }
        }
    }

    void CheckLineList() {
        if (!Named("SpectralLineList", options_.SpectralLineList)) return;
        const std::string path = DataPath(options_.SpectralLineList);
        std::vector<std::string> lines;
        if (!OpenLines(ByOption("SpectralLineList"), path, lines)) return;
        std::optional<float> previous;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::size_t line = i + 1;
            if (i == MaxLineTableRows) {
                TellLeftOut(path, line, lines.size(),
                            "the line table shows the first " + std::to_string(MaxLineTableRows) + " lines");
                break;
            }
            FormReading form;
            if (!InForm(path, line, lines[i], SpectralLine, form)) continue;
            const classification::SpectralLineEntry entry = classification::ParseSpectralLineEntry(lines[i]);
            // The table finds the line nearest to a wavelength by walking the list in order.
            if (previous && !(entry.Wavelength > *previous)) {
                Problem(path, line,
                        "the wavelength " + form.Fields[0] + " is not above the one of the line before: the table " +
                            "needs the lines in increasing order");
            }
            previous = entry.Wavelength;
            TellCut(path, line, form.Fields[2], entry.InfoFile);
            if (!entry.InfoFile.empty()) CheckHelpText(ByLine(path, line), entry.InfoFile, entry.RowText);
        }
    }

    void CheckHelpList(std::string_view option, const std::string& name) {
        if (!Named(option, name)) return;
        const std::string path = DataPath(name);
        const std::unique_ptr<help::HelpTopicList> list = help::LoadHelpTopicList(path);
        std::vector<std::string> lines;
        if (!Opened(ByOption(option), path, list->IoResult, lines)) return;
        list->Entries.ResetCursor();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::size_t line = i + 1;
            // Every line but one that closes a group gives an entry, in order.
            const bool closesGroup = foundation::EqualsIgnoringCase(
                SecondQuoted(foundation::CutText(lines[i], help::HelpListLineLength)), help::GroupEndKeyword);
            const help::HelpTopicEntry* entry = closesGroup ? nullptr : list->Entries.Next();
            FormReading pair;
            if (!InForm(path, line, lines[i], HelpListLine, pair) || entry == nullptr) continue;
            if (foundation::EqualsIgnoringCase(entry->FileName(), help::GroupBeginKeyword)) continue;
            if (entry->FileName().empty()) {
                Problem(path, line, "the topic " + InQuotes(HelpCaption(entry->DisplayName())) + " names no help file");
                continue;
            }
            TellCut(path, line, pair.Fields[1], entry->FileName());
            CheckHelpText(ByLine(path, line), entry->FileName(), entry->DisplayName());
        }
    }

    // A help window's text, found as the window finds it: the file name as it stands, without the
    // data directory, and the topic by the window's title.
    void CheckHelpText(const NamedAt& at, const std::string& file, std::string_view title) {
        const std::string caption = HelpCaption(title);
        const std::unique_ptr<help::TopicText> text = help::LoadTopicText(file, foundation::ToLowerAscii(caption));
        if (text->IoResult != IoSuccess) {
            CannotOpen(at, file, text->IoResult);
            return;
        }
        report_.Read(file);
        if (text->Loaded) return;
        const std::string what = "the topic " + InQuotes(caption) + " is not found in " + InQuotes(file) +
                                 " (no line there holds a '*' and the topic's name)";
        if (at.List.empty()) {
            Problem(file, 0, what + "; the option " + std::string(at.Option) + " names the file");
        } else {
            Problem(at.List, at.Line, what);
        }
    }

    void CheckReminder() {
        const std::string path = DataPath(options_.ReminderFile);
        std::vector<std::string> lines;
        if (!OpenLines(ByOption("ReminderFile"), path, lines)) return;
        // Each line of at most 255 characters and CR LF, an empty line, then the closing line.
        std::size_t length = 2 + help::ReminderClosingLine.size();
        for (const std::string& line : lines) length += std::min(line.size(), foundation::MaxTextLength) + 2;
        if (length > help::ReminderTextLength) {
            Problem(path, 0,
                    "the reminder takes " + std::to_string(length) + " characters with its closing line, more than " +
                        "the " + std::to_string(help::ReminderTextLength) + " of the message: the closing line is cut");
        }
    }

    void CheckPicture(std::string_view option, const std::string& name) {
        if (!Named(option, name)) return;
        const std::string path = DataPath(name);
        foundation::DibImage image;
        foundation::LoadDib(path, image);
        if (image.IOResult != IoSuccess) {
            CannotOpen(ByOption(option), path, image.IOResult);
            return;
        }
        report_.Read(path);
        if (!image.Loaded) {
            Problem(path, 0,
                    "not a picture the program shows: it reads bitmaps of 1 to 8 bits per pixel with a colour table "
                    "and a 40-byte header");
        }
    }

    const app::ExerciseOptions& options_;
    std::string optionsFile_;
    Report& report_;
    spectrometer::SpectraIndex index_;
    std::map<std::string, int> spectra_;  // the result of opening each spectrum file checked
    foundation::RandomGenerator random_;  // reseeded by every star file load, as in the program
};

// The program runs in its exercise directory: its options file and its help files are named from
// there. The directory the check started in is taken back at the end.
class InsideDirectory {
public:
    explicit InsideDirectory(const std::string& directory) : previous_(fs::current_path(error_)) {
        if (!error_) fs::current_path(directory, error_);
    }
    ~InsideDirectory() {
        std::error_code ignored;
        if (!error_) fs::current_path(previous_, ignored);
    }
    InsideDirectory(const InsideDirectory&) = delete;
    InsideDirectory& operator=(const InsideDirectory&) = delete;

    const std::error_code& Error() const { return error_; }

private:
    std::error_code error_;
    fs::path previous_;
};

}  // namespace

int RunCheck(const CheckCommand& command, std::ostream& out) {
    const InsideDirectory inside(command.Directory);
    if (inside.Error()) {
        out << command.Directory << ":0: cannot work in this directory: " << inside.Error().message() << '\n';
        return 1;
    }
    Report report(out, command.Directory);

    app::AppSettings settings;
    settings.SetGenericDefaults();
    settings.SetSpectraOverrides();
    // Loaded as the program loads it, but never saved: the check changes no file.
    app::OptionsStore store(settings.VersionText, settings.OptionsFileName);
    const bool fromFile = store.Load();
    if (fromFile) {
        report.Read(store.FileName());
    } else {
        std::error_code ignored;
        if (fs::exists(foundation::ResolveFileName(store.FileName()), ignored)) {
            report.Problem(store.FileName(), 0,
                           "cannot be read: the program would put the default options in its place");
        }
        store.Options().SetDefaults(store.ExpectedVersion(), app::DefaultPassword());
    }

    ExerciseCheck(store.Options(), store.FileName(), report).Run();

    out << "Checked " << command.Directory << " with "
        << (fromFile ? "the options of " + store.FileName() : std::string("the default options")) << ": "
        << Counted(report.FilesRead(), "file") << " read, "
        << (report.Problems() == 0 ? std::string("no problems") : Counted(report.Problems(), "problem")) << ".\n";
    return report.Problems() == 0 ? 0 : 1;
}

}  // namespace orvedata
