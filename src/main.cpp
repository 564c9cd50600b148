#include <QApplication>

#include "app/SpectraApplication.h"
#include "platform/qt/QtHost.h"

int main(int argc, char* argv[]) {
    QApplication qtApplication(argc, argv);
    platform::qt::QtHost host;
    app::SpectraApplication application(host);
    return application.Run();
}
