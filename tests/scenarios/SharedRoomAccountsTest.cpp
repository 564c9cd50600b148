// Two real accounts of one group share a room's exercise directory, setgid and sticky as the README
// sets it up: what the first makes the second can add to, and what the second cannot replace it is
// told about. Needs root to make the accounts; skipped elsewhere.
#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "accounting/LoginRecord.h"
#include "accounting/StudentLog.h"
#include "options/ExerciseOptions.h"
#include "platform/MessageBox.h"
#include "platform/scripted/ScriptedHost.h"
#include "spectrometer/SpectrumSaving.h"

namespace {

namespace fs = std::filesystem;
using platform::scripted::DialogDriver;
using platform::scripted::ScriptedHost;

int Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }

// A group and two members made for the test and removed after it.
class LabAccounts {
public:
    LabAccounts() {
        const std::string suffix = std::to_string(::getpid() % 100000);
        group_ = "orvelab" + suffix;
        users_[0] = "orvea" + suffix;
        users_[1] = "orveb" + suffix;
        made_ = Run("groupadd " + group_) == 0 && Run("useradd -M -N -g " + group_ + " " + users_[0]) == 0 &&
                Run("useradd -M -N -g " + group_ + " " + users_[1]) == 0;
    }
    ~LabAccounts() {
        for (const std::string& user : users_) Run("userdel " + user);
        Run("groupdel " + group_);
    }
    bool Made() const { return made_; }
    gid_t Group() const { return ::getgrnam(group_.c_str())->gr_gid; }
    uid_t User(int i) const { return ::getpwnam(users_[i].c_str())->pw_uid; }

private:
    std::string group_;
    std::string users_[2];
    bool made_ = false;
};

// Runs `program` in a child process as the account, with a umask that shares nothing with the
// group; returns its exit code (99 for an exception, such as an unexpected message box).
int RunAs(uid_t uid, gid_t gid, const fs::path& directory, const std::function<int()>& program) {
    const pid_t child = ::fork();
    if (child == 0) {
        int code = 98;
        if (::setgroups(1, &gid) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0 && ::chdir(directory.c_str()) == 0) {
            ::umask(022);
            // The toolkit's runtime directory is the account's own, in the room, gone with it.
            const std::string runtime = "runtime-" + std::to_string(uid);
            ::mkdir(runtime.c_str(), 0700);
            ::setenv("XDG_RUNTIME_DIR", (directory / runtime).c_str(), 1);
            try {
                code = program();
            } catch (...) {
                code = 99;
            }
        }
        std::_Exit(code);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A student's session: the login block, a reading saved as JSmit001.CSP (over the file that is
// there when `overwrite`), the logout block. Returns 0 when it went as expected.
int Session(const std::string& name, bool overwrite) {
    ScriptedHost host;
    accounting::LoginRecord login;
    login.SetName(1, name);
    login.SetFileStem("JSmith");
    app::ExerciseOptions options;
    options.SetDefaults("0.87", "");
    accounting::StudentLog log("ORVE_Spe", "ORVELog.log", &login);
    log.WriteLogin();

    spectrometer::ChannelArray channels{};
    channels[0].Count = 3;
    host.ScriptDialog("STARID_DLG", [](DialogDriver& d) {
        d.Type(101, "1");
        d.Press(platform::IdOk);
    });
    host.AnswerMessage("File Name", platform::IdOk);
    if (overwrite) {
        host.AnswerMessage("Existing File", platform::IdOk);
        host.AnswerMessage("Spectrum Not Written", platform::IdOk);
    }
    const bool saved = spectrometer::SaveSpectrum(spectrometer::SaveTarget(nullptr, login, options), name, 7.0L,
                                                  channels, 1.0L);
    if (saved == overwrite) return 10;
    if (overwrite && host.Messages().back().Text.find("JSmit001.CSP Could Not Be Written.\r\nIOResult = 5: ") ==
                         std::string::npos) {
        return 11;
    }
    log.WriteLogout();
    return host.AllScriptsUsed() ? 0 : 12;
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(SharedRoomAccounts, TheSecondAccountIsLoggedAndToldWhatItCannotReplace) {
    if (::geteuid() != 0) GTEST_SKIP() << "making test accounts needs root";
    const LabAccounts accounts;
    if (!accounts.Made()) GTEST_SKIP() << "groupadd and useradd are not available";

    char pattern[] = "/tmp/orve-room-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path room = pattern;
    ASSERT_EQ(::chown(room.c_str(), 0, accounts.Group()), 0);
    ASSERT_EQ(::chmod(room.c_str(), 03775), 0);  // the group writes, setgid keeps it, sticky guards files

    EXPECT_EQ(RunAs(accounts.User(0), accounts.Group(), room, [] { return Session("Ann First", false); }), 0)
        << "the first account's session";
    EXPECT_EQ(RunAs(accounts.User(1), accounts.Group(), room, [] { return Session("Bob Second", true); }), 0)
        << "the second account's session: its log blocks written, the refusal told";

    struct stat log {};
    ASSERT_EQ(::stat((room / "ORVELog.log").c_str(), &log), 0);
    EXPECT_EQ(log.st_uid, accounts.User(0));
    EXPECT_NE(log.st_mode & S_IWGRP, 0u) << "made group-writable under a umask of 022";
    const std::string text = Read(room / "ORVELog.log");
    for (const char* line : {"Name1: Ann First", "Name1: Bob Second"}) {
        std::size_t count = 0;
        for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++count;
        EXPECT_EQ(count, 2u) << line << ": a login and a logout block\n" << text;
    }
    EXPECT_NE(Read(room / "JSmit001.CSP").find("'Ann First'"), std::string::npos) << "the first reading stays";
    fs::remove_all(room);
}

}  // namespace
