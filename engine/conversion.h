#pragma once
// A unit conversion as one float operation, `value op factor`: the SI entries on their way in
// and the listed results on their way out are formed this way, so that a conversion read from
// a catalogue gives the same float as the expression written out.
namespace coil {

struct Conversion {
    enum class Op { none, add, subtract, multiply, divide };
    Op op = Op::none;
    float factor = 0;

    constexpr float apply(float value) const {
        switch (op) {
        case Op::add:
            return value + factor;
        case Op::subtract:
            return value - factor;
        case Op::multiply:
            return value * factor;
        case Op::divide:
            return value / factor;
        case Op::none:
            break;
        }
        return value;
    }
};

} // namespace coil
