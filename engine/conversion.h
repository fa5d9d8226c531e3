#pragma once
// A unit conversion as one float operation, `value op factor`: the SI entries on their way in
// and the listed results on their way out are formed this way, so that a conversion read from
// a catalogue gives the same float as the expression written out.
namespace coil {

struct Conversion {
    enum class Op { None, Add, Subtract, Multiply, Divide };
    Op op = Op::None;
    float factor = 0;

    constexpr float apply(float value) const {
        switch (op) {
        case Op::Add:
            return value + factor;
        case Op::Subtract:
            return value - factor;
        case Op::Multiply:
            return value * factor;
        case Op::Divide:
            return value / factor;
        case Op::None:
            break;
        }
        return value;
    }
};

// A quantity as one output shows it: its unit, and the conversion from the internal unit.
struct ListedUnit {
    const char* unit;
    Conversion conversion;
};

} // namespace coil
