#pragma once
// Every text a finished run produces, as functions of its result set (which carries the input
// set of the run). The unit system of the run (result.input.UnitSys) chooses the variant; the
// language chooses the labels, and the numbers stand in the same columns in both.
#include "engine/result.h"
#include "text/language.h"
#include "text/text_area.h"

#include <string>
#include <utility>
#include <vector>

namespace coil {

// The result listing, printed from the cursor on (the results display clears the area first).
void print_result_listing(const ResultSet& result, TextArea& area,
                          Language language = Language::Japanese);

// The accuracy display (clears the area, prints at its rows and columns).
void print_accuracy_display(const ResultSet& result, TextArea& area,
                            Language language = Language::Japanese);

// The printed report: 68 lines, or fewer where a line's condition does not hold.
std::vector<std::string> printed_report(const ResultSet& result,
                                        Language language = Language::Japanese);

// Control name and text of the fourteen boxes of the result picture form, in filling order,
// in old engineering units whatever the unit system.
std::vector<std::pair<std::string, std::string>> result_box_texts(const ResultSet& result);

// Symbol ("Dsl", ...) and text of the property fields the results display writes back into the
// main form for a built-in refrigerant (empty for typed-in properties). Hfg is the latent heat
// itself, not the effective one the calculation used.
std::vector<std::pair<std::string, std::string>> property_field_texts(const ResultSet& result);

} // namespace coil
