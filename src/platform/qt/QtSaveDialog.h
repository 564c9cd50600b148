#pragma once

#include <optional>

#include <QWidget>

#include "platform/Host.h"

namespace platform::qt {

// Qt's own file dialog for saving (the same on every desktop), over `owner`, in the question's
// directory with its suggested name and filters. It does not ask before replacing a file: the
// program does, in its own words. The dialog's object name is "SaveFileDialog".
std::optional<SaveFileAnswer> RunSaveDialog(QWidget* owner, const SaveFileQuestion& question);

}  // namespace platform::qt
