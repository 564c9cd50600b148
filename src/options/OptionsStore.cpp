/*
 * Keeps the exercise options in a file, with a backup of the previous one. CreateOptionsStore ties
 * the steps together: Load reads the file into options_, and when it returns false the defaults
 * are set and saved at once. Load checks the version stamp before the rest, so a file of another
 * version is offered for deletion, while a current one that ends early goes to StartFromBackup,
 * which supplies a whole record or ends the program. Save copies the existing file to the backup
 * before replacing it, so the backup stays one save behind.
 */
#include "options/OptionsStore.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "foundation/FileNames.h"
#include "foundation/FixedText.h"
#include "foundation/TextFile.h"
#include "platform/Host.h"
#include "platform/MessageBox.h"

#ifndef ORVE_DEFAULT_PASSWORD
#error "ORVE_DEFAULT_PASSWORD must be set by the build"
#endif

namespace app {
namespace {

static_assert(std::string_view(ORVE_DEFAULT_PASSWORD).size() <= MaxPasswordLength,
              "the options file holds at most 16 password characters");

// "Specopts.ini" becomes "Specopts.bak"; a name without a dot is taken whole. A 12-character name
// without a dot loses the added ".bak" to the cut and comes out unchanged, a case that Save checks
// for.
std::string BackupNameFor(const std::string& fileName) {
    const std::string stem = fileName.substr(0, fileName.find('.'));
    return foundation::CutText(stem + ".bak", FileNameSize - 1);
}

// Reads exactly `count` bytes at `offset` of `bytes`; false on a short read.
bool ReadBytes(std::FILE* file, OptionsBytes& bytes, std::size_t offset, std::size_t count) {
    return std::fread(bytes.data() + offset, 1, count, file) == count;
}

// "Specopts.damaged" beside "Specopts.ini": the damaged file kept for whoever wants to look at it.
std::string DamagedNameFor(const std::string& path) {
    const std::filesystem::path file(path);
    // Only the file name is searched for a dot, so one in a directory name does no harm. Staying
    // in the same directory lets StartFromBackup move the file by a plain rename.
    const std::string name = file.filename().string();
    return (file.parent_path() / (name.substr(0, name.find('.')) + ".damaged")).string();
}

void RemoveIgnoringErrors(const std::string& name) {
    std::error_code ignored;
    std::filesystem::remove(foundation::ResolveFileName(name), ignored);
}

}  // namespace

const std::string& DefaultPassword() {
    static const std::string password = ORVE_DEFAULT_PASSWORD;
    return password;
}

// The version is cut to the length a stored one can have, or a longer one would never match in
// Load. backupFileName_ is made from fileName_, so fileName_ has to be declared before it in the
// class.
OptionsStore::OptionsStore(const std::string& expectedVersion, const std::string& fileName)
    : expectedVersion_(foundation::CutText(expectedVersion, VersionSize - 1)),
      fileName_(foundation::CutText(fileName, FileNameSize - 1)),
      backupFileName_(BackupNameFor(fileName_)) {}

bool OptionsStore::Load() {
    std::FILE* raw = nullptr;
    if (const int opened = foundation::OpenForReading(fileName_, raw); opened != foundation::IoSuccess) {
        TellBrokenLink(opened);
        return false;
    }
    foundation::FileHandle file(raw);

    OptionsBytes bytes{};
    // A file of fewer than 13 bytes fails the first test and counts as obsolete, not as damaged.
    if (!ReadBytes(file.get(), bytes, 0, VersionSize) || StoredVersion(bytes) != expectedVersion_) {
        const int answer = platform::MessageBox(
            "Current File " + fileName_ + " is Obsolete.  \n\rDelete File and Continue?", "Version Error",
            platform::MbYesNo | platform::MbIconExclamation);
        if (answer != platform::IdYes) platform::ExitProgram(platform::ExitFileError);
        file.reset();
        RemoveIgnoringErrors(fileName_);
        return false;
    }
    // fread need not set errno at the end of a file, so an old value is cleared here and errno is
    // consulted only when ferror reports an error. A 500-byte file yields 487 of the 745 bytes
    // wanted and gives IoReadPastEnd.
    errno = 0;
    if (!ReadBytes(file.get(), bytes, VersionSize, OptionsFileSize - VersionSize)) {
        const int code = std::ferror(file.get()) != 0 ? foundation::IoResultFromErrno(errno) : foundation::IoReadPastEnd;
        file.reset();
        bytes = StartFromBackup(code);
    }
    options_.Deserialize(bytes);
    return true;
}

// A missing file is a first start and says nothing; a link that leads nowhere (or round in a
// loop) is someone's set-up gone wrong, and the defaults about to replace it should not be a surprise.
void OptionsStore::TellBrokenLink(int result) const {
    const std::string path = foundation::ResolveFileName(fileName_);
    std::error_code ec;
    // symlink_status looks at the link itself; status would follow it and find nothing.
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) return;
    const std::string target = std::filesystem::read_symlink(path, ec).string();
    platform::MessageBox("The options file " + path + " is a link to " + target +
                             " that cannot be opened:\r\nIOResult = " + foundation::IoResultText(result) +
                             "\r\n\r\nThe program starts with the default options and saves them as " + path +
                             " in place of the link.",
                         "Options File", platform::MbOk | platform::MbIconExclamation);
}

