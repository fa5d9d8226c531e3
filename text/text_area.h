#pragma once
// The text area the calculation writes to: the client area of the main window used as a
// fixed-pitch text surface. Columns and rows count from 0 at the top left; a full-width
// character takes two columns.
#include <string_view>

namespace coil {

class TextArea {
  public:
    virtual ~TextArea() = default;
    // Blank the whole area and put the cursor at column 0, row 0.
    virtual void clear() = 0;
    // Print text at the cursor, then move the cursor to column 0 of the next row.
    virtual void print_line(std::string_view text) = 0;
    // Place the cursor at a column and row.
    virtual void locate(int column, int row) = 0;
    // Print one number through a numeric picture at the cursor and end the line.
    virtual void print_number(std::string_view picture, float value) = 0;
};

// A text area that drops everything: for runs whose text nobody sees (sweeps, benchmarks,
// tests of the numbers alone).
class DiscardingArea : public TextArea {
  public:
    void clear() override {}
    void print_line(std::string_view) override {}
    void locate(int, int) override {}
    void print_number(std::string_view, float) override {}
};

} // namespace coil
