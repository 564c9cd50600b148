#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace spectrometer::test_files {

// Writes `text` byte for byte to `name` in `directory`; returns the full path.
inline std::string WriteText(const std::filesystem::path& directory, const std::string& name, std::string_view text) {
    const std::filesystem::path full = directory / name;
    std::ofstream out(full, std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    EXPECT_TRUE(out.good()) << "could not write " << full;
    return full.string();
}

inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The lines of a file the program wrote; every line must end in CR LF.
inline std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    const std::string bytes = ReadAll(path);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = bytes.find("\r\n"); end != std::string::npos; end = bytes.find("\r\n", start)) {
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    EXPECT_EQ(start, bytes.size()) << path << " ends with a complete CR LF line";
    return lines;
}

}  // namespace spectrometer::test_files
