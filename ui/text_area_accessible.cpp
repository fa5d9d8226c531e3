/*
 * Exposes the text area to assistive technology by answering each query from the widget's current
 * state, with no copy of the text kept here. The factory at the end makes the adapter, and Qt then
 * reaches the text functions through its interface cast. Offsets count UTF-16 units of the
 * accessible text, with one for the newline between rows, while positions on screen count cells,
 * of which a full-width character takes two. Two conversions, one in each direction, join these
 * measures and must split the text into rows alike.
 */
#include "ui/text_area_accessible.h"
#include "ui/text_area_widget.h"

#include "text/text_screen.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

namespace {

// The text area as assistive technology reads it: a terminal-like surface whose text is its
// rows, one line each, with the cursor where the next output or typed character goes.
class TextAreaAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit TextAreaAccessible(TextAreaWidget* area)
        : QAccessibleWidget(area, QAccessible::Terminal) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast to the second base has to happen here, since its address differs from that of
        // the first and a void pointer can no longer be adjusted.
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return area()->accessibleText();
        // The translated name is only a fallback; a name that the base class finds wins.
        if (t == QAccessible::Name && QAccessibleWidget::text(t).isEmpty())
            return QCoreApplication::translate("TextAreaWidget", "テキストエリア");
        return QAccessibleWidget::text(t);
    }

    // Nothing of the text can be selected; the cursor is the program's, not the reader's.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return area()->accessibleCursor(); }
    void setCursorPosition(int) override {}

    QString text(int start, int end) const override {
        const QString all = area()->accessibleText();
        // Start is clamped first because it is then the lower bound for end. With 5 characters, 3
        // to 99 gives the last two, and 4 to 2 gives an empty string.
        start = std::clamp(start, 0, static_cast<int>(all.size()));
        end = std::clamp(end, start, static_cast<int>(all.size()));
        return all.mid(start, end - start);
    }
    int characterCount() const override {
        return static_cast<int>(area()->accessibleText().size());
    }
    QRect characterRect(int offset) const override {
        const QPoint cell = cellOf(offset);
        const QSize size = area()->cellSize();
        // Rows of the text become rows of the window by taking off the top row: with 7 x 16 cells,
        // no margin and top row 2, column 3 of row 5 lies at (21, 48).
        const QPoint topLeft(cell.x() * size.width(),
                             area()->topMargin() + (cell.y() - area()->topRow()) * size.height());
        return QRect(area()->mapToGlobal(topLeft), size);
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = area()->mapFromGlobal(point);
        const QSize size = area()->cellSize();
        const int row = area()->topRow() + (local.y() - area()->topMargin()) / size.height();
        const int column = local.x() / size.width();
        const QStringList lines = area()->accessibleText().split(QLatin1Char('\n'));
        if (row < 0 || row >= lines.size() || column < 0) return -1;
        int offset = 0;
        for (int r = 0; r < row; ++r)
            offset += static_cast<int>(lines[r].size()) + 1;
        int width = 0;
        const QString& line = lines[row];
        for (int i = 0; i < line.size(); ++i) {
            // Widths add up to the cell asked for: in "あb", columns 0 and 1 give offset 0 and
            // column 2 gives offset 1.
            const int w = coil::display_width(QString(line[i]).toStdString());
            if (column < width + std::max(w, 1)) return offset + i;
            width += w;
        }
        return -1;
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }

  private:
    TextAreaWidget* area() const { return static_cast<TextAreaWidget*>(widget()); }
    // Column and row of the character at an offset of the accessible text.
    QPoint cellOf(int offset) const {
        const QStringList lines = area()->accessibleText().split(QLatin1Char('\n'));
        int row = 0;
        // An offset equal to the row's length is its newline and stays on that row, just past the
        // end. In "ab\ncd", offset 2 is column 2 of row 0, and offset 4 becomes 1 in row 1.
        while (row < lines.size() - 1 && offset > lines[row].size()) {
            offset -= static_cast<int>(lines[row].size()) + 1;
            ++row;
        }
        const QString before = lines.value(row).left(offset);
        return {coil::display_width(before.toStdString()), row};
    }
};

} // namespace

QAccessibleInterface* text_area_accessible(const QString& className, QObject* object) {
    if (className == QLatin1String("TextAreaWidget") && object && object->isWidgetType())
        return new TextAreaAccessible(static_cast<TextAreaWidget*>(object));
    return nullptr;
}

