// One save as the program makes it, for a test that watches its system calls with strace:
//   orve-save-probe replace|create|append FILE TEXT
// Exit code 0 when the save succeeded, 1 when it failed, 2 for a wrong command line.
#include <string_view>

#include "foundation/TextFile.h"

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    const std::string_view how = argv[1];
    foundation::SaveResult (*save)(std::string_view, std::string_view) = nullptr;
    if (how == "replace") save = foundation::ReplaceFileContents;
    if (how == "create") save = foundation::CreateFileContents;
    if (how == "append") save = foundation::AppendFileContents;
    if (save == nullptr) return 2;
    return save(argv[2], argv[3]).Saved() ? 0 : 1;
}
