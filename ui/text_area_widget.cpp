// placeholder until the text area lands
#include "ui/text_area_widget.h"

struct TextAreaWidget::State {};
TextAreaWidget::TextAreaWidget(QWidget* parent) : QWidget(parent), state_(new State) {}
TextAreaWidget::~TextAreaWidget() { delete state_; }
void TextAreaWidget::clear() {}
void TextAreaWidget::print_line(std::string_view) {}
void TextAreaWidget::locate(int, int) {}
void TextAreaWidget::print_number(std::string_view, float) {}
void TextAreaWidget::begin_line_input(std::string_view) {}
void TextAreaWidget::begin_key_wait() {}
bool TextAreaWidget::waiting() const { return false; }
std::vector<std::string> TextAreaWidget::rows() const { return {}; }
QSize TextAreaWidget::cellSize() const { return {8, 16}; }
void TextAreaWidget::paintEvent(QPaintEvent*) {}
void TextAreaWidget::keyPressEvent(QKeyEvent*) {}
void TextAreaWidget::mouseDoubleClickEvent(QMouseEvent*) {}
