#pragma once

#include <functional>
#include <utility>
#include <vector>

#include <QAction>
#include <QMenuBar>
#include <QPointer>

#include "platform/Menu.h"

namespace platform::qt {

// A window's menu bar shown by Qt: built once from the menu model, whose shape never changes
// (the model must outlive the bar), and brought in step with its grayed and checked marks
// whenever the model says it changed.
// Entries from the first right-justified one on sit in a second bar at the right end.
class QtMenuBar {
public:
    QtMenuBar(const Menu& menu, std::function<void(int)> onCommand);
    QtMenuBar(const QtMenuBar&) = delete;
    QtMenuBar& operator=(const QtMenuBar&) = delete;
    ~QtMenuBar();

    // The bar to put above the client area; whoever takes it becomes its Qt parent.
    QMenuBar* Bar() const { return bar_; }
    // The bar at the right end, or null when no entry is right-justified.
    QMenuBar* RightBar() const { return rightBar_; }
    void Sync();

private:
    void AddItems(const std::vector<MenuItem>& items, QWidget* target);
    void AddItem(const MenuItem& item, QWidget* target);

    std::function<void(int)> onCommand_;
    QPointer<QMenuBar> bar_;
    QPointer<QMenuBar> rightBar_;
    std::vector<std::pair<const MenuItem*, QPointer<QAction>>> actions_;
};

}  // namespace platform::qt
