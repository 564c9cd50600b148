// What a save asks of the system, watched with strace: the order of flushes, renames and locks that
// no look at the files left behind can tell.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/TemporaryDirectory.h"

namespace {

namespace fs = std::filesystem;

// One traced system call: "name(args) = result".
struct Call {
    std::string Name;
    std::string Args;
    long Result = -1;

    // The first argument, a descriptor for the calls that take one.
    std::string First() const { return Args.substr(0, Args.find(',')); }
    // The quoted texts among the arguments, in order.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (std::size_t open = Args.find('"'); open != std::string::npos; open = Args.find('"', open + 1)) {
            const std::size_t close = Args.find('"', open + 1);
            if (close == std::string::npos) break;
            texts.push_back(Args.substr(open + 1, close - open - 1));
            open = close;
        }
        return texts;
    }
};

std::vector<Call> ReadTrace(const fs::path& log) {
    std::vector<Call> calls;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) {
        // strace pads the calls to a column before " = result".
        const std::size_t open = line.find('(');
        const std::size_t equals = line.rfind(" = ");
        if (open == std::string::npos || equals == std::string::npos || equals < open) continue;
        const std::size_t close = line.find_last_not_of(' ', equals);
        if (line[close] != ')') continue;
        calls.push_back({line.substr(0, open), line.substr(open + 1, close - open - 1),
                         std::strtol(line.c_str() + equals + 3, nullptr, 10)});
    }
    return calls;
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// Empty when strace can watch a program here; else why not.
std::string WhyNoTrace() {
    if (std::system("command -v strace > /dev/null 2>&1") != 0) return "strace is not installed";
    if (std::system("strace -o /dev/null true > /dev/null 2>&1") != 0) return "ptrace is not allowed here";
    return {};
}

class SaveSystemCalls : public ::testing::Test {
protected:
    void SetUp() override {
        if (const std::string why = WhyNoTrace(); !why.empty()) GTEST_SKIP() << why;
    }

    // The calls of one save by the probe; expects it to succeed.
    std::vector<Call> Traced(const std::string& how, const fs::path& file, const std::string& text) {
        const fs::path log = directory.Path() / ("trace-" + how);
        // LeakSanitizer cannot run under ptrace: a sanitized probe is traced with it off.
        const std::string command =
            "ASAN_OPTIONS=detect_leaks=0 strace -qq -s 4096 -e trace=open,openat,write,fsync,fdatasync,close,rename,renameat,renameat2,"
            "link,linkat,flock -o " + Quoted(log.string()) + " " + Quoted(ORVE_SAVE_PROBE) + " " + how + " " +
            Quoted(file.string()) + " " + Quoted(text);
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return ReadTrace(log);
    }

    test_support::TemporaryDirectory directory;
};

// The index of the first call from `from` on that `matches`; calls.size() when none does.
template <typename Match>
std::size_t Find(const std::vector<Call>& calls, std::size_t from, Match matches) {
    while (from < calls.size() && !matches(calls[from])) ++from;
    return from;
}

bool IsOneOf(const std::string& name, const std::vector<std::string>& names) {
    for (const std::string& n : names) {
        if (n == name) return true;
    }
    return false;
}

std::string Listing(const std::vector<Call>& calls) {
    std::string text;
    for (const Call& c : calls) text += c.Name + "(" + c.Args.substr(0, 120) + ") = " + std::to_string(c.Result) + "\n";
    return text;
}

