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
#include "text/text_area.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace coil {

class ProgressBoard {
  public:
    // The column every line of the board starts at.
    explicit ProgressBoard(int column) : column_(column) {}

    // What locate(column, row) and print_number(picture, value) would show; row >= 0. The
    // picture must outlive the board (the solver's pictures are literals).
    void show(int row, std::string_view picture, float value) {
        // The line of nearly every pass: a value that fits, over a fitting line of the same
        // picture, takes that line's place.
        if (static_cast<std::size_t>(row) < rows_.size()) {
            Row& r = rows_[static_cast<std::size_t>(row)];
            if (!r.lines.empty() && r.lines.back().width == r.width &&
                picture.data() == r.picture.data() && picture.size() == r.picture.size() &&
                value > r.lowest && value < r.highest) {
                r.lines.back().value = value;
                r.lines.back().order = shown_++;
                return;
            }
        }
        show_measured(row, picture, value);
    }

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
        float lowest = 0;  // values strictly between these fit the field (none where they
        float highest = 0; // are equal: a picture whose width this cannot tell)
        int width = 0;     // columns of the picture, which is the width of every value that fits
    };

    void show_measured(int row, std::string_view picture, float value);
    void learn_picture(Row& row, std::string_view picture);

    int column_;
    long shown_ = 0;
    std::vector<Row> rows_;
};

} // namespace coil
