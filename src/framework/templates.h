#pragma once

// Dialog templates, menus and the string table as declarative data. The data
// live in res/ (dialog_templates.cpp, menu_templates.cpp, string_table.cpp);
// the framework builds real widgets from them. Positions and sizes are in
// dialog units, turned into pixels through the base units of the dialog font.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vendriks::fw {

enum class ControlKind {
    FormsLabel,     // caption, text and back colour, font size and weight, alignment, Click
    FormsButton,    // caption, caption colour, picture, enabled state, Click
    Static,         // plain text
    GroupBox,       // frame with an optional title
    Icon,           // an icon resource (iconId)
    PushButton,     // kDefault style bit marks the default button
    Edit,
    ComboBox,       // kSimpleCombo or kDropDownList
    ListBox,
    CheckBox,       // automatic check box
    RadioButton,    // automatic radio button; kGroup starts a group
    ListView,       // report list view
    DateBox,        // a calendar date: typed by its parts or picked from a drop-down month
    BarChart,       // bar chart with its table (bar_chart.h)
};

// Style bits of a control; each kind looks only at those that concern it.
enum ControlStyle : std::uint32_t {
    kNoStyle = 0,
    kBorder = 1u << 0,
    kCentre = 1u << 1,        // text centred
    kRight = 1u << 2,         // text right-aligned
    kReadOnly = 1u << 3,
    kPassword = 1u << 4,
    kUpperCase = 1u << 5,     // typed letters become capitals
    kMultiLine = 1u << 6,
    kWantReturn = 1u << 7,    // Enter starts a new line in a multi-line edit
    kNoScroll = 1u << 8,      // the edit takes only what fits its visible area
    kSimpleCombo = 1u << 9,   // edit field with the list always open under it
    kDropDownList = 1u << 10, // no typing, list drops down
    kSorted = 1u << 11,
    kExtendedSel = 1u << 12,  // list box: several lines can be selected
    kVScroll = 1u << 13,
    kTabStop = 1u << 14,
    kGroup = 1u << 15,        // starts a radio group / tab group
    kDefault = 1u << 16,      // the default push button (Enter)
    kSunken = 1u << 17,
    kDisabled = 1u << 18,
    kSingleSel = 1u << 19,    // list view: one row at a time
    kHScroll = 1u << 20,      // edit scrolls horizontally (for read-only fields)
    kChecked = 1u << 21,      // check box or radio button starts checked
    kLinkPointer = 1u << 22,  // the link mouse pointer (hand)
    kNoPrefix = 1u << 23,     // static text: "&" is shown as it is, never a mnemonic
};

// Style bits of a dialog.
enum DialogStyle : std::uint32_t {
    kNoDialogStyle = 0,
    kCaption = 1u << 0,
    kSystemMenu = 1u << 1,   // close box
    kMinimizeBox = 1u << 2,
    kCentreOnScreen = 1u << 3,
    kVisible = 1u << 4,      // modeless windows created visible
    kAppWindow = 1u << 5,    // shown on the task bar
};

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
};

enum class TextAlign { Left, Centre, Right };

// Look of a Forms label or button as stored with the dialog.
struct FormsLook {
    bool set = false;              // false: the framework's defaults
    Rgb text{0, 0, 0};
    Rgb back{192, 192, 192};
    int pointSizeHundredths = 825;  // 8.25 point
    bool bold = true;
    TextAlign align = TextAlign::Left;
    int pictureIconId = 0;          // Forms button picture, an icon resource; 0 for none
    // The mouse pointer of a control with kLinkPointer: an icon resource and
    // its hot spot in pixels; 0 for the desktop's pointing hand.
    int pointerIconId = 0;
    int pointerHotX = 0;
    int pointerHotY = 0;
};

struct ControlTemplate {
    int id = -1;  // -1 for controls that code never addresses
    ControlKind kind = ControlKind::Static;
    int x = 0, y = 0, w = 0, h = 0;  // dialog units
    std::string text;
    std::uint32_t style = kNoStyle;
    FormsLook look;
    int maxChars = 0;  // edit: most characters taken; 0 for no limit
    int iconId = 0;    // Icon controls
    // What a screen reader calls an input that no caption before it names;
    // empty to take the caption's text.
    std::string accessibleName;
};

// A control of the kind, placed and sized in dialog units.
inline ControlTemplate Control(int id, ControlKind kind, int x, int y, int w, int h, std::string text = {},
                               std::uint32_t style = kNoStyle) {
    ControlTemplate c;
    c.id = id;
    c.kind = kind;
    c.x = x;
    c.y = y;
    c.w = w;
    c.h = h;
    c.text = std::move(text);
    c.style = style;
    return c;
}

struct DialogTemplate {
    int id = 0;
    std::string caption;
    int w = 0, h = 0;  // dialog units
    std::string fontName = "MS Sans Serif";
    int pointSize = 8;
    std::uint32_t style = kCaption | kSystemMenu;
    int menuId = 0;  // 0 for none
    std::vector<ControlTemplate> controls;
};

// Menu items: a pop-up (sub-menu) has children and no command id.
enum MenuFlags : std::uint32_t {
    kMenuNone = 0,
    kMenuSeparator = 1u << 0,
    kMenuChecked = 1u << 1,
    kMenuGrayed = 1u << 2,
    kMenuHelp = 1u << 3,  // the Help menu, placed at the right end of the bar
};

struct MenuItemTemplate {
    std::string text;  // "&" marks the mnemonic; "\t" precedes accelerator text
    int id = 0;
    std::uint32_t flags = kMenuNone;
    std::vector<MenuItemTemplate> children;
    // Keys that choose the item while its window is active, the first shown
    // beside it ("Ctrl+Z").
    std::vector<std::string> keys;
};

struct MenuTemplate {
    int id = 0;        // menu bars by number
    std::string name;  // pop-up menus by name ("POPUPMENU1")
    std::vector<MenuItemTemplate> items;
};

// Look-ups over the data in res/. Each returns nullptr when there is no such
// resource.
const DialogTemplate* FindDialogTemplate(int id);
const std::vector<DialogTemplate>& AllDialogTemplates();
const MenuTemplate* FindMenuTemplate(int id);
const MenuTemplate* FindMenuTemplate(const std::string& name);
// The text of a string resource; empty when there is none.
std::string LoadStringResource(int id);
bool HasStringResource(int id);

// Pictures and documents in the Qt resource system (res/*.qrc). The framework
// finds them by these paths: icon resources as SVG by number, the message
// boxes' icons as SVG by kind, named bitmaps (the splash picture) as SVG by
// name, and the help document (HTML) under the program's name with ".HLP"
// (the executable is "vendriks").
inline std::string IconResourcePath(int iconId) { return ":/icons/" + std::to_string(iconId) + ".svg"; }
// kind: "stop", "exclamation", "question" or "information" (DescribeIcon).
inline std::string MessageIconPath(const std::string& kind) { return ":/icons/message-" + kind + ".svg"; }
inline std::string BitmapResourcePath(const std::string& name) { return ":/bitmaps/" + name + ".svg"; }
inline std::string HelpResourcePath(const std::string& programName) { return ":/help/" + programName + ".HLP"; }
// Help for the active window opens the help document at this anchor
// (<a name="dialog152">), one for each window that has a topic.
inline std::string HelpTopicAnchor(int templateId) { return "dialog" + std::to_string(templateId); }

// Registers the resources compiled from res/*.qrc. A static library drops the
// registration unless it is referenced, so res/ defines this function (next
// to its .qrc) and the program's main and the UI test main call it once.
void InitResources();

}  // namespace vendriks::fw
