#include "app/handlers.h"
#include "engine/input.h"
#include "forms/unit_data.h"

#include <cstdio>

namespace coil::forms {

namespace {

// UnitSys as the sample buttons see it: SI only when EDIT54 reads as the number 2; an empty
// text (no choice yet) reads as 0 and so means old engineering units.
bool si_units(const Forms& forms) {
    return read_number(forms.text(FormId::Units, "EDIT54")) == 2.0f;
}

void set_main(Forms& forms, std::string_view control, std::string_view text) {
    forms.set_text(FormId::Main, control, text);
}

void enable_main(Forms& forms, std::initializer_list<const char*> controls, bool on) {
    for (const char* control : controls)
        forms.set_enabled(FormId::Main, control, on);
}

void enable_field_groups(Forms& forms) {
    for (const char* field : specification_fields())
        forms.set_enabled(FormId::Main, field, true);
    for (const char* field : property_fields())
        forms.set_enabled(FormId::Main, field, true);
}

struct PresetText {
    const char* control;
    const char* oldUnits;
    const char* si;
};

// The coil-data sample (諸元サンプル値) of BUTTON10: unlike the unit choice's, no trailing blanks, 332 for
// the tube conductivity in old units, and its own wording of the four captions.
constexpr PresetText specification_sample[] = {
    {"EDIT1", "500", "500"},
    {"EDIT2", "2", "2"},
    {"EDIT3", "8", "8"},
    {"EDIT5", "2", "2"},
    {"EDIT6", "7", "280"},
    {"EDIT7", "30", "303"},
    {"EDIT8", "25", "25"},
    {"EDIT9", "22", "22"},
    {"EDIT10", "6.8", "6.8"},
    {"EDIT11", "8", "8"},
    {"EDIT12", "0.0001", "0.000088"},
    {"EDIT13", "0.0001", "0.000088"},
    {"EDIT14", "332", "387"},
    {"EDIT15", "170", "198"},
    {"EDIT17", "0.3", "0.3"},
    {"EDIT18", "19", "19"},
    {"EDIT27", "60", "60"},
    {"TEXT15", "管内汚れ係数Ri(m2hc/kcal)", "管内汚れ係数Ri(m2K/W)"},
    {"TEXT16", "フィンカラー部汚れ係数Ro(m2hc/kcal)", "フィンカラー部汚れ係数Ro(m2K/W)"},
    {"TEXT17", "管材熱伝導率Cm(kcal/mhC)", "管材熱伝導率Cm(W/mK)"},
    {"TEXT18", "フィン材熱伝導率Cf(kcal/mhC)", "フィン材熱伝導率Cf(W/mK)"},
};

// The property sample of BUTTON9; the SI texts begin with one blank.
constexpr PresetText property_sample[] = {
    {"EDIT19", "1278", " 1278"}, {"EDIT20", "17.8", " 17.3"}, {"EDIT21", "0.068", " 0.08"},
    {"EDIT4", "0.012", " 0.01"}, {"EDIT22", "0.22", " 0.92"}, {"EDIT25", "0.32", " 1.35"},
    {"EDIT23", "46.2", " 194"},  {"EDIT24", "0.07", " 254"},  {"EDIT16", "0.031", " 11"},
};

// Its seven captions; the latent heat reads kJ/kg here, kJ/kgK after a unit choice.
constexpr PresetText property_captions[] = {
    {"TEXT24", "冷媒液熱伝導率Ksl(kcal/mhC)", "冷媒液熱伝導率Ksl(W/mK)"},
    {"TEXT4", "冷媒ガス熱伝導率Ksv(kcal/mhC)", "冷媒ガス熱伝導率Ksv(W/mK)"},
    {"TEXT25", "冷媒液比熱Csl(kcal/kgC)", "冷媒液比熱Csl(kJ/kgK)"},
    {"TEXT28", "冷媒ガス比熱Csv(kcal/kgC)", "冷媒ガス比熱Csv(kJ/kgK)"},
    {"TEXT26", "冷媒蒸発潜熱Hfg（kcal/kg）", "冷媒蒸発潜熱Hfg(kJ/kg)"},
    {"TEXT27", "冷媒液粘性係数Vsl(Kgf/mh)", "冷媒液粘性係数Vsl(μPa・s)"},
    {"TEXT29", "冷媒ガス粘性係数Vsv(Kgf/mh)", "冷媒ガス粘性係数Vsv(μPa・s)"},
};

void clear_property_fields(Forms& forms) {
    for (const char* field : property_fields())
        set_main(forms, field, "");
}

} // namespace

std::string date_box_text(int year, int month, int day) {
    char text[16];
    std::snprintf(text, sizeof text, " %02d/%02d/%02d", year % 100, month % 100, day % 100);
    return text;
}

void start_up(Forms& forms, std::string_view dateText) {
    set_main(forms, "EDIT29", dateText);
    forms.set_form_visible(FormId::Main, true);
    forms.set_form_visible(FormId::Result, false);
    forms.set_form_visible(FormId::Units, true);
    forms.set_form_visible(FormId::Notice, false);
    forms.set_enabled(FormId::Main, "EDIT51", false);
    enable_main(forms, {"BUTTON9", "BUTTON2", "BUTTON3", "BUTTON4", "BUTTON5", "BUTTON1"}, false);
    enable_main(forms, {"BUTTON10", "BUTTON11"}, true);
}

void choose_unit_system(Forms& forms, int unitSys) {
    enable_main(forms, {"BUTTON1"}, true);
    enable_main(forms, {"BUTTON9", "BUTTON10"}, false);
    forms.set_text(FormId::Units, "EDIT54", unitSys == 2 ? "2" : "1");
    enable_main(forms, {"BUTTON11", "BUTTON2", "BUTTON12", "BUTTON3", "BUTTON4", "BUTTON5"}, true);
    enable_field_groups(forms);
    for (const UnitText& field : unit_default_fields())
        set_main(forms, field.control, field.in(unitSys));
    for (const UnitText& caption : unit_captions())
        set_main(forms, caption.control, caption.in(unitSys));
}

void specification_sample_on(Forms& forms) {
    const bool si = si_units(forms);
    for (const PresetText& entry : specification_sample)
        set_main(forms, entry.control, si ? entry.si : entry.oldUnits);
}

void specification_sample_off(Forms& forms) {
    forms.set_enabled(FormId::Main, "BUTTON10", true);
    for (const char* field : specification_fields())
        set_main(forms, field, " ");
    // The face velocity and the humidity are emptied rather than blanked.
    set_main(forms, "EDIT5", "");
    set_main(forms, "EDIT27", "");
}

void property_sample_on(Forms& forms) {
    for (const PresetText& entry : property_sample)
        set_main(forms, entry.control, entry.oldUnits);
    const bool si = si_units(forms);
    for (const PresetText& caption : property_captions)
        set_main(forms, caption.control, si ? caption.si : caption.oldUnits);
    if (si)
        for (const PresetText& entry : property_sample)
            set_main(forms, entry.control, entry.si);
}

void property_sample_off(Forms& forms) {
    forms.set_enabled(FormId::Main, "BUTTON9", true);
    clear_property_fields(forms);
}

void manual_properties(Forms& forms) {
    set_main(forms, "EDIT28", "1");
    clear_property_fields(forms);
    enable_main(forms, {"BUTTON9", "BUTTON2"}, true);
}

void builtin_refrigerant(Forms& forms, int refCode) {
    const char* marker = refCode == 2   ? "R407C相関式"
                         : refCode == 3 ? "R134a相関式"
                                        : "R401A相関式";
    set_main(forms, "EDIT28", refCode == 2 ? "2" : refCode == 3 ? "3" : "4");
    for (const char* field : property_fields())
        set_main(forms, field, marker);
}

void pass_arrangement(Forms& forms, int passCode) {
    set_main(forms, "EDIT47", passCode == 1 ? "1" : passCode == 2 ? "2" : "3");
}

void notice_ok(Forms& forms) {
    forms.set_form_visible(FormId::Notice, false);
}

bool click(Forms& forms, FormId form, std::string_view button) {
    struct Handler {
        FormId form;
        const char* button;
        void (*run)(Forms&);
    };
    static constexpr Handler handlers[] = {
        {FormId::Main, "BUTTON10", specification_sample_on},
        {FormId::Main, "BUTTON11", specification_sample_off},
        {FormId::Main, "BUTTON9", property_sample_on},
        {FormId::Main, "BUTTON2", property_sample_off},
        {FormId::Main, "BUTTON12", manual_properties},
        {FormId::Main, "BUTTON3", [](Forms& f) { builtin_refrigerant(f, 2); }},
        {FormId::Main, "BUTTON4", [](Forms& f) { builtin_refrigerant(f, 3); }},
        {FormId::Main, "BUTTON5", [](Forms& f) { builtin_refrigerant(f, 4); }},
        {FormId::Main, "BUTTON6", [](Forms& f) { pass_arrangement(f, 1); }},
        {FormId::Main, "BUTTON7", [](Forms& f) { pass_arrangement(f, 2); }},
        {FormId::Main, "BUTTON8", [](Forms& f) { pass_arrangement(f, 3); }},
        {FormId::Units, "BUTTON15", [](Forms& f) { choose_unit_system(f, 1); }},
        {FormId::Units, "BUTTON16", [](Forms& f) { choose_unit_system(f, 2); }},
        {FormId::Notice, "BUTTON17", notice_ok},
    };
    for (const Handler& h : handlers) {
        if (h.form != form || button != h.button) continue;
        if (forms.enabled(form, button)) h.run(forms);
        return true;
    }
    return false;
}

} // namespace coil::forms
