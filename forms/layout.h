#pragma once
// The four forms as data: every control with its name, kind, caption or initial text, geometry
// in client pixels, font and colours. The Qt side builds its widgets from these tables; the
// default texts of the main input form come from the same tables.
#include "forms/form_id.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace coil::forms {

// A choice box holds a field's text as a text box does, and offers the values it may take as
// a list (the 冷媒物性表 choice: the refrigerant tables there are).
enum class ControlKind { Label, TextBox, Button, GroupBox, ChoiceBox };

// Edge of a text box: sunken 3-D edge, a flat one-pixel border, or none (labels, groups).
enum class Edge { None, Sunken, Flat };

// Font family as the layout names it: the proportional Japanese Gothic font ("ＭＳ Ｐゴシック"),
// or the desktop's Latin user-interface font.
enum class FontFace { Gothic, LatinUi };

inline constexpr std::string_view gothic_font_name = "ＭＳ Ｐゴシック";

// 0xRRGGBB
inline constexpr std::uint32_t black = 0x000000;
inline constexpr std::uint32_t white = 0xFFFFFF;
inline constexpr std::uint32_t silver = 0xC0C0C0;
inline constexpr std::uint32_t grey = 0x808080;
inline constexpr std::uint32_t blue = 0x0000FF;
inline constexpr std::uint32_t olive = 0x808000;
inline constexpr std::uint32_t yellow = 0xFFFF00;
inline constexpr std::uint32_t cyan = 0x00FFFF;
// No colour of its own: the toolkit's default shows through.
inline constexpr std::uint32_t toolkit_default = 0xFFFFFFFF;

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};

struct ControlSpec {
    const char* name;
    ControlKind kind;
    const char* text; // caption of a label, button or group box; initial text of a text box
    Rect geometry;    // in pixels of the form's client area
    int pointSize;
    bool bold;
    FontFace face;
    std::uint32_t foreground;
    std::uint32_t background;
    Edge edge;
    bool wrap = false;       // a label whose text wraps within its rectangle
    int maxLength = 0;       // text box: at most this many characters typed, 0 = no limit
    bool digitsOnly = false; // text box: typing accepts digits only
    // A box that holds a field's text without showing it anywhere (a table file's path, which
    // the 冷媒物性表 choice shows in its place).
    bool hidden = false;
};

struct FormSpec {
    FormId id;
    const char* name;
    const char* caption;
    Rect outer; // screen rectangle of the whole window, frame included
    bool resizable;
    bool systemMenu; // title bar with close, minimise and maximise boxes
    bool stayOnTop;
    bool visibleAtStart;
    std::vector<ControlSpec> controls;

    // The control of that name, or nullptr.
    const ControlSpec* find(std::string_view control) const;
};

FormSpec main_form_layout();   // MAINFORM
FormSpec units_form_layout();  // FORM3
FormSpec result_form_layout(); // FORM2
FormSpec notice_form_layout(); // FORM4

// All four, in the order the start-up creates them: MAINFORM, FORM2, FORM3, FORM4.
std::vector<FormSpec> all_form_layouts();

// One row of the main input form's two field columns: the field by its symbol (its control and
// caption come from forms/field_forms.h), the row's y and its caption's size.
struct ColumnRow {
    const char* symbol;
    int y;
    int labelWidth;
    int labelHeight;
};

// The two field groups of the main input form, in the order of their columns: the seventeen
// specification fields (coil and air) and the nine property fields (refrigerant).
std::span<const ColumnRow> specification_column();
std::span<const ColumnRow> property_column();

// The window title of the main window, also the caption of its title label TEXT10.
inline constexpr std::string_view program_title = "直交流型熱交換器（クーラー） 計算プログラム";

} // namespace coil::forms
