// The accuracy display: the duty checked three ways (air side, refrigerant side, overall
// coefficients), their ratios and whether the air condenses, all in kcal/h.
#include "engine/heat_balance.h"
#include "engine/units.h"
#include "output/text_rows.h"
#include "output/texts.h"
#include "text/number_format.h"

#include <string_view>

namespace coil {

namespace {

// clang-format off
constexpr Bilingual condenses{" Tow>To：出側温度が露点温度より低いためエア側結露発生", " Tow>To: outlet temp. below dew point: air-side condensation"};
constexpr Bilingual stays_dry{" Tow<To：出側温度が露点温度より高いためエア側結露無し", " Tow<To: outlet temp. above dew point: no condensation"};
constexpr Bilingual at_dew_point{" Tow<To：出側温度が露点温度と等しいためエア側結露無し", " Tow<To: outlet temp. equals dew point: no condensation"};
// The caption lengths put the '=' of all three duties in the same column, the 35th, in both
// languages, counting a Japanese character as two columns. A reworded caption needs its dashes
// adjusted to keep this.
constexpr Bilingual air_duty{"・エア側からの交換熱量 -------- Qa=######.##", "- Duty from the air side------- Qa=######.##"};
constexpr Bilingual refrigerant_duty{"・冷媒蒸発潜熱からの熱交換量 -- Qg=######.#", "- Duty from refrig. latent heat Qg=######.#"};
constexpr Bilingual rate_duty{"・熱通過率側からの交換熱量 ---- Qk=######.#", "- Duty from overall U---------- Qk=######.#"};
// clang-format on

const Bilingual& condensation_verdict(const ResultSet& r) {
    // T2L carries the kelvin offset and Twp does not, so the offset comes off before the two are
    // compared. An outlet of 12 against a Twp of 13 gives the condensation text.
    const float outlet = r.T2L - units::kelvin_offset;
    if (r.Twp > outlet) return condenses;
    if (r.Twp < outlet) return stays_dry;
    return at_dew_point;
}

// A text added above must also be listed here, or accuracy_texts() will not report it.
constexpr Bilingual all_texts[] = {condenses, stays_dry,        at_dew_point,
                                   air_duty,  refrigerant_duty, rate_duty};

} // namespace

std::span<const Bilingual> text_rows::accuracy_texts() {
    return all_texts;
}

// Clears the area first because the rows below are placed at fixed positions, column before row.
void print_accuracy_display(const ResultSet& result, TextArea& area, Language language) {
    area.clear();

    // A figure without a value (see heat_balance) prints as "---".
    const HeatBalance b = heat_balance(result);

    area.locate(2, 8);
    area.print_line(condensation_verdict(result).in(language));

    area.locate(5, 10);
    area.print_number(air_duty.in(language), b.Qa);
    area.locate(5, 11);
    area.print_number(refrigerant_duty.in(language), b.Qg);
    area.locate(5, 12);
    area.print_number(rate_duty.in(language), b.Qk);
    area.print_line("");

    area.locate(5, 14);
    // The 29 blanks bring this '=' under those of the duties. The picture has two integer places,
    // so a ratio of 100 or more prints as '%' and the free number.
    area.print_number("                             Qa/Qk=##.####", b.QaQk);
    area.locate(5, 15);
    area.print_number("                             Qg/Qa=##.####", b.QgQa);
    area.print_line("");
    area.print_line("");
}

} // namespace coil
