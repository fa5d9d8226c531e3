// The forms' rows of the input fields: one per field of the input catalogue, each naming a box
// the layout has, with the caption the layout writes beside it.
#include "engine/input_fields.h"
#include "forms/defaults.h"
#include "forms/field_forms.h"
#include "forms/layout.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

namespace forms = coil::forms;
using coil::FormId;

const forms::FormSpec& layout_of(FormId id) {
    static const auto layouts = forms::all_form_layouts();
    for (const auto& form : layouts)
        if (form.id == id) return form;
    throw std::logic_error("no layout");
}

TEST(FieldForms, OneRowPerInputFieldInTheCataloguesOrder) {
    const auto inputs = coil::input_fields();
    const auto rows = forms::field_forms();
    ASSERT_EQ(rows.size(), inputs.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_STREQ(rows[i].symbol, inputs[i].symbol);
}

TEST(FieldForms, EveryRowNamesABoxOfItsLayoutAndItsCaption) {
    std::set<std::pair<FormId, std::string>> controls;
    for (const forms::FieldForm& row : forms::field_forms()) {
        SCOPED_TRACE(row.symbol);
        EXPECT_TRUE(controls.insert({row.form, row.control}).second) << "control used twice";
        const forms::ControlSpec* box = layout_of(row.form).find(row.control);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->kind, forms::ControlKind::TextBox);
        EXPECT_STREQ(box->text, row.layout_text());
        if (!row.captionControl) continue;
        const forms::ControlSpec* caption = layout_of(row.form).find(row.captionControl);
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->kind, forms::ControlKind::Label);
        EXPECT_STREQ(caption->text, row.layoutCaption);
        // A caption that depends on the units has both texts.
        EXPECT_EQ(row.unitCaption.oldUnits == nullptr, row.unitCaption.si == nullptr);
    }
}

TEST(FieldForms, LookupsBySymbolAliasAndControl) {
    EXPECT_STREQ(forms::field_form("Φ")->control, "EDIT27");
    EXPECT_STREQ(forms::field_form_by_control(FormId::Main, "EDIT4")->symbol, "Ksv");
    EXPECT_STREQ(forms::field_form_by_control(FormId::Units, "EDIT54")->symbol, "UnitSys");
    // EDIT33 is CfPs on the main form and a result box on the result form.
    EXPECT_STREQ(forms::field_form_by_control(FormId::Main, "EDIT33")->symbol, "CfPs");
    EXPECT_EQ(forms::field_form_by_control(FormId::Result, "EDIT33"), nullptr);
    EXPECT_EQ(forms::field_form_by_control(FormId::Main, "EDIT54"), nullptr);
    EXPECT_EQ(forms::field_form("EDIT1"), nullptr);
    EXPECT_THROW(forms::field_form_of("Q"), std::logic_error);
}

// The unit choice writes the twenty-six fields of the two columns and UnitSys, nothing else;
// eleven of their captions change with the units.
TEST(FieldForms, TheUnitChoiceWritesTheTwoColumnsAndElevenCaptions) {
    std::set<std::string> columns{"UnitSys"};
    for (const auto column : {forms::specification_column(), forms::property_column()})
        for (const forms::ColumnRow& row : column)
            columns.insert(row.symbol);
    EXPECT_EQ(columns.size(), 27u);
    int unitCaptions = 0;
    for (const forms::FieldForm& row : forms::field_forms()) {
        EXPECT_EQ(row.unitChoiceWrites, columns.count(row.symbol) == 1) << row.symbol;
        if (row.unitCaption.oldUnits) ++unitCaptions;
    }
    EXPECT_EQ(unitCaptions, 11);
}

} // namespace
