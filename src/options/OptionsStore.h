#pragma once

#include <memory>
#include <string>

#include "options/ExerciseOptions.h"

namespace app {

// The instructor password a new options file starts with, set when the program is built.
const std::string& DefaultPassword();

// Owns the run's one options record and keeps it in its file, opened by its bare name in the
// current directory. Every window reads the options through a reference to Options().
class OptionsStore {
public:
    // Both texts are cut to 12 characters; the backup name is derived from the file name.
    OptionsStore(const std::string& expectedVersion, const std::string& fileName);
    virtual ~OptionsStore() = default;

    // True when the whole record was read. A missing file is false, silently. A file of another
    // version asks whether to delete it (then false) or end the program. A file damaged after a
    // valid version (cut short, unreadable) offers to start from a whole backup, which then becomes
    // the options file, the damaged one kept as "Specopts.damaged"; without a usable backup, or
    // when the offer is refused, the program ends, naming the files. A link that leads nowhere is
    // told, then false as for a missing file.
    virtual bool Load();
    // Keeps the previous file under the backup name and writes the record anew, each replaced
    // whole so that a kill at any moment leaves both files whole; a failed write ends the program
    // with the I/O error report.
    virtual void Save();

    const std::string& ExpectedVersion() const { return expectedVersion_; }
    const std::string& FileName() const { return fileName_; }
    const std::string& BackupFileName() const { return backupFileName_; }
    ExerciseOptions& Options() { return options_; }
    const ExerciseOptions& Options() const { return options_; }

private:
    void KeepBackup() const;
    void TellBrokenLink(int result) const;
    OptionsBytes StartFromBackup(int damage);
    // Empty when `name` holds a whole record of the expected version, read into `bytes`; else why not.
    std::string ReadWholeRecord(const std::string& name, OptionsBytes& bytes) const;

    std::string expectedVersion_;
    std::string fileName_;
    std::string backupFileName_;
    ExerciseOptions options_;
};

// The store as the main window creates it: loaded from its file, or, when that gives nothing,
// filled with the defaults and saved at once.
std::unique_ptr<OptionsStore> CreateOptionsStore(const std::string& expectedVersion, const std::string& fileName);

}  // namespace app
