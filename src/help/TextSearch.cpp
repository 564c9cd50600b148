#include "help/TextSearch.h"

#include "platform/MessageBox.h"

namespace help {

void ReportNotFound(const std::string& searchText) {
    platform::Beep();
    platform::MessageBox("\"" + searchText + "\" Not Found", "No Match", platform::MbOk);
}

}  // namespace help
