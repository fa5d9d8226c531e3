#pragma once
// The refrigerant tables shipped with the program, built into it byte for byte from
// data/refrigerants (see PROVENANCE.md there).
#include <span>
#include <string_view>

namespace coil {

struct ShippedTable {
    std::string_view name;   // "R32", the name a case file chooses it by
    std::string_view file;   // "R32.csv"
    std::string_view source; // where its numbers come from, on one line
    std::string_view bytes;  // the file, unchanged
};

// In the order of the provenance file.
std::span<const ShippedTable> shipped_tables();

} // namespace coil
