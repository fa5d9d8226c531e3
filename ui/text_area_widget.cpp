// The text area keeps its text in a TextScreen, the same cell model the headless calculator
// prints into, and paints the rows that the window shows, one character per cell (two cells
// for a full-width one), in the fixed-pitch IPAGothic.
#include "ui/text_area_widget.h"
#include "ui/text_area_accessible.h"

#include "text/text_screen.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace {

// A half-width cell of 7 x 16 pixels: IPAGothic at 14 pixels is 7 pixels to the half-width
// character, and 64 columns, the widest listing line, then end left of the controls at
// x = 469.
constexpr int cell_width = 7;
constexpr int cell_height = 16;
constexpr int font_pixels = 14;

enum class Wait { None, Line, Key };

// Bytes of the UTF-8 sequence that begins with this byte (a stray byte counts as one).
int sequence_length(unsigned char lead) {
    if (lead < 0xC0) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    return 4;
}

bool pure_modifier(int key) {
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
        return true;
    default:
        return false;
    }
}

// Text a key press types: printable characters only (no control characters from Ctrl+key).
QString typed_text(const QString& text) {
    QString out;
    for (QChar c : text)
        if (c.isPrint() || c.isSurrogate()) out += c;
    return out;
}

} // namespace

struct TextAreaWidget::State {
    coil::TextScreen screen;
    Wait wait = Wait::None;
    // The line being typed, and where it began (right after its prompt).
    std::string typed;
    int inputColumn = 0;
    int inputRow = 0;
    int top = 0;
    QFont font;
    int ascent = 0;
    int margin = 0; // pixels above row 0
};

TextAreaWidget::TextAreaWidget(QWidget* parent)
    : QWidget(parent), state_(std::make_unique<State>()) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(text_area_accessible);
        return true;
    }();
    (void)factoryInstalled;
    state_->font = QFont(QStringLiteral("IPAGothic"));
    state_->font.setPixelSize(font_pixels);
    state_->font.setStyleHint(QFont::TypeWriter);
    state_->font.setFixedPitch(true);
    state_->font.setKerning(false);
    state_->ascent = QFontMetrics(state_->font).ascent();
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
}

// Out of line, where State is complete.
TextAreaWidget::~TextAreaWidget() = default;

QSize TextAreaWidget::cellSize() const {
    return {cell_width, cell_height};
}

int TextAreaWidget::visibleRows() const {
    return std::max(1, (height() - state_->margin) / cell_height);
}

void TextAreaWidget::setTopMargin(int pixels) {
    state_->margin = std::max(0, pixels);
    changed();
}

int TextAreaWidget::topMargin() const {
    return state_->margin;
}

const coil::TextScreen& TextAreaWidget::screen() const {
    return state_->screen;
}

void TextAreaWidget::setScreen(const coil::TextScreen& screen) {
    state_->screen = screen;
    changed();
}

QString TextAreaWidget::accessibleText() const {
    std::vector<std::string> all = state_->screen.rows();
    const int row = state_->screen.cursor_row();
    const int column = state_->screen.cursor_column();
    if (static_cast<int>(all.size()) <= row) all.resize(static_cast<std::size_t>(row) + 1);
    std::string& cursorRow = all[static_cast<std::size_t>(row)];
    const int width = coil::display_width(cursorRow);
    if (width < column) cursorRow += std::string(static_cast<std::size_t>(column - width), ' ');
    QString text;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (i > 0) text += QLatin1Char('\n');
        text += QString::fromStdString(all[i]);
    }
    return text;
}

