#include "platform/qt/QtMenuBar.h"

#include <QMenu>

#include "platform/qt/Windows1252.h"

namespace platform::qt {

namespace {

// Not the desktop's global menu: the client area must sit right below the bar.
QMenuBar* NewBar(QWidget* parent) {
    auto* bar = new QMenuBar(parent);
    bar->setNativeMenuBar(false);
    return bar;
}

}  // namespace

QtMenuBar::QtMenuBar(const Menu& menu, std::function<void(int)> onCommand)
    : onCommand_(std::move(onCommand)), bar_(NewBar(nullptr)) {
    QWidget* target = bar_;
    for (const MenuItem& item : menu.Bar()) {
        // As on Windows, the right-justified entry and all after it go to the right end.
        if (item.RightJustify && rightBar_ == nullptr) {
            rightBar_ = NewBar(bar_);
            bar_->setCornerWidget(rightBar_, Qt::TopRightCorner);
            target = rightBar_;
        }
        AddItem(item, target);
    }
    Sync();
}

QtMenuBar::~QtMenuBar() { delete bar_; }

void QtMenuBar::AddItems(const std::vector<MenuItem>& items, QWidget* target) {
    for (const MenuItem& item : items) AddItem(item, target);
}

void QtMenuBar::AddItem(const MenuItem& item, QWidget* target) {
    QAction* action = nullptr;
    if (item.IsPopup()) {
        auto* popup = new QMenu(ToQString(item.Text), target);
        AddItems(item.Children, popup);
        action = popup->menuAction();
    } else if (item.Separator) {
        action = new QAction(target);
        action->setSeparator(true);
    } else {
        action = new QAction(ToQString(item.Text), target);
        const int command = item.Command;
        QObject::connect(action, &QAction::triggered, action, [this, command, guard = QPointer<QAction>(action)] {
            onCommand_(command);
            // Qt flips the check mark of a checkable entry itself; the model decides it. The
            // command may have taken the whole window away.
            if (guard) Sync();
        });
    }
    target->addAction(action);
    actions_.emplace_back(&item, action);
}

void QtMenuBar::Sync() {
    for (const auto& [item, action] : actions_) {
        if (!action) continue;
        action->setEnabled(!item->Grayed);
        if (item->IsPopup() || item->Separator) continue;
        // Only checked entries are checkable, so unchecked ones show no empty box.
        action->setCheckable(item->Checked);
        action->setChecked(item->Checked);
    }
}

}  // namespace platform::qt
