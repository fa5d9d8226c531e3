#include "engine/messages.h"
#include "engine/input_fields.h"

#include <string>

namespace coil::messages {

namespace {

void empty_lines(TextArea& area, int count) {
    for (int i = 0; i < count; ++i)
        area.print_line("");
}

// A refusal in the manner of the missing-input messages: seventeen empty lines, then the
// framed request, the stars opening its first line and closing its last. Every line stays
// within the 64 columns left of the input boxes; a second line starts under the stars.
void framed(TextArea& area, std::string_view request, std::string_view second = {}) {
    empty_lines(area, 17);
    const std::string indent(18, ' ');
    if (second.empty()) {
        area.print_line(indent + "★★★  " + std::string(request) + " ★★★");
        return;
    }
    area.print_line(indent + "★★★  " + std::string(request));
    area.print_line(indent + std::string(second) + " ★★★");
}

} // namespace

std::string missing_input_line(std::string_view symbol) {
    const InputField* field = find_input_field(symbol);
    if (!field || field->missing.order == 0) return {};
    const MissingInput& row = field->missing;
    std::string line(static_cast<size_t>(row.leadingBlanks), ' ');
    line += "★★★";
    line += std::string(static_cast<size_t>(row.blanksAfterStars), ' ');
    line += field->symbol;
    line += "をセットしてください ★★★";
    if (row.trailingBlank) line += ' ';
    return line;
}

void missing_input(TextArea& area, std::string_view symbol) {
    empty_lines(area, 17);
    area.print_line(missing_input_line(symbol));
}

void inlet_temperature(TextArea& area) {
    empty_lines(area, 2);
    area.print_line("  入側温度が不正です再セットしてください");
}

void saturation_above_inlet(TextArea& area) {
    framed(area, "冷媒温度Tsが入側温度T1より高いです", "Ts,T1を再セットしてください");
}

void below_absolute_zero(TextArea& area, std::string_view symbol) {
    const std::string name(symbol);
    framed(area, name + "が絶対零度（0K）以下です", name + "を再セットしてください");
}

void no_tube_wall(TextArea& area) {
    framed(area, "管外径Doが管内径Di以下です", "Do,Diを再セットしてください");
}

void humidity_range(TextArea& area) {
    framed(area, "Φは0～100％の範囲で", "セットしてください");
}

void inlet_saturated(TextArea& area) {
    framed(area, "入側エアの水蒸気分圧が760mmHg以上です", "T1,Φを再セットしてください");
}

void quality_range(TextArea& area) {
    framed(area, "Xは1未満にセットしてください");
}

void dimensions(TextArea& area) {
    framed(area, "フィン間・管間に隙間がありません", "Pv,Ph,Do,Ft,Nfを再セットしてください");
}

void row_count(TextArea& area) {
    empty_lines(area, 5);
    area.print_line("       <<< NH=2,4,6,8 - -  を入力要 >>>");
}

void super_saturation(TextArea& area) {
    area.clear();
    empty_lines(area, 4);
    area.print_line("  　★ 管出側冷媒温度が過飽和、");
    empty_lines(area, 4);
    area.print_line("  エア側風量を減ずるか管本数の増加要す。。");
}

void pass_limit(TextArea& area) {
    framed(area, "計算が反復回数の上限内に収束しません", "入力を見直してください");
}

void stopped(TextArea& area) {
    framed(area, "計算を中止しました（Escキー）");
}

void no_solution(TextArea& area) {
    framed(area, "この入力では物理的な解が得られません", "入力を見直してください");
}

} // namespace coil::messages
