// The text area of the main window driven through real key and mouse events: line input with
// echo and Backspace, the key wait, scrolling that keeps the cursor row in view, and the cells
// of full-width characters.
#include "ui/text_area_widget.h"

#include "text/text_screen.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::string>;

// Type text as a keyboard does, one key event per character (QTest's keyClicks only carries
// Latin-1).
void type(QWidget& widget, const QString& text) {
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&widget, &release);
    }
}

class TextAreaWidgetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window.resize(976, 760);
        area = new TextAreaWidget(&window);
        area->setGeometry(window.rect());
        box = new QLineEdit(&window);
        box->setGeometry(469, 28, 91, 20);
        area->onLineEntered = [this](const std::string& line) { lines.push_back(line); };
        area->onKeyPressed = [this] { ++keys; };
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QWidget window;
    TextAreaWidget* area = nullptr;
    QLineEdit* box = nullptr;
    Rows lines;
    int keys = 0;
};

TEST_F(TextAreaWidgetTest, TypedLineIsEchoedEditedAndHandedOverOnEnter) {
    area->print_line("listing");
    box->setFocus();
    area->begin_line_input("　<1>印刷　□");
    EXPECT_TRUE(area->hasFocus());
    EXPECT_TRUE(area->waiting());

    type(*area, "3x");
    EXPECT_EQ(area->rows(), (Rows{"listing", "　<1>印刷　□3x"}));
    QTest::keyClick(area, Qt::Key_Backspace);
    type(*area, "漢");
    EXPECT_EQ(area->rows(), (Rows{"listing", "　<1>印刷　□3漢"}));
    // Backspace over a full-width character blanks both its cells.
    QTest::keyClick(area, Qt::Key_Backspace);
    EXPECT_EQ(area->rows(), (Rows{"listing", "　<1>印刷　□3"}));
    EXPECT_EQ(area->cursorCell(), QPoint(14, 1));
    // Backspace stops at the prompt, and control keys type nothing.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(area, Qt::Key_Backspace);
    QTest::keyClick(area, Qt::Key_Left);
    QTest::keyClick(area, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(area->rows(), (Rows{"listing", "　<1>印刷　□"}));
    EXPECT_TRUE(lines.empty());

    // Text committed by an input method is typed like keys.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("全角"));
    QApplication::sendEvent(area, &commit);
    EXPECT_EQ(area->rows().back(), "　<1>印刷　□全角");
    QTest::keyClick(area, Qt::Key_Backspace);
    QTest::keyClick(area, Qt::Key_Backspace);

    type(*area, "2");
    QTest::keyClick(area, Qt::Key_Return);
    EXPECT_EQ(lines, Rows{"2"});
    EXPECT_FALSE(area->waiting());
    EXPECT_EQ(area->cursorCell(), QPoint(0, 2));

    // Once the line is handed over, keys type nothing until the next prompt.
    type(*area, "9");
    QTest::keyClick(area, Qt::Key_Enter);
    EXPECT_EQ(lines, Rows{"2"});
    EXPECT_EQ(area->rows().size(), 2u);
}

TEST_F(TextAreaWidgetTest, PromptStartedFromTheCallbackReadsTheNextLine) {
    // The menu answers a line by prompting again from inside the callback.
    area->onLineEntered = [this](const std::string& line) {
        lines.push_back(line);
        if (lines.size() < 2) {
            area->print_line("");
            area->begin_line_input("? ");
        }
    };
    area->begin_line_input("? ");
    QTest::keyClick(area, Qt::Key_Return); // an empty answer
    type(*area, "4");
    QTest::keyClick(area, Qt::Key_Enter); // the keypad Enter ends a line too
    EXPECT_EQ(lines, (Rows{"", "4"}));
    EXPECT_EQ(area->rows(), (Rows{"?", "", "? 4"}));
}

TEST_F(TextAreaWidgetTest, KeyWaitEndsOnAKeyOrADoubleClick) {
    // Nothing waits yet: keys and double clicks go nowhere.
    QTest::keyClick(area, Qt::Key_A);
    QTest::mouseDClick(area, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_EQ(keys, 0);

    box->setFocus();
    area->begin_key_wait();
    EXPECT_TRUE(area->hasFocus());
    QTest::keyClick(area, Qt::Key_Shift); // a modifier alone is not a key press
    EXPECT_EQ(keys, 0);
    QTest::keyClick(area, Qt::Key_Space);
    EXPECT_EQ(keys, 1);
    EXPECT_FALSE(area->waiting());
    QTest::keyClick(area, Qt::Key_Space);
    EXPECT_EQ(keys, 1);

    area->begin_key_wait();
    QTest::mouseDClick(area, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_EQ(keys, 2);

    // A double click does not end a line input.
    area->begin_line_input("> ");
    QTest::mouseDClick(area, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(keys, 2);
    EXPECT_TRUE(area->waiting());
}

TEST_F(TextAreaWidgetTest, OutputPastTheBottomScrollsSoTheCursorRowStaysVisible) {
    area->resize(976, 10 * area->cellSize().height());
    ASSERT_EQ(area->visibleRows(), 10);
    const auto cursor_in_view = [this] {
        const int row = area->cursorCell().y();
        return row >= area->topRow() && row < area->topRow() + area->visibleRows();
    };

    for (int i = 0; i < 9; ++i)
        area->print_line("line " + std::to_string(i));
    EXPECT_EQ(area->topRow(), 0);
    for (int i = 9; i < 25; ++i)
        area->print_line("line " + std::to_string(i));
    area->begin_line_input("prompt ");
    type(*area, "1");
    EXPECT_EQ(area->cursorCell(), QPoint(8, 25));
    EXPECT_EQ(area->topRow(), 16); // rows 16 to 25: the last nine lines and the prompt
    EXPECT_TRUE(cursor_in_view());

    // Placing the cursor above the window scrolls back to it.
    area->locate(10, 3);
    EXPECT_EQ(area->topRow(), 3);

    // A taller window shows earlier rows again; clearing goes back to the top.
    area->locate(0, 25);
    area->resize(976, 20 * area->cellSize().height());
    EXPECT_EQ(area->topRow(), 6);
    EXPECT_TRUE(cursor_in_view());
    area->clear();
    EXPECT_EQ(area->topRow(), 0);
    EXPECT_TRUE(area->rows().empty());
}

TEST_F(TextAreaWidgetTest, FullWidthCharactersTakeTwoCells) {
    area->print_line("ab漢c");
    area->locate(3, 0);
    area->print_number("=##.#", 12.5f);
    // Printing into the second cell of "漢" blanks its first cell.
    EXPECT_EQ(area->rows(), (Rows{"ab =12.5"}));
    area->begin_line_input("★温度℃");
    EXPECT_EQ(area->cursorCell(), QPoint(8, 1));

    // The widest line of the listing ends left of the controls at x = 469.
    const int widest =
        coil::display_width("    15フィン潜熱部(Fin効率=0.80 温度=12.3℃ カラー部温度=12.4(K)");
    EXPECT_LE(widest * area->cellSize().width(), 469);
    // Painting the area (full-width, half-width katakana, caret) does not disturb its text.
    area->print_line("ｼｪﾙ側 ★ 　x");
    area->grab();
    EXPECT_EQ(area->rows().back(), "★温度℃ｼｪﾙ側 ★ 　x");
}

} // namespace
