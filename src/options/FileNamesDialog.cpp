/*
 * Lets the instructor edit the file names of the exercise options. SetupDialog fills the boxes
 * from options_ and OnCommand writes them back on Ok; both walk the NameFields table, so a name is
 * shown and stored through the same row. The data directory goes through the DirectoryPath
 * functions instead, because its final backslash is hidden in the dialog and put back on Ok.
 * RunFileNames keeps the dialog running until OnCommand has set Finished.
 */
#include "options/FileNamesDialog.h"

#include <array>
#include <string>

#include "options/DirectoryPath.h"
#include "platform/MessageBox.h"
#include "resources/OptionsDialogIds.h"

namespace options {

namespace {

using app::ExerciseOptions;
using namespace resources;

constexpr int NameLimit = static_cast<int>(app::FileNameSize - 1);
constexpr int PathLimit = static_cast<int>(app::PathSize - 1);

// Ties a control id to the string member it edits and to the most characters that member may hold.
struct NameField {
    int Id;
    std::string ExerciseOptions::*Text;
    int Limit;
};

// Every field but the directory, which has a rule of its own.
constexpr std::array<NameField, 15> NameFields = {{
    {IdLogoBitmap256, &ExerciseOptions::LogoBitmap256, NameLimit},
    {IdLogoBitmap16, &ExerciseOptions::LogoBitmap16, NameLimit},
    {IdTitleBitmap256, &ExerciseOptions::TitleBitmap256, NameLimit},
    {IdTitleBitmap16, &ExerciseOptions::TitleBitmap16, NameLimit},
    {IdStarFieldsList, &ExerciseOptions::StarFieldsList, NameLimit},
    {IdSpectraIndexList, &ExerciseOptions::SpectraIndexList, NameLimit},
    {IdAtlasFilesList, &ExerciseOptions::AtlasFilesList, NameLimit},
    {IdSpectralLineList, &ExerciseOptions::SpectralLineList, NameLimit},
    {IdUnknownsList, &ExerciseOptions::UnknownsList, NameLimit},
    {IdMainHelpList, &ExerciseOptions::MainHelpList, NameLimit},
    {IdClassifyHelpList, &ExerciseOptions::ClassifyHelpList, NameLimit},
    {IdUserHelpFile, &ExerciseOptions::UserHelpFile, NameLimit},
    {IdReminderFile, &ExerciseOptions::ReminderFile, NameLimit},
    {IdSpreadsheetProgram, &ExerciseOptions::SpreadsheetProgram, PathLimit},
    {IdLogFile, &ExerciseOptions::LogFile, PathLimit},
}};

}  // namespace

// Keeps a reference, so the options have to outlive the dialog.
FileNamesDialog::FileNamesDialog(platform::Window* parent, ExerciseOptions& options)
    : Dialog(parent, "STARTUP2"), options_(options) {}

void FileNamesDialog::SetupDialog() {
    SetField(IdDataDirectory, ShownDirectory(options_.DataDirectory), PathLimit);
    for (const NameField& f : NameFields) SetField(f.Id, options_.*f.Text, f.Limit);
}

void FileNamesDialog::OnCommand(int id) {
    if (id == platform::IdOk) {
        // The directory is checked before anything is written, so a refusal leaves the options
        // untouched and does not end the dialog.
        const std::string directory = Field(IdDataDirectory, PathLimit);
        if (const std::string refusal = DirectoryRefusal(directory); !refusal.empty()) {
            platform::Beep();
            platform::MessageBox(refusal, "File Name Options", platform::MbOk | platform::MbIconExclamation);
            return;
        }
        options_.DataDirectory = WithDirectorySeparator(directory);
        for (const NameField& f : NameFields) options_.*f.Text = Field(f.Id, f.Limit);
    }
    if (id == platform::IdOk || id == platform::IdCancel) {
        // RunFileNames loops on this flag; without it the dialog would be executed again after
        // EndDialog.
        Finished = true;
        EndDialog(id);
    }
}

void RunFileNames(platform::Window* parent, ExerciseOptions& options) {
    FileNamesDialog dialog(parent, options);
    while (!dialog.Finished) dialog.Execute();
}

}  // namespace options
