#include "app/result_quantity.h"

#include "app/case_file.h"
#include "app/json_text.h"
#include "app/sweep.h"
#include "engine/input_fields.h"
#include "output/listed_units.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace coil {

namespace {

// The catalogue writes degrees Celsius as ℃; a command line types them as C or degC.
std::string unit_spelling(std::string_view unit) {
    if (unit == "C" || unit == "degC" || unit == "°C") return "℃";
    return std::string(unit);
}

std::string unit_list(const ResultField& field) {
    std::string list;
    for (const auto& unit : result_units(field)) {
        if (unit.unit == "-") continue;
        if (!list.empty()) list += ", ";
        list += unit.unit;
    }
    return list;
}

} // namespace

std::vector<ResultUnit> result_units(const ResultField& field) {
    std::vector<ResultUnit> units{{field.unit, Conversion{}}};
    for (const bool si : {false, true}) {
        ResultUnit unit = listed_result_unit(field, si);
        if (std::none_of(units.begin(), units.end(),
                         [&](const ResultUnit& known) { return known.unit == unit.unit; }))
            units.push_back(std::move(unit));
    }
    return units;
}

ResultUnit listed_result_unit(const ResultField& field, bool si) {
    return {listed_unit(field, si), listed(field, si).conversion};
}

float ResultQuantity::of(const ResultSet& result) const {
    return unit.conversion.apply(result.*field->member);
}

std::string ResultQuantity::text() const {
    std::string line = std::string(field->symbol) + " = " + valueText;
    if (unit.unit != "-") line += " " + unit.unit;
    return line;
}

ResultQuantity parse_result_quantity(const ResultField& field, std::string_view text, bool si,
                                     const std::string& origin) {
    text = trim(text);
    const size_t length = number_length(text);
    if (length == 0) throw UsageError(origin + ": \"" + printable(text) + "\" is not a number");
    const std::string_view number = text.substr(0, length);
    // from_chars takes no "+", and refuses a number beyond the float range.
    const std::string_view digits = number[0] == '+' ? number.substr(1) : number;
    float value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value))
        throw UsageError(origin + ": \"" + printable(number) + "\" is beyond what a float holds");
    ResultQuantity quantity;
    quantity.field = &field;
    quantity.value = value;
    quantity.valueText = std::string(number);
    const std::string unit = unit_spelling(trim(text.substr(length)));
    if (unit.empty()) {
        quantity.unit = listed_result_unit(field, si);
        return quantity;
    }
    for (const auto& known : result_units(field)) {
        if (known.unit == unit && unit != "-") {
            quantity.unit = known;
            quantity.unitGiven = true;
            return quantity;
        }
    }
    const std::string units = unit_list(field);
    throw UsageError(origin + ": " + field.symbol + " is not given in \"" + printable(unit) +
                     "\" (" + (units.empty() ? "it has no unit" : "its units: " + units) + ")");
}

const ResultField& result_field_or_throw(std::string_view symbol, const std::string& origin) {
    if (const ResultField* field = find_result_field(symbol)) return *field;
    if (symbol.empty()) throw UsageError(origin + ": no result named");
    if (find_input_field(symbol) || !symbol_for(symbol).empty())
        throw UsageError(origin + ": \"" + printable(symbol) + "\" is an input, not a result");
    throw UsageError(origin + ": unknown result \"" + printable(symbol) + "\"");
}

ResultQuantity parse_target(std::string_view item, bool si, std::string_view option) {
    const std::string origin = std::string(option) + " " + printable(item);
    const auto equals = item.find('=');
    if (equals == std::string_view::npos) throw UsageError(origin + ": expected RESULT=VALUE[UNIT]");
    const ResultField& field = result_field_or_throw(trim(item.substr(0, equals)), origin);
    return parse_result_quantity(field, item.substr(equals + 1), si, origin);
}

bool Requirement::met(const ResultSet& result) const {
    const float value = bound.of(result);
    return atLeast ? value >= bound.value : value <= bound.value;
}

std::string Requirement::text() const {
    std::string line = std::string(bound.field->symbol) + (atLeast ? " >= " : " <= ") +
                       bound.valueText;
    if (bound.unit.unit != "-") line += " " + bound.unit.unit;
    return line;
}

Requirement parse_requirement(std::string_view item, bool si, std::string_view option) {
    const std::string origin = std::string(option) + " " + printable(item);
    size_t at = item.find(">=");
    const size_t atMost = item.find("<=");
    if (at == std::string_view::npos || (atMost != std::string_view::npos && atMost < at))
        at = atMost;
    if (at == std::string_view::npos) {
        if (item.find_first_of("<>") != std::string_view::npos)
            throw UsageError(origin + ": a requirement is RESULT<=VALUE or RESULT>=VALUE "
                                      "(< and > alone are not taken)");
        throw UsageError(origin + ": no operator: expected RESULT<=VALUE[UNIT] or "
                                  "RESULT>=VALUE[UNIT]");
    }
    Requirement requirement;
    requirement.atLeast = item[at] == '>';
    const ResultField& field = result_field_or_throw(trim(item.substr(0, at)), origin);
    requirement.bound = parse_result_quantity(field, item.substr(at + 2), si, origin);
    return requirement;
}

std::string result_figure(float value) {
    if (!std::isfinite(value)) return shortest_text(value);
    const double magnitude = std::fabs(static_cast<double>(value));
    int decimals = 3;
    if (magnitude > 0) {
        const int before = static_cast<int>(std::floor(std::log10(magnitude))) + 1;
        decimals = std::clamp(4 - before, 0, 12);
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
    return text;
}

} // namespace coil
