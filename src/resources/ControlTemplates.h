#pragma once

#include <string>
#include <utility>

#include "platform/Resources.h"

// Builders of the controls the dialog templates are made of; sizes in pixels of the client area.
namespace resources {

inline constexpr int EditHeight = 24;
inline constexpr int ButtonHeight = 28;

inline platform::ControlTemplate Label(std::string text, int x, int y, int w, int h = 20,
                                       unsigned style = platform::StyleNone) {
    return {platform::ControlKind::Static, -1, std::move(text), platform::Rect::FromSize(x, y, w, h), style};
}

inline platform::ControlTemplate Text(int id, int x, int y, int w, int h = 20, unsigned style = platform::StyleNone) {
    return {platform::ControlKind::Static, id, "", platform::Rect::FromSize(x, y, w, h), style};
}

inline platform::ControlTemplate Edit(int id, int x, int y, int w, unsigned style = platform::StyleNone) {
    return {platform::ControlKind::Edit, id, "", platform::Rect::FromSize(x, y, w, EditHeight), style};
}

inline platform::ControlTemplate Button(int id, std::string text, int x, int y, int w = 90, bool isDefault = false) {
    return {isDefault ? platform::ControlKind::DefaultButton : platform::ControlKind::PushButton, id, std::move(text),
            platform::Rect::FromSize(x, y, w, ButtonHeight), platform::StyleNone};
}

inline platform::ControlTemplate CheckBox(int id, std::string text, int x, int y, int w) {
    return {platform::ControlKind::CheckBox, id, std::move(text), platform::Rect::FromSize(x, y, w, EditHeight),
            platform::StyleNone};
}

inline platform::ControlTemplate GroupBox(std::string title, int x, int y, int w, int h) {
    return {platform::ControlKind::GroupBox, -1, std::move(title), platform::Rect::FromSize(x, y, w, h),
            platform::StyleNone};
}

inline platform::ControlTemplate ListBox(int id, int x, int y, int w, int h) {
    return {platform::ControlKind::ListBox, id, "", platform::Rect::FromSize(x, y, w, h), platform::Notify};
}

inline platform::ControlTemplate Icon(std::string name, int x, int y) {
    return {platform::ControlKind::Icon, -1, std::move(name), platform::Rect::FromSize(x, y, 32, 32),
            platform::StyleNone};
}

}  // namespace resources
