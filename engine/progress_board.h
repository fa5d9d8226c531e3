#pragma once
// The progress lines of the thermal solution, held back until the run leaves the solver.
//
// Every pass overwrites its loop's progress lines, each at a fixed column of its own row,
// through a numeric picture. Nobody can look at the text area while the solver runs (the
// window repaints only after the run), so formatting and printing some two thousand passes of
// lines that are overwritten at once is wasted work: the board keeps the latest line of each
// row and writes them when the run ends. The area must then look exactly as if every line had
// been written: a text shorter than an earlier one of its row (a value that overflowed its
// field, "%" and its free form, and then fitted again) leaves the tail of the longer text
// standing. So the board keeps, per row, every write that is longer than all the later ones
// and replays them in their original order. Whether a value can overflow is a cheap bound
// check; only a value near or past its field's limits is formatted to measure its width.
#include "engine/text_area.h"

#include <string_view>
#include <vector>

namespace coil {

class ProgressBoard {
  public:
    // The column every line of the board starts at.
    explicit ProgressBoard(int column) : column_(column) {}

    // What locate(column, row) and print_number(picture, value) would show; row >= 0. The
    // picture must outlive the board (the solver's pictures are literals).
    void show(int row, std::string_view picture, float value);

    // Writes the kept lines to the area in the order they were shown, which leaves the area
    // and its cursor as writing every line would have; the board is empty afterwards. Nothing
    // is written when nothing was shown.
    void write_to(TextArea& area);

  private:
    struct Line {
        std::string_view picture;
        float value = 0;
        int width = 0; // columns the formatted line takes
        int row = 0;
        long order = 0; // when it was shown
    };
    // The writes of one row still visible at the end: widths strictly falling, oldest first.
    struct Row {
        std::vector<Line> lines;
        // The last picture this row saw, and what it takes to be sure a value fits its field.
        std::string_view picture;
        bool boundable = false; // a single field without separators
        float lowest = 0;       // values strictly between these fit the field
        float highest = 0;
        int width = 0; // columns of the picture, which is the width of every value that fits
    };

    void learn_picture(Row& row, std::string_view picture);

    int column_;
    long shown_ = 0;
    std::vector<Row> rows_;
};

} // namespace coil
