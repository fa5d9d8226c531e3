#pragma once
// The texts of the second figure (the coil rated row by row by the enthalpy potential), in the
// unit system and the language of the run: the block coilcalc prints after the result listing, the
// one-line summary of the window's status bar and the table of its rows.
#include "engine/second_figure.h"
#include "text/language.h"

#include <optional>
#include <string>
#include <vector>

namespace coil {

// The block: a heading, the coil's figures with the deviation from the two-zone Q, the rows
// one line each, and the cautions. A figure that could not be formed is one line saying so.
std::vector<std::string> second_figure_lines(const std::optional<SecondFigure>& figure, bool si,
                                             Language language = Language::Japanese);

// The rows as a table: its heading line and one line per row.
std::vector<std::string> second_row_lines(const SecondFigure& figure, bool si,
                                          Language language = Language::Japanese);

// "第2の評価 Q = 3,749 kcal/h（+0.6 %）", "第2の評価 Q = 4.36 kW（+0.6 %）" ("Second figure
// Q = 3,749 kcal/h (+0.6 %)"); without the deviation when the two-zone solution halted.
std::string second_figure_summary(const SecondFigure& figure, bool si,
                                  Language language = Language::Japanese);

} // namespace coil
