#include "FuzzInput.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include <unistd.h>

#include "FuzzHost.h"

namespace fuzz {
namespace {

// Every execution writes its input to a file: in memory where the system offers a place for it.
std::filesystem::path TemporaryRoot() {
    const std::filesystem::path memory = "/dev/shm";
    if (access(memory.c_str(), W_OK | X_OK) == 0) return memory;
    return std::filesystem::temp_directory_path();
}

// A private directory for the inputs; removed when the fuzzer ends normally.
class WorkDirectory {
public:
    WorkDirectory() {
        std::string pattern = (TemporaryRoot() / "orve-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create " + pattern);
        path_ = pattern;
    }
    ~WorkDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    WorkDirectory(const WorkDirectory&) = delete;
    WorkDirectory& operator=(const WorkDirectory&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

void WriteFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    Require(file != nullptr, "the input file can be created");
    const bool written = std::fwrite(data, 1, size, file) == size;
    Require(std::fclose(file) == 0 && written, "the input file can be written");
}

}  // namespace

void ReadAsFile(const std::uint8_t* data, std::size_t size, std::string_view name,
                const std::function<void(const std::string& path)>& read) {
    static WorkDirectory directory;
    static FuzzHost host;
    const std::filesystem::path path = directory.Path() / name;
    WriteFile(path, data, size);
    try {
        read(path.string());
    } catch (const ProgramEnded&) {
        // The reader reported the file as unreadable and ended the program, as it should.
    }
}

void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "orve fuzz target: broken promise: %s\n", what);
    std::abort();
}

}  // namespace fuzz
