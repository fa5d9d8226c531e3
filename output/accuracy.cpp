// The accuracy display: the duty checked three ways (air side, refrigerant side, overall
// coefficients), their ratios and whether the air condenses, all in kcal/h.
#include "text/number_format.h"
#include "output/texts.h"

#include <cmath>
#include <limits>
#include <string_view>

namespace coil {

namespace {

constexpr float undefined = std::numeric_limits<float>::quiet_NaN();

// Log-mean temperature difference of the whole coil between inlet and outlet air against the
// refrigerant. It has no value when either end touches the refrigerant temperature or the two
// ends are equal; the number formats print such a value as "---".
float whole_coil_lmtd(const ResultSet& r) {
    const float d1 = std::fabs(r.input.T1 - r.input.Ts);
    const float d2 = std::fabs(r.T2L - r.input.Ts);
    if (d1 == 0 || d2 == 0 || d1 == d2) return undefined;
    return (d1 - d2) / std::log(d1 / d2);
}

// A ratio whose divisor is zero (or itself undefined) has no value either.
float ratio(float numerator, float denominator) {
    if (denominator == 0 || !std::isfinite(denominator)) return undefined;
    return numerator / denominator;
}

std::string_view condensation_verdict(const ResultSet& r) {
    const float outlet = r.T2L - 273.0f;
    if (r.Twp > outlet) return " Tow>To：出側温度が露点温度より低いためエア側結露発生";
    if (r.Twp < outlet) return " Tow<To：出側温度が露点温度より高いためエア側結露無し";
    return " Tow<To：出側温度が露点温度と等しいためエア側結露無し";
}

} // namespace

void print_accuracy_display(const ResultSet& result, TextArea& area) {
    area.clear();

    const float Qa = result.Q1 + result.Q2;
    const float Qg = result.Wg * result.Dh;
    const float Tm = whole_coil_lmtd(result);
    // An undefined temperature difference leaves the transmitted heat undefined too (NaN
    // carries through), and with it the ratio Qa/Qk.
    const float Qk = result.Q2K + result.Kid * Tm * result.Ais;

    area.locate(2, 8);
    area.print_line(condensation_verdict(result));

    area.locate(5, 10);
    area.print_number("・エア側からの交換熱量 -------- Qa=######.##", Qa);
    area.locate(5, 11);
    area.print_number("・冷媒蒸発潜熱からの熱交換量 -- Qg=######.#", Qg);
    area.locate(5, 12);
    area.print_number("・熱通過率側からの交換熱量 ---- Qk=######.#", Qk);
    area.print_line("");

    area.locate(5, 14);
    area.print_number("                             Qa/Qk=##.####", ratio(Qa, Qk));
    area.locate(5, 15);
    area.print_number("                             Qg/Qa=##.####", ratio(Qg, Qa));
    area.print_line("");
    area.print_line("");
}

} // namespace coil
