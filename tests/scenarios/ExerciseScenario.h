#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

#include "options/ExerciseOptions.h"
#include "options/OptionsStore.h"
#include "app/SpectraApplication.h"
#include "platform/MessageBox.h"
#include "platform/scripted/ScriptedHost.h"

namespace scenarios {

namespace fs = std::filesystem;

// A file of the data directory shipped with the program.
inline fs::path BundledFile(const std::string& name) { return fs::path(ORVE_BUNDLED_DATA) / name; }

// The whole program on the scripted host, run in a directory of its own that holds copies of the
// bundled data the scenario asks for.
class ExerciseScenario : public ::testing::Test {
protected:
    ExerciseScenario() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        directory_ = fs::temp_directory_path() / ("orve-scenario-" + std::string(test->name()) + "-" +
                                                  std::to_string(::getpid()));
        fs::remove_all(directory_);
        fs::create_directories(directory_);
        previous_ = fs::current_path();
        fs::current_path(directory_);
        host_ = std::make_unique<platform::scripted::ScriptedHost>();
    }

    ~ExerciseScenario() override {
        app_.reset();
        host_.reset();
        fs::current_path(previous_);
        std::error_code ignored;
        fs::remove_all(directory_, ignored);
    }

    void CopyBundled(std::initializer_list<const char*> names) {
        for (const char* name : names) fs::copy_file(BundledFile(name), directory_ / name, fs::copy_options::overwrite_existing);
    }

    // The two lists and the pictures: enough for a run up to the title.
    void CopySpineData() {
        CopyBundled({"JSpec.spi", "SpecFils.dat", "ORVELogo.bmp", "ORVELg16.bmp", "SpecLab.bmp", "SpecL16.bmp",
                     "Reminder.spc"});
    }

    // Every star file the bundled star fields list names, for observing.
    void CopyStarFields() { CopyFilesListedIn("SpecFils.dat"); }

    // Every file a bundled list names first on its lines between apostrophes.
    void CopyFilesListedIn(const std::string& listName) {
        std::ifstream list(BundledFile(listName));
        for (std::string line; std::getline(list, line);) {
            const std::size_t open = line.find('\'');
            const std::size_t close = line.find('\'', open + 1);
            if (close != std::string::npos) CopyBundled({line.substr(open + 1, close - open - 1).c_str()});
        }
    }

    // An options file with the defaults as changed by `change`.
    void WriteOptions(const std::function<void(app::ExerciseOptions&)>& change) {
        app::ExerciseOptions options;
        options.SetDefaults("0.87", app::DefaultPassword());
        change(options);
        const app::OptionsBytes bytes = options.Serialize();
        WriteFile("Specopts.ini", std::string(bytes.begin(), bytes.end()));
    }

    void WriteFile(const std::string& name, const std::string& bytes) {
        std::ofstream out(directory_ / name, std::ios::binary);
        out << bytes;
    }

    std::string ReadFile(const std::string& name) const {
        std::ifstream in(directory_ / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    bool Exists(const std::string& name) const { return fs::exists(directory_ / name); }

    // A new program run on a new window system, in an emptied directory: for tables of cases.
    void NewRun() {
        app_.reset();
        host_.reset();
        for (const auto& entry : fs::directory_iterator(directory_)) fs::remove_all(entry.path());
        host_ = std::make_unique<platform::scripted::ScriptedHost>();
    }

    platform::scripted::ScriptedHost& host() { return *host_; }
    const platform::scripted::ScriptedHost& host() const { return *host_; }

    app::SpectraMainWindow& Start() {
        app_ = std::make_unique<app::SpectraApplication>(host());
        app_->Start();
        host().ProcessPending();
        return *app_->MainWindow();
    }

    // The students type their names and confirm.
    void ScriptLogin(const std::string& name1, const std::string& table = "") {
        host().ScriptDialog("LOGIN", [=](platform::scripted::DialogDriver& d) {
            d.Type(1011, name1);
            if (!table.empty()) d.Type(1015, table);
            d.Press(platform::IdOk);
        });
        host().AnswerMessage("Login Complete", platform::IdYes);
    }

    // The text of the last message box with this caption, or a note that none was shown.
    std::string LastMessage(const std::string& caption) const {
        for (auto it = host().Messages().rbegin(); it != host().Messages().rend(); ++it) {
            if (it->Caption == caption) return it->Text;
        }
        return "<no message \"" + caption + "\">";
    }

    int MessageCount(const std::string& caption) const {
        int n = 0;
        for (const auto& m : host().Messages()) n += m.Caption == caption ? 1 : 0;
        return n;
    }

    std::unique_ptr<platform::scripted::ScriptedHost> host_;
    std::unique_ptr<app::SpectraApplication> app_;

private:
    fs::path directory_;
    fs::path previous_;
};

}  // namespace scenarios
