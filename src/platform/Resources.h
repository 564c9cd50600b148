#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Menu.h"

namespace platform {

enum class ControlKind { Static, Edit, PushButton, DefaultButton, CheckBox, ListBox, GroupBox, Icon };

// Style bits of a control template.
enum ControlStyle : unsigned {
    StyleNone = 0,
    AlignCenter = 1u << 0,     // static text
    AlignRight = 1u << 1,      // static text
    Password = 1u << 2,        // edit: shows stars
    ReadOnly = 1u << 3,        // edit
    Multiline = 1u << 4,       // edit
    Sorted = 1u << 5,          // list box
    Notify = 1u << 6,          // list box: reports double clicks and selection changes
    TabStops = 1u << 7,        // list box
    FixedPitch = 1u << 8,      // list box: lines in columns, in the fixed-pitch font
};

struct ControlTemplate {
    ControlKind Kind = ControlKind::Static;
    int Id = -1;  // -1 for labels that nobody addresses
    std::string Text;
    Rect Bounds;  // pixels of the dialog's client area
    unsigned Style = StyleNone;
};

struct DialogTemplate {
    std::string Name;
    std::string Caption;
    int Width = 0;   // client area, pixels
    int Height = 0;
    std::vector<ControlTemplate> Controls;
};

struct MenuTemplate {
    std::string Name;
    std::vector<MenuItem> Bar;
};

struct IconImage {
    std::string Name;
    int Width = 0;
    int Height = 0;
    std::vector<Color> Pixels;  // row by row from the top
    std::vector<bool> Opaque;
};

// Raised when the program asks for a resource or a control that the resources do not hold:
// a fault of the program, never of the user's data.
class ResourceError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The tables live in src/resources/.
const DialogTemplate& DialogResource(std::string_view name);
const MenuTemplate& MenuResource(std::string_view name);
const std::vector<DialogTemplate>& AllDialogResources();
const std::vector<MenuTemplate>& AllMenuResources();
const IconImage& IconResource(std::string_view name);
const std::vector<IconImage>& AllIconResources();

}  // namespace platform
