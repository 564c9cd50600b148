#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "accounting/LoginRecord.h"
#include "options/ExerciseOptions.h"
#include "platform/scripted/ScriptedHost.h"
#include "results/ResultsSet.h"

namespace results::testing {

using platform::scripted::DialogDriver;
using platform::scripted::ScriptedHost;

// A results set of three students at table 7 on the scripted host, with the data directory in a
// temporary directory of its own. The second name slot stays empty and the fourth is filled, so that
// the header shows both the skipped slot and the last one.
class ResultsTest : public ::testing::Test {
protected:
    ResultsTest() {
        std::random_device random;
        directory = std::filesystem::temp_directory_path() / ("orve-results-" + std::to_string(random()));
        std::filesystem::create_directories(directory);
        options.SetDefaults("0.87", "password");
        options.DataDirectory = directory.string() + "/";
        login.SetName(1, "John Smith");
        login.SetName(3, "Mary Jones");
        login.SetName(4, "Ann Lee");
        login.SetTableNumber("7");
        login.SetFileStem("JSmith");
        host.Time().Set(2026, 12, 21, 9, 5, 30);
    }
    ~ResultsTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    }

    std::string PathOf(const std::string& file) const { return (directory / file).string(); }
    void WriteText(const std::string& file, const std::string& text) const {
        std::ofstream out(directory / file, std::ios::binary);
        out << text;
    }
    std::string ReadText(const std::string& file) const {
        std::ifstream in(directory / file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::vector<ClassificationRecord> All() {
        std::vector<ClassificationRecord> all;
        set.ForEach([&all](const ClassificationRecord& r) { all.push_back(r); });
        return all;
    }
    void Add(const std::string& name, float vmag, const std::string& type, const std::string& remarks = "") {
        set.AddRecord(MakeRecord(name, vmag, type, remarks));
    }

    ScriptedHost host;
    std::filesystem::path directory;
    app::ExerciseOptions options;
    accounting::LoginRecord login;
    ResultsSet set{login, options};
};

}  // namespace results::testing