int TextAreaWidget::accessibleCursor() const {
    std::vector<std::string> all = state_->screen.rows();
    const int row = state_->screen.cursor_row();
    const int column = state_->screen.cursor_column();
    int offset = 0;
    for (int r = 0; r < row; ++r)
        offset +=
            (r < static_cast<int>(all.size())
                 ? static_cast<int>(QString::fromStdString(all[static_cast<std::size_t>(r)]).size())
                 : 0) +
            1;
    // Within the row: the characters whose cells lie before the cursor column, then a blank
    // for each column past the end of the row.
    const QString line = row < static_cast<int>(all.size())
                             ? QString::fromStdString(all[static_cast<std::size_t>(row)])
                             : QString();
    int width = 0;
    int i = 0;
    while (i < line.size() && width < column) {
        const int next = line[i].isHighSurrogate() && i + 1 < line.size() ? 2 : 1;
        width += coil::display_width(line.mid(i, next).toStdString());
        i += next;
    }
    return offset + i + std::max(0, column - width);
}

int TextAreaWidget::topRow() const {
    return state_->top;
}

QPoint TextAreaWidget::cursorCell() const {
    return {state_->screen.cursor_column(), state_->screen.cursor_row()};
}

// Scroll as little as needed to bring the cursor row into the window, then repaint.
void TextAreaWidget::changed() {
    const int row = state_->screen.cursor_row();
    const int visible = visibleRows();
    if (row < state_->top) state_->top = row;
    if (row >= state_->top + visible) state_->top = row - visible + 1;
    update();
    if (QAccessible::isActive()) {
        QAccessibleTextCursorEvent moved(this, accessibleCursor());
        QAccessible::updateAccessibility(&moved);
        QAccessibleEvent updated(this, QAccessible::TextUpdated);
        QAccessible::updateAccessibility(&updated);
    }
}

void TextAreaWidget::clear() {
    state_->screen.clear();
    state_->top = 0;
    changed();
}

void TextAreaWidget::print_line(std::string_view text) {
    state_->screen.print_line(text);
    changed();
}

void TextAreaWidget::locate(int column, int row) {
    state_->screen.locate(column, row);
    changed();
}

void TextAreaWidget::print_number(std::string_view picture, float value) {
    state_->screen.print_number(picture, value);
    changed();
}

void TextAreaWidget::begin_line_input(std::string_view prompt) {
    state_->screen.print(prompt);
    state_->typed.clear();
    state_->inputColumn = state_->screen.cursor_column();
    state_->inputRow = state_->screen.cursor_row();
    state_->wait = Wait::Line;
    setFocus(Qt::OtherFocusReason);
    changed();
}

void TextAreaWidget::begin_key_wait() {
    state_->wait = Wait::Key;
    setFocus(Qt::OtherFocusReason);
    update();
}

bool TextAreaWidget::waiting() const {
    return state_->wait != Wait::None;
}

std::vector<std::string> TextAreaWidget::rows() const {
    return state_->screen.rows();
}

void TextAreaWidget::type(const QString& text) {
    const QString printable = typed_text(text);
    if (printable.isEmpty()) return;
    const std::string bytes = printable.toStdString();
    state_->typed += bytes;
    state_->screen.print(bytes);
    changed();
}

// Backspace takes back the last character typed and blanks the cells it took.
void TextAreaWidget::erase() {
    std::string& typed = state_->typed;
    if (typed.empty()) return;
    const int before = coil::display_width(typed);
    std::size_t cut = typed.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(typed[cut]) & 0xC0u) == 0x80u)
        --cut;
    typed.erase(cut);
    const int after = coil::display_width(typed);
    coil::TextScreen& screen = state_->screen;
    screen.locate(state_->inputColumn, state_->inputRow);
    screen.print(typed + std::string(static_cast<std::size_t>(before - after), ' '));
    screen.locate(state_->inputColumn + after, state_->inputRow);
    changed();
}

void TextAreaWidget::finishLine() {
    const std::string line = state_->typed;
    state_->typed.clear();
    state_->wait = Wait::None;
    // Enter ends the typed line; what follows starts on the next row.
    state_->screen.print_line("");
    changed();
    if (onLineEntered) onLineEntered(line);
}

