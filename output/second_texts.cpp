// The second figure's texts: the coil's figures through numeric pictures as the result listing
// prints its own, in kcal/h and degC or in kW and K, and its rows as a table.
#include "output/second_texts.h"

#include "engine/units.h"
#include "text/number_format.h"
#include "text/text_screen.h"

#include <cmath>
#include <cstdio>
#include <string_view>

namespace coil {

namespace {

// What differs between the unit systems: the duty's unit and picture, the temperature's.
struct Units {
    const char* heat;         // "kcal/h" or "kW"
    std::string_view duty;    // a duty's picture in the coil's lines
    std::string_view rowDuty; // a duty's picture in the table
    const char* temperature;  // "℃" or "K"
};

// A duty picture in the table is eight characters in both systems, so the three duty columns hold
// their number width when the unit changes.
constexpr Units old_units{"kcal/h", "######.#", "######.#", "℃"};
constexpr Units si_units{"kW", "###.###", "####.###", "K"};

// Both candidates are constants with static storage, so a caller may keep the returned reference.
const Units& units_of(bool si) {
    return si ? si_units : old_units;
}

// Duties arrive in kcal/h whatever the unit system; each is converted once, here, just before it
// is formatted.
float duty(float kcalPerHour, bool si) {
    return si ? kcalPerHour / units::kcal_h_per_kw : kcalPerHour;
}

// Temperatures arrive in kelvin, so here it is the old system that needs the conversion, the
// reverse of duty().
float temperature(float kelvin, bool si) {
    return si ? kelvin : kelvin - units::kelvin_offset;
}

// "（+0.6 %）" or " (+0.6 %)"; empty when there is no two-zone figure to compare with.
std::string deviation(float dQ, Language language) {
    // A dQ that is not finite stands for a missing comparison. second_figure_lines makes the same
    // test to add its note, so the two must change together.
    if (!std::isfinite(dQ)) return {};
    char text[48];
    // The + flag prints a sign on gains too, so 0.6 gives +0.6. The English form carries its own
    // leading blank, so callers append the result directly.
    std::snprintf(text, sizeof text, language == Language::English ? " (%+.1f %%)" : "（%+.1f %%）",
                  static_cast<double>(dQ));
    return text;
}

// The labels of the block, each as long in both languages so that the numbers stand in the
// same columns.
constexpr Bilingual heading{" [第2の評価] 列ごとのエンタルピー基準法（2領域の解とは別の評価）",
                            " [Second figure] rated row by row by the enthalpy potential (beside "
                            "the two-zone solution)"};
constexpr Bilingual not_formed{"      この入力では第2の評価は求められません",
                               "      No second figure for these inputs"};
constexpr Bilingual duty_label{"      交換熱量------------------- Q =",
                               "      Total duty----------------- Q ="};
constexpr Bilingual sensible_label{"      顕熱交換熱量--------------- Qs=",
                                   "      Sensible duty-------------- Qs="};
constexpr Bilingual latent_label{"      潜熱交換熱量--------------- Ql=",
                                 "      Latent duty---------------- Ql="};
constexpr Bilingual outlet_label{"      ｼｪﾙ側流体出側温度---------- T2=",
                                 "      Outlet air----------------- T2="};
constexpr Bilingual humidity_label{"      出側絶対湿度--------------- x2=",
                                   "      Outlet humidity ratio------ x2="};
constexpr Bilingual condensate_label{"      空気側凝縮量------------- Wcon=",
                                     "      Condensed water---------- Wcon="};
constexpr Bilingual refrigerant_label{"      冷媒循環量----------------- Wg=",
                                      "      Refrigerant flow----------- Wg="};
constexpr Bilingual halted_note{"      2領域の解は中断したため、その Q との差はありません",
                                "      The two-zone solution halted: no deviation from its Q"};
constexpr Bilingual row_heading{"列", "Row"};
constexpr Bilingual wet_heading{"湿り率", "wet"};
constexpr Bilingual summary_label{"第2の評価 Q = ", "Second figure Q = "};

// The label and the closing are joined to the field before formatting, so they pass through
// format_picture as well. Keep # out of them, or the single value may land in the wrong place.
std::string picture(std::string_view fixed, std::string_view field, float value,
                    std::string_view closing) {
    std::string text(fixed);
    text += field;
    text += closing;
    return format_picture(text, {value});
}

// A heading right-aligned over a column of `width` text-area columns, after one blank.
void column_heading(std::string& line, const std::string& heading, int width) {
    line += ' ';
    // The padding counts text-area columns, not bytes, because a Japanese heading has more bytes
    // than columns. The clamp to 0 keeps a heading wider than its column from turning into a huge
    // unsigned count; such a heading is written whole and shifts what follows.
    line.append(static_cast<size_t>(std::max(0, width - display_width(heading))), ' ');
    line += heading;
}

} // namespace

// Builds the heading line and one picture for all the rows in the same pass, from the same widths,
// so that numbers stand under their headings. A figure without rows yields the heading line alone.
std::vector<std::string> second_row_lines(const SecondFigure& f, bool si, Language language) {
    const Units& u = units_of(si);
    const std::string heat = std::string("[") + u.heat + "]";
    // The columns: row, Q, Qs, Ql, T2, x2, Wcon, Wg, wet fraction.
    const std::string_view fields[] = {"##",      std::string_view(u.rowDuty),
                                       u.rowDuty, u.rowDuty,
                                       "####.##", "#.#####",
                                       "###.###", "#####.##",
                                       "#.##"};
    // The two headings in words; the columns are as wide in both languages.
    const Bilingual worded[] = {row_heading, wet_heading};
    // Parallel to the fields by index: a new column needs an entry in both arrays and a value at
    // the same place in the row loop below.
    const std::string headings[] = {
        std::string(row_heading.in(language)),    "Q" + heat,  "Qs" + heat,  "Ql" + heat,
        std::string("T2[") + u.temperature + "]", "x2[kg/kg]", "Wcon[kg/h]", "Wg[kg/h]",
        std::string(wet_heading.in(language))};
    std::string heading = "  ";
    std::string rowPicture = "  ";
    for (size_t k = 0; k < std::size(fields); ++k) {
        // The wider of heading and picture decides. "Wcon[kg/h]" takes 10 columns and "###.###" 7,
        // so the column is 10 wide and its picture gets three blanks in front, besides the
        // separating one.
        int width = std::max(display_width(headings[k]), static_cast<int>(fields[k].size()));
        // Only the first and last headings are translated, so these two are measured in both
        // languages. "Row" needs 3 columns where "##" needs 2, which makes the column 3 wide in
        // the Japanese table too.
        if (k == 0 || k + 1 == std::size(fields))
            for (const Language other : {Language::Japanese, Language::English})
                width = std::max(width, display_width(worded[k == 0 ? 0 : 1].in(other)));
        column_heading(heading, headings[k], width);
        rowPicture += ' ';
        // The width is at least the picture's size, so this unsigned subtraction cannot wrap.
        rowPicture.append(static_cast<size_t>(width) - fields[k].size(), ' ');
        rowPicture += fields[k];
    }
    std::vector<std::string> lines{heading};
    // A float because it goes into the same value list as the figures; it is raised before use, so
    // rows count from 1.
    float number = 0;
    for (const SecondRow& row : f.rows) {
        ++number;
        // The values must follow the order of the fields, since the picture takes them by
        // position.
        lines.push_back(format_picture(rowPicture, {number, duty(row.Q, si), duty(row.Qs, si),
                                                    duty(row.Ql, si), temperature(row.T2, si),
                                                    row.x2, row.Wcon, row.Wg, row.wet}));
    }
    return lines;
}

std::vector<std::string> second_figure_lines(const std::optional<SecondFigure>& figure, bool si,
                                             Language language) {
    // The empty first string sets the block off from whatever is printed before it.
    std::vector<std::string> lines{"", std::string(heading.in(language))};
    // Everything below reads the figure, so its absence ends the block after the heading and one
    // line.
    if (!figure) {
        lines.emplace_back(not_formed.in(language));
        return lines;
    }
    const SecondFigure& f = *figure;
    const Units& u = units_of(si);
    const std::string heat = std::string("[") + u.heat + "]";
    const auto label = [language](const Bilingual& text) { return text.in(language); };
    // The deviation is appended after formatting, so its percent text never passes through the
    // picture.
    lines.push_back(picture(label(duty_label), u.duty, duty(f.Q, si), heat) +
                    deviation(f.dQ, language));
    lines.push_back(picture(label(sensible_label), u.duty, duty(f.Qs, si), heat));
    lines.push_back(picture(label(latent_label), u.duty, duty(f.Ql, si), heat));
    lines.push_back(picture(label(outlet_label), "####.##", temperature(f.T2, si),
                            std::string(" [") + u.temperature + "]"));
    lines.push_back(picture(label(humidity_label), "#.#####", f.x2, " [kg/kg]"));
    lines.push_back(picture(label(condensate_label), "###.###", f.Wcon, " [kg/h]"));
    lines.push_back(picture(label(refrigerant_label), "#####.##", f.Wg, " [kg/h]"));
    if (!std::isfinite(f.dQ)) lines.emplace_back(halted_note.in(language));
    // The table is a temporary that the loop keeps alive, so its strings can be moved out instead
    // of copied.
    for (std::string& row : second_row_lines(f, si, language))
        lines.push_back(std::move(row));
    for (const Warning& w : second_warnings(f, si, language))
        lines.push_back(std::string("  ★ ") + severity_text(w.severity, language) + " " + w.code +
                        ": " + w.message);
    return lines;
}

std::string second_figure_summary(const SecondFigure& f, bool si, Language language) {
    std::string q = si ? format_picture("####.##", {duty(f.Q, si)})
                       : format_picture("##,###,###", {duty(f.Q, si)});
    // The picture pads on the left to its full width, which suits columns but not a running
    // sentence: 3749 comes out as "3,749" behind blanks, and only the blanks are removed.
    q.erase(0, q.find_first_not_of(' '));
    return std::string(summary_label.in(language)) + q + " " + units_of(si).heat +
           deviation(f.dQ, language);
}

} // namespace coil
