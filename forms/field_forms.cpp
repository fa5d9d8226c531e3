#include "forms/field_forms.h"

#include "engine/input_fields.h"

#include <array>
#include <stdexcept>
#include <string>

namespace coil::forms {

namespace {

constexpr UnitTexts unit_independent{nullptr, nullptr};

constexpr FieldForm main_field(const char* symbol, const char* control, const char* captionControl,
                               const char* layoutCaption, UnitTexts unitCaption,
                               UnitTexts defaults) {
    return {symbol,        FormId::Main, control,  captionControl,
            layoutCaption, unitCaption,  defaults, true};
}
// A field the unit choice leaves alone: the layout creates it with its text.
constexpr FieldForm fixed_field(const char* symbol, const char* control, const char* captionControl,
                                const char* layoutCaption, const char* layoutText) {
    return {symbol,
            FormId::Main,
            control,
            captionControl,
            layoutCaption,
            unit_independent,
            {layoutText, layoutText},
            false};
}

// clang-format off
constexpr std::array<FieldForm, 37> rows{{
    main_field("TL", "EDIT1", "TEXT1", "伝熱管長さ TL（ｍｍ）", unit_independent, {"500 ", "500"}),
    main_field("Nh", "EDIT2", "TEXT2", "伝熱管列数 Nh（－）", unit_independent, {"2 ", "2"}),
    main_field("Nv", "EDIT3", "TEXT3", "伝熱管段数 Nv（－）", unit_independent, {"8", "8"}),
    main_field("Vaf", "EDIT5", "TEXT5", "エア前面流速 Vaf（ｍ/ｓ）", unit_independent, {"2 ", "2"}),
    main_field("Ts", "EDIT6", "TEXT6", "冷媒飽和温度 Ts（℃）", unit_independent, {"7 ", "280"}),
    main_field("T1", "EDIT7", "TEXT7", "エア入側温度T1（℃）", unit_independent, {"30 ", "303"}),
    main_field("Phi", "EDIT27", "TEXT30", "相対湿度Φ（％）", unit_independent, {"60", "60"}),
    main_field("Pv", "EDIT8", "TEXT11", "管ﾋﾟｯﾁ PV(エア流れに垂直方向)[mm] ", unit_independent, {"25 ", "25"}),
    main_field("Ph", "EDIT9", "TEXT12", "管ﾋﾟｯﾁ PH(エア流れ方向)[mm] ", unit_independent, {"22 ", "22"}),
    main_field("Do", "EDIT11", "TEXT14", "管外径 Do（ｍｍ）", unit_independent, {"8 ", "8"}),
    main_field("Di", "EDIT10", "TEXT13", "管内径 Di（ｍｍ）", unit_independent, {"6.8 ", "6.8"}),
    main_field("Ri", "EDIT12", "TEXT15", "管内面汚れ係数 Ri（m2h℃/kcal）",
               {"管内汚れ係数Ri(m2hC/kcal)", "管内汚れ係数Ri(m2K/W)"}, {"0.0001", "0.000088"}),
    main_field("Ro", "EDIT13", "TEXT16", "フインカラー部熱抵抗 Ro（ｍ２ｈ℃/ｋcal） ",
               {"フィンカラー部汚れ係数Ro(m2hC/kcal)", "フィンカラー部汚れ係数Ro(m2K/W)"}, {"0.0001", "0.000088"}),
    main_field("Cm", "EDIT14", "TEXT17", "管材の熱伝道率 Cm（kcal/mh℃）",
               {"管材熱伝導率Cm(kcal/mhC)", "管材熱伝導率Cm(W/mK)"}, {"350", "387"}),
    main_field("Cf", "EDIT15", "TEXT18", "フィン材の熱伝導率 Cf（kcal/mh℃）",
               {"フィン材熱伝導率Cf(kcal/mhC)", "フィン材熱伝導率Cf(W/mK)"}, {"170", "198"}),
    main_field("Ft", "EDIT17", "TEXT20", "フィン肉厚 Ft（ｍｍ）", unit_independent, {"0.3 ", "0.3"}),
    main_field("Nf", "EDIT18", "TEXT21", "フィン枚数 Nf（枚数/インチ）", unit_independent, {"19 ", "19"}),
    // the sample property set
    main_field("Dsl", "EDIT19", "TEXT22", "冷媒液密度Dsl（kg/m3）", unit_independent, {"1278", "1278"}),
    main_field("Dsv", "EDIT20", "TEXT23", "冷媒ガス密度Dsv（kg/m3）", unit_independent, {"17.8", "17.3"}),
    main_field("Ksl", "EDIT21", "TEXT24", "冷媒液熱伝導率Ksl（kcal/mh℃）",
               {"冷媒液熱伝導率Ksl(kcal/mhC)", "冷媒液熱伝導率Ksl(W/mK)"}, {"0.068", "0.08"}),
    main_field("Ksv", "EDIT4", "TEXT4", "冷媒ガス熱伝導率Ksv（kcal/mh℃）",
               {"冷媒ガス熱伝導率Ksv(kcal/mhC)", "冷媒ガス熱伝導率Ksv(W/mK)"}, {"0.012", "0.01"}),
    main_field("Csl", "EDIT22", "TEXT25", "冷媒液比熱Csl（kcal/kg℃）",
               {"冷媒液比熱Csl(kcal/kgC)", "冷媒液比熱Csl(kJ/kgK)"}, {"0.22", "0.92"}),
    main_field("Csv", "EDIT25", "TEXT28", "冷媒ガス比熱Csv(kcal/kg℃)",
               {"冷媒ガス比熱Csv(kcal/kgC)", "冷媒ガス比熱Csv(kJ/kgK)"}, {"0.32", "1.35"}),
    main_field("Hfg", "EDIT23", "TEXT26", "冷媒蒸発潜熱Hfg（kcal/kg）",
               {"冷媒蒸発潜熱Hfg（kcal/kg）", "冷媒蒸発潜熱Hfg(kJ/kgK)"}, {"46.2", "194"}),
    main_field("Vsl", "EDIT24", "TEXT27", "冷媒液粘性係数Vsl（kg/mh）",
               {"冷媒液粘性係数Vsl(Kgf/mh)", "冷媒液粘性係数Vsl(μPa・s)"}, {"0.07", "254"}),
    main_field("Vsv", "EDIT16", "TEXT29", "冷媒ガス粘性係数Vsv（kg/mh）",
               {"冷媒ガス粘性係数Vsv(Kgf/mh)", "冷媒ガス粘性係数Vsv(μPa・s)"}, {"0.031", "11"}),
    fixed_field("RefCode", "EDIT28", nullptr, nullptr, "1"),
    fixed_field("CfHa", "EDIT30", "TEXT40", "エア側熱伝達補正係数", "1"),
    fixed_field("CfHs", "EDIT31", "TEXT41", "冷媒側熱伝達率補正係数", "1"),
    fixed_field("CfPa", "EDIT32", "TEXT42", "エア側圧力損失補正係数", "1"),
    fixed_field("CfPs", "EDIT33", "TEXT43", "冷媒側圧力損失補正係数", "1"),
    fixed_field("PassCode", "EDIT47", nullptr, nullptr, "2"),
    fixed_field("N2", "EDIT48", "TEXT60", "N2：", "77"),
    fixed_field("O2", "EDIT49", "TEXT61", "O2：", "21"),
    fixed_field("CO2", "EDIT50", "TEXT62", "CO2：", "2"),
    fixed_field("X", "EDIT57", "TEXT70", "X：", "0.2"),
    // The unit choice writes the code of its system into the dialog's box.
    {"UnitSys", FormId::Units, "EDIT54", nullptr, nullptr, unit_independent, {"1", "2"}, true},
}};
// clang-format on

} // namespace

std::span<const FieldForm> field_forms() {
    return rows;
}

const FieldForm* field_form(std::string_view symbol) {
    if (const InputField* field = find_input_field(symbol)) symbol = field->symbol;
    for (const FieldForm& row : rows)
        if (symbol == row.symbol) return &row;
    return nullptr;
}

const FieldForm* field_form_by_control(FormId form, std::string_view control) {
    for (const FieldForm& row : rows)
        if (row.form == form && control == row.control) return &row;
    return nullptr;
}

const FieldForm& field_form_of(std::string_view symbol) {
    if (const FieldForm* row = field_form(symbol)) return *row;
    throw std::logic_error("no input field \"" + std::string(symbol) + "\"");
}

} // namespace coil::forms
