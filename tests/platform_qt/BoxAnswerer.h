#pragma once

#include <functional>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace test_support {

// Answers each message box that comes up with a key, from the event loop the box runs in (a box
// shown inside a handler runs its own loop there); remembers the owner of the last one. A box the
// key leaves open is taken away after half a second.
class BoxAnswerer {
public:
    explicit BoxAnswerer(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this, key, modifiers] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            if (box != current_) {
                current_ = box;
                ticks_ = 0;
                Owner = box->parentWidget();
                ++Answered;
                QTest::keyClick(box, key, modifiers);
            } else if (++ticks_ > 50) {
                box->reject();
            }
        });
        timer_.start();
    }

    QWidget* Owner = nullptr;
    int Answered = 0;

private:
    QTimer timer_;
    QMessageBox* current_ = nullptr;
    int ticks_ = 0;
};

}  // namespace test_support
