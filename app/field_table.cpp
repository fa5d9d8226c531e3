#include "app/field_table.h"

#include "app/json_text.h"
#include "engine/input_fields.h"
#include "engine/result_fields.h"
#include "output/listed_units.h"

namespace coil {

namespace {

// A unit with the conversion that leads to it from the internal unit, when there is one.
std::string listed_text(const ListedUnit& listed) {
    const std::string conversion = conversion_text(listed.conversion);
    return conversion.empty() ? listed.unit : std::string(listed.unit) + " (" + conversion + ")";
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
    std::string text = "| input | meaning | old engineering units | SI units |\n"
                       "|---|---|---|---|\n";
    for (const auto& field : input_fields()) {
        text += "| `" + std::string(field.symbol) + "` | " + field.meaning + " | " + field.oldUnit +
                " | " + field.siUnit + " |\n";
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
