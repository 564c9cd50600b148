#include "platform/Dialog.h"

#include "foundation/FixedText.h"
#include "foundation/TypedText.h"
#include "platform/Host.h"
#include "platform/MessageBox.h"

namespace platform {

Dialog::Dialog(Window* parent, std::string_view resourceName)
    : parent_(parent), template_(&DialogResource(resourceName)) {
    controls_.reserve(template_->Controls.size());
    for (const ControlTemplate& t : template_->Controls) {
        ControlState state;
        state.Template = &t;
        if (t.Kind != ControlKind::Edit && t.Kind != ControlKind::ListBox) state.Text = t.Text;
        controls_.push_back(std::move(state));
    }
}

int Dialog::Execute() {
    ended_ = false;
    endCode_ = 0;
    SetupDialog();
    return CurrentHost().RunDialog(*this);
}

void Dialog::ShowModeless() {
    ended_ = false;
    endCode_ = 0;
    SetupDialog();
    CurrentHost().ShowModeless(*this);
}

void Dialog::CloseModeless() { CurrentHost().CloseModeless(*this); }

void Dialog::OnCommand(int id) {
    if (id == IdOk || id == IdCancel) EndDialog(id);
}

void Dialog::EndDialog(int code) {
    ended_ = true;
    endCode_ = code;
}

ControlState& Dialog::Control(int id) {
    for (ControlState& c : controls_) {
        if (c.Id() == id) return c;
    }
    throw ResourceError("dialog \"" + template_->Name + "\" has no control " + std::to_string(id));
}

const ControlState& Dialog::Control(int id) const { return const_cast<Dialog*>(this)->Control(id); }

void Dialog::SetField(int id, std::string_view text, int limit) {
    ControlState& c = Control(id);
    c.Limit = limit;
    c.Text = limit > 0 ? foundation::CutText(text, static_cast<std::size_t>(limit)) : std::string(text);
}

std::string Dialog::Field(int id, int maxLength) const {
    return foundation::CutText(foundation::WithoutControlCharacters(Control(id).Text),
                               static_cast<std::size_t>(maxLength < 0 ? 0 : maxLength));
}

void Dialog::Type(int id, std::string_view text) {
    ControlState& c = Control(id);
    c.Text = c.Limit > 0 ? foundation::CutText(text, static_cast<std::size_t>(c.Limit)) : std::string(text);
}

void Dialog::SetText(int id, std::string_view text) { Control(id).Text = std::string(text); }

void Dialog::SetCheck(int id, bool checked) { Control(id).Checked = checked; }

bool Dialog::IsChecked(int id) const { return Control(id).Checked; }

void Dialog::ListAdd(int id, std::string_view line) { Control(id).Items.emplace_back(line); }

void Dialog::ListSelect(int id, int index) {
    ControlState& c = Control(id);
    c.Selection = (index >= 0 && index < static_cast<int>(c.Items.size())) ? index : -1;
}

int Dialog::ListSelection(int id) const { return Control(id).Selection; }

void Dialog::EnableControl(int id, bool enabled) { Control(id).Enabled = enabled; }

}  // namespace platform
