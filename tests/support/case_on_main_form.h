#pragma once
// The boxes of the real main input form set as a case file of cases/ sets them, for the tests
// of the window.
#include "app/case_file.h"
#include "forms/field_forms.h"
#include "ui/form_window.h"

#include <QLineEdit>
#include <gtest/gtest.h>

#include <string>

namespace coil::test_support {

inline void load_case_on_main_form(FormWindow& main, const char* name) {
    const FormTexts form =
        build_form(read_case_file(std::string(COIL_SOURCE_DIR) + "/cases/" + name));
    for (const forms::FieldForm& field : forms::field_forms()) {
        if (field.form != FormId::Main) continue;
        auto* box = qobject_cast<QLineEdit*>(main.control(field.control));
        ASSERT_NE(box, nullptr) << field.control;
        box->setText(QString::fromStdString(std::string(form.text(field.symbol))));
    }
}

} // namespace coil::test_support
