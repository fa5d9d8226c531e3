// A whole run through the real windows: the Run click, the listing in the text area, answers
// typed at the menu prompts, and a halt ended by a key press or a double click.
#include "engine/messages.h"
#include "app/run_session.h"
#include "text/text_screen.h"
#include "output/texts.h"
#include "forms/defaults.h"
#include "ui/form_window.h"
#include "ui/program.h"
#include "ui/text_area_widget.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using coil::FormId;

namespace {

using Rows = std::vector<std::string>;

class RunFlow : public ::testing::Test {
  protected:
    void SetUp() override {
        program = std::make_unique<Program>();
        QCoreApplication::processEvents();
        area = program->window(FormId::Main).textArea();
        QApplication::setActiveWindow(&program->window(FormId::Main));
        click(FormId::Units, "BUTTON15");
    }
    QWidget* control(FormId form, const char* name) {
        QWidget* w = program->window(form).control(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QLineEdit* box(const char* name) {
        return qobject_cast<QLineEdit*>(control(FormId::Main, name));
    }
    void click(FormId form, const char* button) {
        QTest::mouseClick(control(form, button), Qt::LeftButton);
    }
    void answer(const char* line) {
        QTest::keyClicks(area, line);
        QTest::keyClick(area, Qt::Key_Return);
    }

    std::unique_ptr<Program> program;
    TextAreaWidget* area = nullptr;
};

// The sample coil as the headless calculator sees it: its listing on a text screen.
Rows sample_listing() {
    coil::TextScreen scratch;
    const coil::SolveOutcome outcome =
        coil::run_case(coil::forms::main_form_after_unit_choice(1), scratch);
    EXPECT_TRUE(outcome.result.has_value());
    coil::TextScreen screen;
    if (outcome.result) coil::print_result_listing(*outcome.result, screen);
    return screen.rows();
}

TEST_F(RunFlow, SampleRunShowsTheListingAndAnswersTypedAtThePrompts) {
    click(FormId::Main, "BUTTON1");
    Rows expected = sample_listing();
    expected.push_back("");
    expected.push_back(coil::menu_prompt);
    EXPECT_EQ(area->rows(), expected);
    EXPECT_TRUE(area->waiting());
    EXPECT_TRUE(area->hasFocus());
    EXPECT_FALSE(control(FormId::Main, "BUTTON1")->isEnabled());
    EXPECT_TRUE(program->window(FormId::Result).isVisible());

    // A disabled Run button cannot start a second run.
    click(FormId::Main, "BUTTON1");
    EXPECT_EQ(area->rows(), expected);

    answer("3");
    EXPECT_EQ(area->rows().back(), coil::print_menu_prompt);
    answer("3");
    const Rows back = area->rows();
    ASSERT_GE(back.size(), 3u);
    EXPECT_EQ(back[back.size() - 3], "");
    EXPECT_EQ(back.back(), coil::menu_prompt);

    answer("2");
    EXPECT_TRUE(area->rows().empty());
    EXPECT_FALSE(area->waiting());
    EXPECT_TRUE(control(FormId::Main, "BUTTON1")->isEnabled());
    EXPECT_FALSE(control(FormId::Main, "BUTTON2")->isEnabled());
    EXPECT_EQ(box("EDIT48")->text(), " 77");
    EXPECT_EQ(box("EDIT51")->text(), " 0");
    EXPECT_FALSE(box("EDIT51")->isEnabled());
}

TEST_F(RunFlow, HaltWaitsUntilAKeyOrADoubleClick) {
    for (bool doubleClick : {false, true}) {
        box("EDIT1")->clear();
        click(FormId::Main, "BUTTON1");
        const Rows halted = area->rows();
        ASSERT_EQ(halted.size(), 20u);
        EXPECT_EQ(halted[17], coil::messages::missing_input_line("TL"));
        EXPECT_EQ(halted[18], "中断しました");
        EXPECT_EQ(halted[19], "任意のキーを押してください");
        EXPECT_TRUE(area->hasFocus());

        if (doubleClick)
            QTest::mouseDClick(area, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
        else
            QTest::keyClick(area, Qt::Key_X);
        EXPECT_TRUE(area->rows().empty()) << doubleClick;
        EXPECT_TRUE(control(FormId::Main, "BUTTON1")->isEnabled());
        EXPECT_TRUE(control(FormId::Main, "BUTTON9")->isEnabled());
        EXPECT_FALSE(control(FormId::Main, "BUTTON2")->isEnabled());
    }
}

} // namespace
