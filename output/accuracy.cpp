// The accuracy display: the duty checked three ways (air side, refrigerant side, overall
// coefficients), their ratios and whether the air condenses, all in kcal/h.
#include "engine/heat_balance.h"
#include "engine/units.h"
#include "output/texts.h"
#include "text/number_format.h"

#include <string_view>

namespace coil {

namespace {

std::string_view condensation_verdict(const ResultSet& r) {
    const float outlet = r.T2L - units::kelvin_offset;
    if (r.Twp > outlet) return " Tow>To：出側温度が露点温度より低いためエア側結露発生";
    if (r.Twp < outlet) return " Tow<To：出側温度が露点温度より高いためエア側結露無し";
    return " Tow<To：出側温度が露点温度と等しいためエア側結露無し";
}

} // namespace

void print_accuracy_display(const ResultSet& result, TextArea& area) {
    area.clear();

    // A figure without a value (see heat_balance) prints as "---".
    const HeatBalance b = heat_balance(result);

    area.locate(2, 8);
    area.print_line(condensation_verdict(result));

    area.locate(5, 10);
    area.print_number("・エア側からの交換熱量 -------- Qa=######.##", b.Qa);
    area.locate(5, 11);
    area.print_number("・冷媒蒸発潜熱からの熱交換量 -- Qg=######.#", b.Qg);
    area.locate(5, 12);
    area.print_number("・熱通過率側からの交換熱量 ---- Qk=######.#", b.Qk);
    area.print_line("");

    area.locate(5, 14);
    area.print_number("                             Qa/Qk=##.####", b.QaQk);
    area.locate(5, 15);
    area.print_number("                             Qg/Qa=##.####", b.QgQa);
    area.print_line("");
    area.print_line("");
}

} // namespace coil
