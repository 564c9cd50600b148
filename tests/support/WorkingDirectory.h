#pragma once

#include <filesystem>

namespace test_support {

// The current directory for the lifetime of the object; the previous one comes back after it.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::filesystem::path& path) : saved_(std::filesystem::current_path()) {
        std::filesystem::current_path(path);
    }
    ~WorkingDirectory() { std::filesystem::current_path(saved_); }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    std::filesystem::path saved_;
};

}  // namespace test_support
