#pragma once

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include <QDialog>

#include "platform/Dialog.h"

namespace platform::qt {

// Shown when an edit field refuses a character that the program's files cannot hold.
inline constexpr std::string_view UnstorableCharacterCaption = "Character Not Accepted";
inline constexpr std::string_view UnstorableCharacterText =
    "This character cannot be stored in the exercise's files.\r\nPlease type a similar letter instead.";

// A program dialog as a modal Qt dialog: the template's controls as widgets at their rectangles,
// each named by its id (so that tests can find it), showing the dialog's control states. Every
// button and list notification writes what the user did back into the states, runs the
// dialog's handler, and then closes the dialog if the handler ended it, or shows the states again.
// The first edit field has the focus when the dialog opens; an edit field's text is selected
// when the dialog opens in it and when Tab or a label's mnemonic brings the focus there (coming back
// to the dialog keeps the caret where it was, as on the platform the exercise comes from).
class QtDialog final : public QDialog {
public:
    QtDialog(Dialog& dialog, QWidget* owner);

    // Runs modally; returns the code the dialog was ended with.
    int Run();
    // Shows it without waiting, with the keyboard focus and the input of every window; the caller
    // deletes it to close it.
    void Open();

protected:
    // Escape and the close box are button 2, as on Windows.
    void reject() override;

private:
    QWidget* Build(const ControlState& state);
    void SetBuddies();
    void NameFromLabels();
    void FitTheScreen(QWidget* owner);
    void Dispatch(const std::function<void()>& handler);
    // Widgets into control states, and back.
    void Save();
    void Load();

    Dialog& dialog_;
    std::vector<std::pair<ControlState*, QWidget*>> widgets_;
};

}  // namespace platform::qt
