#include "output/text_rows.h"

#include "text/number_format.h"

namespace coil::text_rows {

bool holds(When when, const ResultSet& r) {
    switch (when) {
    case When::Always:
        return true;
    case When::Wet:
        return r.wetZone;
    case When::Dry:
        return !r.wetZone;
    case When::Enthalpies:
        return r.E1 != 0 && r.E2 != 0;
    case When::Pass1:
        return r.input.PassCode == 1;
    case When::Pass2:
        return r.input.PassCode == 2;
    case When::Pass3:
        return r.input.PassCode == 3;
    case When::Ref1:
        return r.input.RefCode == 1;
    case When::Ref2:
        return r.input.RefCode == 2;
    case When::Ref3:
        return r.input.RefCode == 3;
    case When::Ref4:
        return r.input.RefCode == 4;
    case When::Ref5:
        return r.input.RefCode == 5;
    }
    return false;
}

std::string render(const Row& row, const ResultSet& r, Language language) {
    const std::string_view text = row.text.in(language);
    switch (row.kind) {
    case Kind::Text:
        return std::string(text);
    case Kind::Picture:
        return format_picture(text, row.values(r));
    case Kind::Item:
        return std::string(text) + free_item(row.values(r).front()) +
               std::string(row.closing.in(language));
    case Kind::Name:
        return std::string(text) + r.input.Refrigerant + std::string(row.closing.in(language));
    }
    return {};
}

float dry_air_coefficient(const ResultSet& r, float factor) {
    const float scaled = r.Ha * factor;
    return r.KC != 0 ? scaled / r.KC : scaled;
}

} // namespace coil::text_rows
