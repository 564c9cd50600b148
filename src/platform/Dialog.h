#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Resources.h"

namespace platform {

class Window;

enum class Notification { DoubleClick, SelectionChange };

// The live state of one control of a dialog; hosts show it and write user input back into it.
struct ControlState {
    const ControlTemplate* Template = nullptr;
    std::string Text;
    int Limit = 0;  // edit fields: most characters kept; 0 = no limit set
    bool Checked = false;
    bool Enabled = true;
    std::vector<std::string> Items;  // list boxes
    int Selection = -1;

    int Id() const { return Template->Id; }
    ControlKind Kind() const { return Template->Kind; }
};

// A modal dialog built from a template resource. Parts derive from it, fill fields in
// SetupDialog and react to buttons in OnCommand; the caller runs it with Execute.
class Dialog {
public:
    Dialog(Window* parent, std::string_view resourceName);
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;
    virtual ~Dialog() = default;

    // Runs the dialog modally and returns the code it was ended with.
    int Execute();
    // Shows the dialog without waiting for it; the program goes on and closes it with CloseModeless.
    void ShowModeless();
    void CloseModeless();

    virtual void SetupDialog() {}
    // Buttons; by default 1 ends the dialog with 1 and 2 (also Escape and the close box) with 2.
    virtual void OnCommand(int id);
    virtual void OnNotify(int id, Notification what) { (void)id; (void)what; }

    void EndDialog(int code);
    bool Ended() const { return ended_; }
    int EndCode() const { return endCode_; }

    // Field routines: an edit field's text and its limit are set together; reading names the most
    // characters wanted and gives the text without control characters (WithoutControlCharacters).
    // Each throws ResourceError when the template has no such control.
    void SetField(int id, std::string_view text, int limit);
    std::string Field(int id, int maxLength) const;
    void SetText(int id, std::string_view text);
    void SetCheck(int id, bool checked);
    bool IsChecked(int id) const;
    void ListAdd(int id, std::string_view line);
    void ListSelect(int id, int index);
    int ListSelection(int id) const;
    void EnableControl(int id, bool enabled);

    const DialogTemplate& Template() const { return *template_; }
    Window* Parent() const { return parent_; }
    ControlState& Control(int id);
    const ControlState& Control(int id) const;
    std::vector<ControlState>& Controls() { return controls_; }

    // Hosts and scripts: the user typed into a field (kept within its limit).
    void Type(int id, std::string_view text);

private:
    Window* parent_;
    const DialogTemplate* template_;
    std::vector<ControlState> controls_;
    bool ended_ = false;
    int endCode_ = 0;
};

}  // namespace platform
