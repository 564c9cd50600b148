#include "app/SpectraApplication.h"

namespace app {

SpectraApplication::SpectraApplication(platform::Host& host, std::string name)
    : host_(host), name_(std::move(name)) {
    platform::SetCurrentHost(&host_);
}

SpectraApplication::~SpectraApplication() { mainWindow_.reset(); }

void SpectraApplication::Start() {
    mainWindow_ = std::make_unique<SpectraMainWindow>(settings_, random_);
    mainWindow_->Create();
    mainWindow_->Show();
}

int SpectraApplication::Run() {
    Start();
    host_.Run();
    return 0;
}

}  // namespace app
