#include "app/field_table.h"

#include "app/json_text.h"
#include "engine/input_fields.h"
#include "engine/result_fields.h"
#include "output/listed_units.h"

namespace coil {

std::string listed_text(const ListedUnit& listed) {
    const std::string conversion = conversion_text(listed.conversion);
    return conversion.empty() ? listed.unit : std::string(listed.unit) + " (" + conversion + ")";
}

namespace {

// The span a goal seek searches without --within: "50 to 5000", "1 to 12, whole numbers";
// "not searched" for the codes.
std::string range_text(const InputField& field, bool si) {
    const DesignRange& range = field.design_range(si);
    if (range.empty()) return "not searched";
    std::string text = shortest_text(range.from) + " to " + shortest_text(range.to);
    if (field.wholeNumber) text += ", whole numbers";
    return text;
}

} // namespace

std::string conversion_text(const Conversion& conversion) {
    const std::string factor = shortest_text(conversion.factor);
    switch (conversion.op) {
    case Conversion::Op::Add:
        return "+ " + factor;
    case Conversion::Op::Subtract:
        return "− " + factor;
    case Conversion::Op::Multiply:
        return "× " + factor;
    case Conversion::Op::Divide:
        return "÷ " + factor;
    case Conversion::Op::None:
        break;
    }
    return {};
}

std::string field_tables_markdown() {
    std::string text = "| input | meaning | old engineering units | SI units | design range, old "
                       "units | design range, SI |\n"
                       "|---|---|---|---|---|---|\n";
    for (const auto& field : input_fields()) {
        text += "| `" + std::string(field.symbol) + "` | " + field.meaning + " | " + field.oldUnit +
                " | " + field.siUnit + " | " + range_text(field, false) + " | " +
                range_text(field, true) + " |\n";
    }
    text += "\n| result | meaning | internal (JSON, CSV) | old-units listing | SI listing |\n"
            "|---|---|---|---|---|\n";
    for (const auto& field : result_fields()) {
        text += "| `" + std::string(field.symbol) + "` | " + field.description + " | " +
                field.unit + " | " + listed_text(listed(field, false)) + " | " +
                listed_text(listed(field, true)) + " |\n";
    }
    return text;
}

} // namespace coil
