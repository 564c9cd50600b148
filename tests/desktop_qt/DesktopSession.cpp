#include "DesktopSession.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <thread>

extern char** environ;

namespace desktop {

namespace {

std::string& Problem() {
    static std::string problem;
    return problem;
}

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream directories(path != nullptr ? path : "/usr/bin:/bin");
    for (std::string directory; std::getline(directories, directory, ':');) {
        if (!directory.empty() && ::access((directory + "/" + program).c_str(), X_OK) == 0) return true;
    }
    return false;
}

// Starts a program of the PATH with its output thrown away. Descriptors without close-on-exec, as a
// pipe's, stay open in it.
int Spawn(const std::vector<std::string>& words) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? pid : 0;
}

// The standard output of a command of the PATH, run on the display.
std::string Output(const std::string& command) {
    std::string text;
    if (FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r")) {
        char buffer[512];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
        ::pclose(pipe);
    }
    return text;
}

bool Run(const std::string& program, const std::vector<std::string>& arguments) {
    std::string command = program;
    for (const std::string& a : arguments) command += " '" + a + "'";
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

std::vector<std::uint64_t> WindowIds(const std::string& property) {
    std::vector<std::uint64_t> ids;
    const std::string text = Output("xprop -root " + property);
    for (std::size_t at = text.find("0x"); at != std::string::npos; at = text.find("0x", at + 2)) {
        ids.push_back(std::stoull(text.substr(at), nullptr, 16));
    }
    return ids;
}

void Stop(int& pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    pid = 0;
}

}  // namespace

const std::string& DesktopProblem() { return Problem(); }
void SetDesktopProblem(const std::string& problem) { Problem() = problem; }

bool DesktopSession::Start() {
    for (const char* tool : {"Xvfb", "openbox", "xprop", "xdotool", "wmctrl"}) {
        if (!OnPath(tool)) {
            problem_ = std::string(tool) + " is not installed";
            return false;
        }
    }
    int fds[2];
    if (::pipe(fds) != 0) {
        problem_ = "no pipe for Xvfb's display number";
        return false;
    }
    // Xvfb takes the first free display and writes its number to the descriptor.
    server_ = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    ::close(fds[1]);
    std::string number;
    char c = 0;
    while (server_ > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (server_ <= 0 || number.empty()) {
        problem_ = "Xvfb did not start";
        desktop::Stop(server_);
        return false;
    }
    display_ = std::stoi(number);
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
    windowManager_ = Spawn({"openbox", "--sm-disable"});
    // openbox runs once it names itself on the root window.
    for (int i = 0; i < 100; ++i) {
        if (Output("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    problem_ = "openbox did not start on display :" + number;
    Stop();
    return false;
}

void DesktopSession::Stop() {
    desktop::Stop(windowManager_);
    desktop::Stop(server_);
}

std::vector<std::uint64_t> StackingOrder() { return WindowIds("_NET_CLIENT_LIST_STACKING"); }

std::uint64_t ActiveWindow() {
    const std::vector<std::uint64_t> ids = WindowIds("_NET_ACTIVE_WINDOW");
    return ids.empty() ? 0 : ids.front();
}

bool XDoTool(const std::vector<std::string>& arguments) { return Run("xdotool", arguments); }
bool WmCtrl(const std::vector<std::string>& arguments) { return Run("wmctrl", arguments); }

}  // namespace desktop
