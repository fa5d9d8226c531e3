#include "output/text_rows.h"

#include "text/number_format.h"

namespace coil::text_rows {

bool holds(When when, const ResultSet& r) {
    switch (when) {
    case When::always:
        return true;
    case When::wet:
        return r.wetZone;
    case When::dry:
        return !r.wetZone;
    case When::enthalpies:
        return r.E1 != 0 && r.E2 != 0;
    case When::pass1:
        return r.input.PassCode == 1;
    case When::pass2:
        return r.input.PassCode == 2;
    case When::pass3:
        return r.input.PassCode == 3;
    case When::ref1:
        return r.input.RefCode == 1;
    case When::ref2:
        return r.input.RefCode == 2;
    case When::ref3:
        return r.input.RefCode == 3;
    case When::ref4:
        return r.input.RefCode == 4;
    }
    return false;
}

std::string render(const Row& row, const ResultSet& r) {
    switch (row.kind) {
    case Kind::text:
        return std::string(row.text);
    case Kind::picture:
        return format_picture(row.text, row.values(r));
    case Kind::item:
        return std::string(row.text) + free_item(row.values(r).front()) + std::string(row.closing);
    }
    return {};
}

float dry_air_coefficient(const ResultSet& r, float factor) {
    const float scaled = r.Ha * factor;
    return r.KC != 0 ? scaled / r.KC : scaled;
}

} // namespace coil::text_rows
