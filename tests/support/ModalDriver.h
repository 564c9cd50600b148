#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace test_support {

// Acts once on each modal window that comes up, as a user at the keyboard would: `act` gets the
// window from the event loop the window runs in. Remembers the titles in the order seen.
class ModalDriver {
public:
    explicit ModalDriver(std::function<void(QWidget*)> act) : act_(std::move(act)) {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Step(); });
        timer_.start();
    }
    std::vector<std::string> Seen;

private:
    void Step() {
        QWidget* modal = QApplication::activeModalWidget();
        // A closed window's successor may come at its address.
        if (modal == nullptr) current_ = nullptr;
        if (modal == nullptr || modal == current_) return;
        current_ = modal;
        Seen.push_back(modal->windowTitle().toStdString());
        // Act after this timer's slot returns: a timer does not fire again while its slot runs, and
        // the keys may open the next modal window.
        QTimer::singleShot(0, modal, [this, modal = QPointer<QWidget>(modal)] {
            if (modal) act_(modal);
        });
    }

    std::function<void(QWidget*)> act_;
    QTimer timer_;
    QWidget* current_ = nullptr;
};

}  // namespace test_support