void TextAreaWidget::finishKeyWait() {
    state_->wait = Wait::None;
    update();
    if (onKeyPressed) onKeyPressed();
}

void TextAreaWidget::keyPressEvent(QKeyEvent* event) {
    switch (state_->wait) {
    case Wait::Line:
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            finishLine();
        else if (event->key() == Qt::Key_Backspace)
            erase();
        else if (!(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
            type(event->text()); // Ctrl+key is a command, not typing
        event->accept();
        return;
    case Wait::Key:
        if (pure_modifier(event->key())) break;
        event->accept();
        finishKeyWait();
        return;
    case Wait::None:
        break;
    }
    QWidget::keyPressEvent(event);
}

void TextAreaWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (state_->wait == Wait::Key) {
        event->accept();
        finishKeyWait();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

void TextAreaWidget::inputMethodEvent(QInputMethodEvent* event) {
    if (state_->wait == Wait::Line && !event->commitString().isEmpty()) type(event->commitString());
    event->accept();
}

// The input method places its candidate window at the cursor cell.
QVariant TextAreaWidget::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (query == Qt::ImCursorRectangle) {
        const int row = state_->screen.cursor_row() - state_->top;
        return QRect(state_->screen.cursor_column() * cell_width,
                     state_->margin + row * cell_height, cell_width, cell_height);
    }
    if (query == Qt::ImEnabled) return state_->wait == Wait::Line;
    return QWidget::inputMethodQuery(query);
}

void TextAreaWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A taller window shows rows above again, as far as the cursor row stays in view.
    const int visible = visibleRows();
    const int last =
        std::max(state_->screen.cursor_row(), static_cast<int>(state_->screen.rows().size()) - 1);
    state_->top = std::max(0, std::min(state_->top, last - visible + 1));
    changed();
}

void TextAreaWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setFont(state_->font);
    painter.setPen(palette().color(QPalette::WindowText));

    const std::vector<std::string> all = state_->screen.rows();
    const QRect dirty = event->rect();
    const int margin = state_->margin;
    const int first = std::max(0, (dirty.top() - margin) / cell_height);
    const int last = std::min(visibleRows(), (dirty.bottom() - margin) / cell_height + 1);
    const int baseline = state_->ascent + (cell_height - QFontMetrics(state_->font).height()) / 2;
    for (int r = first; r < last; ++r) {
        const std::size_t index = static_cast<std::size_t>(state_->top + r);
        if (index >= all.size()) break;
        const std::string& row = all[index];
        const int y = margin + r * cell_height + baseline;
        int column = 0;
        // Each character is drawn at its own cell; combining marks go with the character
        // before them.
        for (std::size_t i = 0; i < row.size();) {
            std::size_t end =
                i + static_cast<std::size_t>(sequence_length(static_cast<unsigned char>(row[i])));
            end = std::min(end, row.size());
            int width = coil::display_width(std::string_view(row).substr(i, end - i));
            while (end < row.size()) {
                std::size_t next = end + static_cast<std::size_t>(
                                             sequence_length(static_cast<unsigned char>(row[end])));
                next = std::min(next, row.size());
                if (coil::display_width(std::string_view(row).substr(end, next - end)) != 0) break;
                end = next;
            }
            if (!(end - i == 1 && row[i] == ' '))
                painter.drawText(column * cell_width, y,
                                 QString::fromUtf8(row.data() + i, static_cast<int>(end - i)));
            column += width;
            i = end;
        }
    }

    // The caret of a line input: a bar under the cell where the next character goes.
    if (state_->wait == Wait::Line) {
        const int r = state_->screen.cursor_row() - state_->top;
        if (r >= 0 && r < visibleRows())
            painter.fillRect(state_->screen.cursor_column() * cell_width,
                             margin + r * cell_height + cell_height - 2, cell_width, 2,
                             palette().color(QPalette::WindowText));
    }
}
