#pragma once

#include <string>
#include <utility>

#include "platform/Resources.h"

// The kinds of control the dialog templates are written with, at their usual sizes.
namespace resources {

using platform::ControlKind;
using platform::ControlTemplate;
using platform::Rect;
using platform::StyleNone;

inline ControlTemplate Label(std::string text, int x, int y, int w, int h = 20, unsigned style = StyleNone) {
    return ControlTemplate{ControlKind::Static, -1, std::move(text), Rect::FromSize(x, y, w, h), style};
}

inline ControlTemplate Text(int id, int x, int y, int w, int h = 20, unsigned style = StyleNone) {
    return ControlTemplate{ControlKind::Static, id, "", Rect::FromSize(x, y, w, h), style};
}

inline ControlTemplate Edit(int id, int x, int y, int w, unsigned style = StyleNone) {
    return ControlTemplate{ControlKind::Edit, id, "", Rect::FromSize(x, y, w, 24), style};
}

inline ControlTemplate Button(int id, std::string text, int x, int y, int w = 90, bool isDefault = false) {
    return ControlTemplate{isDefault ? ControlKind::DefaultButton : ControlKind::PushButton, id, std::move(text),
                           Rect::FromSize(x, y, w, 28), StyleNone};
}

inline ControlTemplate CheckBox(int id, std::string text, int x, int y, int w) {
    return ControlTemplate{ControlKind::CheckBox, id, std::move(text), Rect::FromSize(x, y, w, 24), StyleNone};
}

// Drawn behind the controls it frames.
inline ControlTemplate GroupBox(std::string title, int x, int y, int w, int h) {
    return ControlTemplate{ControlKind::GroupBox, -1, std::move(title), Rect::FromSize(x, y, w, h), StyleNone};
}

inline ControlTemplate ListBox(int id, int x, int y, int w, int h) {
    return ControlTemplate{ControlKind::ListBox, id, "", Rect::FromSize(x, y, w, h), platform::Notify};
}

inline ControlTemplate Icon(std::string name, int x, int y) {
    return ControlTemplate{ControlKind::Icon, -1, std::move(name), Rect::FromSize(x, y, 32, 32), StyleNone};
}

}  // namespace resources
