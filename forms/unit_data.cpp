/*
 * Serves constant tables keyed by control name as read-only spans, with nothing computed at run
 * time. A caller walks the rows and lets UnitText::in pick the text: unit system 2 gives the SI
 * column, any other number the old one. The two name lists cover the same controls as the default
 * rows, in the same order, so a field added or moved in one has to change in the other.
 */
#include "forms/unit_data.h"

namespace coil::forms {

namespace {

// Both columns are stored texts with no conversion between them, so a changed default is entered
// twice. EDIT6 holds 7 and 280, EDIT7 30 and 303, each pair 273 apart.
constexpr UnitText default_fields[] = {
    {"EDIT1", "500 ", "500"},
    {"EDIT2", "2 ", "2"},
    {"EDIT3", "8", "8"},
    {"EDIT5", "2 ", "2"},
    {"EDIT6", "7 ", "280"},
    {"EDIT7", "30 ", "303"},
    {"EDIT27", "60", "60"},
    {"EDIT8", "25 ", "25"},
    {"EDIT9", "22 ", "22"},
    {"EDIT10", "6.8 ", "6.8"},
    {"EDIT11", "8 ", "8"},
    {"EDIT12", "0.0001", "0.000088"},
    {"EDIT13", "0.0001", "0.000088"},
    {"EDIT14", "350", "387"},
    {"EDIT15", "170", "198"},
    {"EDIT17", "0.3 ", "0.3"},
    {"EDIT18", "19 ", "19"},
    // the sample property set
    {"EDIT19", "1278", "1278"},
    {"EDIT20", "17.8", "17.3"},
    {"EDIT21", "0.068", "0.08"},
    {"EDIT4", "0.012", "0.01"},
    {"EDIT22", "0.22", "0.92"},
    {"EDIT25", "0.32", "1.35"},
    {"EDIT23", "46.2", "194"},
    {"EDIT24", "0.07", "254"},
    {"EDIT16", "0.031", "11"},
};

constexpr UnitText captions[] = {
    {"TEXT15", "管内汚れ係数Ri(m2hC/kcal)", "管内汚れ係数Ri(m2K/W)"},
    {"TEXT16", "フィンカラー部汚れ係数Ro(m2hC/kcal)", "フィンカラー部汚れ係数Ro(m2K/W)"},
    {"TEXT17", "管材熱伝導率Cm(kcal/mhC)", "管材熱伝導率Cm(W/mK)"},
    {"TEXT18", "フィン材熱伝導率Cf(kcal/mhC)", "フィン材熱伝導率Cf(W/mK)"},
    {"TEXT24", "冷媒液熱伝導率Ksl(kcal/mhC)", "冷媒液熱伝導率Ksl(W/mK)"},
    {"TEXT4", "冷媒ガス熱伝導率Ksv(kcal/mhC)", "冷媒ガス熱伝導率Ksv(W/mK)"},
    {"TEXT25", "冷媒液比熱Csl(kcal/kgC)", "冷媒液比熱Csl(kJ/kgK)"},
    {"TEXT28", "冷媒ガス比熱Csv(kcal/kgC)", "冷媒ガス比熱Csv(kJ/kgK)"},
    {"TEXT26", "冷媒蒸発潜熱Hfg（kcal/kg）", "冷媒蒸発潜熱Hfg(kJ/kgK)"},
    {"TEXT27", "冷媒液粘性係数Vsl(Kgf/mh)", "冷媒液粘性係数Vsl(μPa・s)"},
    {"TEXT29", "冷媒ガス粘性係数Vsv(Kgf/mh)", "冷媒ガス粘性係数Vsv(μPa・s)"},
};

// The number in a name does not tell the group: EDIT27 belongs here, while EDIT4 and EDIT16 are
// property fields.
constexpr const char* specification[] = {"EDIT1",  "EDIT2",  "EDIT3",  "EDIT5",  "EDIT6",  "EDIT7",
                                         "EDIT27", "EDIT8",  "EDIT9",  "EDIT10", "EDIT11", "EDIT12",
                                         "EDIT13", "EDIT14", "EDIT15", "EDIT17", "EDIT18"};

constexpr const char* properties[] = {"EDIT19", "EDIT20", "EDIT21", "EDIT4", "EDIT22",
                                      "EDIT25", "EDIT23", "EDIT24", "EDIT16"};

} // namespace

std::span<const UnitText> unit_default_fields() {
    return default_fields;
}
std::span<const UnitText> unit_captions() {
    return captions;
}
std::span<const char* const> specification_fields() {
    return specification;
}
std::span<const char* const> property_fields() {
    return properties;
}

} // namespace coil::forms