OptionsBytes OptionsStore::StartFromBackup(int damage) {
    const std::string damaged = foundation::ResolveFileName(fileName_);
    const std::string backup = foundation::ResolveFileName(backupFileName_);
    OptionsBytes bytes{};
    // The backup is read before the question is asked, so it is offered only when it is whole and
    // of the expected version.
    const std::string unusable = ReadWholeRecord(backupFileName_, bytes);
    if (!unusable.empty()) {
        platform::MessageBox("The options file " + damaged + " is damaged (IOResult = " +
                                 foundation::IoResultText(damage) + "),\r\nand its backup " + backup +
                                 " cannot be used either (" + unusable + ").\r\n\r\nDelete " + damaged +
                                 " to start with the default options, or put a whole copy of it in its place."
                                 "\r\nThe program will end.",
                             "Options File Damaged", platform::MbOk | platform::MbIconStop);
        platform::ExitProgram(platform::ExitFileError);
    }
    const std::string kept = DamagedNameFor(damaged);
    const int answer = platform::MessageBox(
        "The options file " + damaged + " is damaged (IOResult = " + foundation::IoResultText(damage) +
            ").\r\nIts backup " + backup + " is whole.\r\n\r\nStart from the backup? It becomes the options file, "
            "and the damaged file is kept as " + kept + ".",
        "Options File Damaged", platform::MbYesNo | platform::MbIconExclamation);
    if (answer != platform::IdYes) platform::IoErrorExit(fileName_, damage);
    // The damaged file is moved aside first, because replacing fileName_ would otherwise destroy
    // the copy that is to be kept.
    if (std::rename(damaged.c_str(), kept.c_str()) != 0) platform::IoErrorExit(damaged, foundation::LastIoResult());
    const foundation::SaveResult restored = foundation::ReplaceFileContents(
        fileName_, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), foundation::GroupWrite::AsUmask);
    if (!restored.Saved()) platform::IoErrorExit(fileName_, restored.Result);
    return bytes;
}

// Returns an empty string for a whole record, otherwise the reason, worded to fit inside the
// brackets of StartFromBackup's message. After a failure the bytes may be partly filled and must
// not be used.
std::string OptionsStore::ReadWholeRecord(const std::string& name, OptionsBytes& bytes) const {
    std::FILE* raw = nullptr;
    if (const int opened = foundation::OpenForReading(name, raw); opened != foundation::IoSuccess) {
        return "IOResult = " + foundation::IoResultText(opened);
    }
    const foundation::FileHandle file(raw);
    errno = 0;
    if (!ReadBytes(file.get(), bytes, 0, OptionsFileSize)) {
        return "IOResult = " + foundation::IoResultText(std::ferror(file.get()) != 0 ? foundation::IoResultFromErrno(errno)
                                                                                  : foundation::IoReadPastEnd);
    }
    if (StoredVersion(bytes) != expectedVersion_) return "it is of version " + StoredVersion(bytes);
    return {};
}

void OptionsStore::Save() {
    // When both names lead to the same file, KeepBackup would work on the options file itself and
    // could delete it after a read error.
    if (foundation::ResolveFileName(backupFileName_) != foundation::ResolveFileName(fileName_)) KeepBackup();
    const OptionsBytes bytes = options_.Serialize();
    const foundation::SaveResult saved = foundation::ReplaceFileContents(
        fileName_, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), foundation::GroupWrite::AsUmask);
    if (!saved.Saved()) platform::IoErrorExit(fileName_, saved.Result);
}

void OptionsStore::KeepBackup() const {
    // The previous file is copied to the backup rather than renamed, and both are replaced whole:
    // at no moment is either file missing or cut short. Without a previous file there is nothing
    // to keep, and an older backup goes, as any failure here goes unreported.
    std::FILE* raw = nullptr;
    if (foundation::OpenForReading(fileName_, raw) != foundation::IoSuccess) {
        RemoveIgnoringErrors(backupFileName_);
        return;
    }
    const foundation::FileHandle file(raw);
    std::string previous;
    char block[4096];
    // fread gives 0 both at the end and on an error; ferror below tells them apart, so that half a
    // file does not become the backup.
    for (std::size_t got; (got = std::fread(block, 1, sizeof block, file.get())) > 0;) previous.append(block, got);
    if (std::ferror(file.get()) != 0) {
        RemoveIgnoringErrors(backupFileName_);
        return;
    }
    foundation::ReplaceFileContents(backupFileName_, previous, foundation::GroupWrite::AsUmask);
}

std::unique_ptr<OptionsStore> CreateOptionsStore(const std::string& expectedVersion, const std::string& fileName) {
    auto store = std::make_unique<OptionsStore>(expectedVersion, fileName);
    if (!store->Load()) {
        // Stamped with the version that Load compares against, so the next start accepts the file
        // saved here.
        store->Options().SetDefaults(store->ExpectedVersion(), DefaultPassword());
        store->Save();
    }
    return store;
}

}  // namespace app
