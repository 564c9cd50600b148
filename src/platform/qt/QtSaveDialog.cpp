#include "platform/qt/QtSaveDialog.h"

#include <QFileDialog>
#include <QStringList>

#include "platform/qt/Windows1252.h"

namespace platform::qt {

std::optional<SaveFileAnswer> RunSaveDialog(QWidget* owner, const SaveFileQuestion& question) {
    QFileDialog dialog(owner, ToQString(question.Caption), QString::fromStdString(question.Directory));
    dialog.setObjectName(QStringLiteral("SaveFileDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    for (const std::string& filter : question.Filters) filters << ToQString(filter);
    dialog.setNameFilters(filters);
    if (!filters.isEmpty()) dialog.selectNameFilter(filters.front());
    dialog.selectFile(ToQString(question.SuggestedName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    SaveFileAnswer answer;
    // File names are the system's, not the program's single-byte texts.
    answer.Path = dialog.selectedFiles().front().toStdString();
    answer.Filter = std::max(0, static_cast<int>(filters.indexOf(dialog.selectedNameFilter())));
    return answer;
}

}  // namespace platform::qt
