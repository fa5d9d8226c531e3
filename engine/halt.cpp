#include "engine/halt.h"

namespace coil {

const char* halt_name(HaltKind kind) {
    switch (kind) {
    case HaltKind::MissingInput:
        return "missing-input";
    case HaltKind::BadInput:
        return "bad-input";
    case HaltKind::InletTemperature:
        return "inlet-temperature";
    case HaltKind::RowCount:
        return "row-count";
    case HaltKind::SuperSaturation:
        return "super-saturation";
    case HaltKind::PassLimit:
        return "pass-limit";
    case HaltKind::NoSolution:
        return "no-solution";
    case HaltKind::Stopped:
        return "stopped";
    }
    return "halt";
}

} // namespace coil
