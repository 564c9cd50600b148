/*
 * Splits a command line, starts it with posix_spawnp and keeps the process id under a number of
 * its own. Running asks the system about that id and drops the entry once the program has ended.
 */
#include "platform/qt/SpawnedPrograms.h"

#include <spawn.h>
#include <sys/wait.h>

#include <vector>

#include "foundation/CommandWords.h"
#include "platform/ProgramStart.h"

extern char** environ;

namespace platform::qt {

long SpawnedPrograms::Start(const std::string& commandLine) {
    std::vector<std::string> words = foundation::CommandWords(commandLine);
    if (words.empty()) return StartFileNotFound;
    // The pointers lead into `words`, which must stay unchanged until the spawn returns;
    // posix_spawnp needs the closing null.
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int err = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (err != 0) return StartCodeFromErrno(err, words.front());
    const long process = next_++;
    started_[process] = pid;
    return process;
}

bool SpawnedPrograms::Running(long process) {
    auto it = started_.find(process);
    if (it == started_.end()) return false;
    int status = 0;
    // With WNOHANG waitpid returns 0 while the child still runs.
    if (waitpid(it->second, &status, WNOHANG) == 0) return true;
    started_.erase(it);
    return false;
}

}  // namespace platform::qt
