#pragma once
// The text area of the main window: its whole client area, behind the controls, as a grid of
// fixed-pitch cells (IPAGothic; a full-width character takes two cells). Besides the output
// operations of the calculation it reads a line typed at the cursor (echoed, Backspace edits,
// Enter ends it) and waits for a key press or a double click. Both waits return at once; the
// answer arrives through a callback, so the Qt event loop stays the only loop.
#include "text/text_area.h"
#include "text/text_screen.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TextAreaWidget : public QWidget, public coil::TextArea {
    Q_OBJECT
  public:
    explicit TextAreaWidget(QWidget* parent = nullptr);
    ~TextAreaWidget() override;

    void clear() override;
    void print_line(std::string_view text) override;
    void locate(int column, int row) override;
    void print_number(std::string_view picture, float value) override;

    // Print the prompt at the cursor, then collect typed characters there until Enter.
    void begin_line_input(std::string_view prompt);
    // Wait for any key press or a double click.
    void begin_key_wait();
    bool waiting() const;

    std::function<void(const std::string&)> onLineEntered;
    std::function<void()> onKeyPressed;

    // The rows as they stand (trailing blanks removed), for tests.
    std::vector<std::string> rows() const;
    // The whole text and its cursor, to hand to a calculation that writes elsewhere and to take
    // back what it wrote (outside a wait).
    const coil::TextScreen& screen() const;
    void setScreen(const coil::TextScreen& screen);

    // Pixels at the top of the widget that the rows leave free, under a control that covers
    // the area there: row 0 begins below them.
    void setTopMargin(int pixels);
    int topMargin() const;
    // The rows as one text, a line end after each row but the last, and the cursor as an
    // offset into it (the cursor's row is padded with blanks up to the cursor): what assistive
    // technology reads through the widget's accessible text interface.
    QString accessibleText() const;
    int accessibleCursor() const;

    QSize cellSize() const;
    // The first row of the area that the window shows: output past the bottom scrolls the area
    // up so that the cursor row stays visible.
    int topRow() const;
    // Rows that fit the widget's height (at least one).
    int visibleRows() const;
    // The cursor as column and row of the area.
    QPoint cursorCell() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void changed();
    void type(const QString& text);
    void erase();
    void finishLine();
    void finishKeyWait();

    struct State;
    std::unique_ptr<State> state_;
};