TEST_F(SaveSystemCalls, AWholeFileSaveFlushesItsNewFileBeforePlacingItAndTheDirectoryAfter) {
    struct Case {
        const char* how;
        bool targetExists;
        std::vector<std::string> placing;  // the calls that put the new file at the target's name
    };
    const std::vector<Case> cases = {
        {"replace", true, {"rename", "renameat", "renameat2"}},
        {"replace", false, {"rename", "renameat", "renameat2"}},
        {"create", false, {"link", "linkat"}},  // a file that must be new
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        const fs::path target = directory.Path() / (std::string(c.how) + (c.targetExists ? "-old.txt" : "-new.txt"));
        if (c.targetExists) directory.Write(target.filename(), {'o', 'l', 'd'});
        const std::vector<Call> calls = Traced(c.how, target, "new contents");
        SCOPED_TRACE(std::string(c.how) + (c.targetExists ? " over a file" : " of a new file") + "; calls:\n" +
                     Listing(calls));

        const std::string prefix = target.string() + ".";
        const std::size_t made = Find(calls, 0, [&](const Call& k) {
            const auto texts = k.Texts();
            return (k.Name == "openat" || k.Name == "open") && !texts.empty() && texts[0].starts_with(prefix) &&
                   texts[0].ends_with(".tmp~");
        });
        ASSERT_LT(made, calls.size()) << "no temporary file beside the target";
        const std::string temporary = calls[made].Texts()[0];
        EXPECT_NE(calls[made].Args.find("O_EXCL"), std::string::npos) << "made exclusively";
        EXPECT_NE(calls[made].Args.find("O_NOFOLLOW"), std::string::npos) << "never through a link";
        ASSERT_GE(calls[made].Result, 0);
        const std::string fd = std::to_string(calls[made].Result);

        const std::size_t written = Find(calls, made, [&](const Call& k) { return k.Name == "write" && k.First() == fd; });
        const std::size_t flushed = Find(calls, made, [&](const Call& k) {
            return (k.Name == "fsync" || k.Name == "fdatasync") && k.First() == fd;
        });
        const std::size_t closed = Find(calls, made, [&](const Call& k) { return k.Name == "close" && k.First() == fd; });
        const std::size_t placed = Find(calls, made, [&](const Call& k) {
            const auto texts = k.Texts();
            return IsOneOf(k.Name, c.placing) && texts.size() == 2 && texts[0] == temporary && texts[1] == target.string();
        });
        EXPECT_LT(written, flushed) << "the contents written, then flushed";
        EXPECT_LT(flushed, closed) << "flushed while the file is open";
        ASSERT_LT(placed, calls.size()) << "the temporary file is never put at the target's name";
        EXPECT_LT(flushed, placed) << "flushed before it takes the target's name";
        EXPECT_EQ(calls[placed].Result, 0);

        const std::size_t opened = Find(calls, placed, [&](const Call& k) {
            const auto texts = k.Texts();
            return (k.Name == "openat" || k.Name == "open") && !texts.empty() &&
                   texts[0] == directory.Path().string() && k.Args.find("O_DIRECTORY") != std::string::npos;
        });
        ASSERT_LT(opened, calls.size()) << "the directory is not opened after the file took its name";
        const std::string dirFd = std::to_string(calls[opened].Result);
        EXPECT_LT(Find(calls, opened, [&](const Call& k) { return k.Name == "fsync" && k.First() == dirFd; }),
                  calls.size())
            << "the directory is flushed after the rename";
    }
}

TEST_F(SaveSystemCalls, EveryWriteOfALogAppendIsUnderTheExclusiveLock) {
    const fs::path log = directory.Path() / "ORVELog.log";
    directory.Write(log.filename(), {'o', 'l', 'd', '\n'});
    const std::vector<Call> calls = Traced("append", log, std::string(3000, 'x'));
    SCOPED_TRACE("calls:\n" + Listing(calls));

    // The open that gave the file: a first attempt to make it new fails on the existing log.
    const std::size_t opened = Find(calls, 0, [&](const Call& k) {
        const auto texts = k.Texts();
        return (k.Name == "openat" || k.Name == "open") && !texts.empty() && texts[0] == log.string() &&
               k.Result >= 0;
    });
    ASSERT_LT(opened, calls.size());
    EXPECT_NE(calls[opened].Args.find("O_APPEND"), std::string::npos);
    const std::string fd = std::to_string(calls[opened].Result);
    const std::size_t locked = Find(calls, opened, [&](const Call& k) {
        return k.Name == "flock" && k.First() == fd && k.Args.find("LOCK_EX") != std::string::npos;
    });
    const std::size_t unlocked = Find(calls, opened, [&](const Call& k) {
        return k.Name == "flock" && k.First() == fd && k.Args.find("LOCK_UN") != std::string::npos;
    });
    ASSERT_LT(locked, calls.size()) << "no exclusive lock";
    ASSERT_LT(unlocked, calls.size()) << "the lock is never released";
    EXPECT_EQ(calls[locked].Result, 0);
    int writes = 0;
    for (std::size_t i = opened; i < calls.size(); ++i) {
        if (calls[i].Name != "write" || calls[i].First() != fd) continue;
        ++writes;
        EXPECT_GT(i, locked) << "a write before the lock";
        EXPECT_LT(i, unlocked) << "a write after the release";
    }
    EXPECT_GT(writes, 0) << "the block was never written";
}

}  // namespace
