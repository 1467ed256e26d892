/*
 * Reads numbers from text, and converts between floating types by formatting the value and handing
 * the text to the matching text overload.
 */
#include "foundation/ExtendMethod.h"

#include "engine/base/Numbers.h"

namespace qorn {

int ExtendMethod::ToInt(std::string_view text) {
    if (text.empty()) {
        return -1;
    }
    // Text that fails to parse gives 0, so a caller can tell it from empty text (-1) but not from
    // a real "0".
    return engine::ParseInt(text, engine::Spaces::Allow).value_or(0);
}

float ExtendMethod::ToFloat(std::string_view text) {
    if (text.empty()) {
        return -1.0f;
    }
    return engine::ParseFloat(text, engine::Spaces::Allow).value_or(0.0f);
}

double ExtendMethod::ToDouble(std::string_view text) {
    if (text.empty()) {
        return -1.0;
    }
    return engine::ParseDouble(text, engine::Spaces::Allow).value_or(0.0);
}

int ExtendMethod::ToInt(float value) {
    return ToInt(std::string_view(engine::FormatFloat(value)));
}

int ExtendMethod::ToInt(double value) {
    return ToInt(std::string_view(engine::FormatDouble(value)));
}

float ExtendMethod::ToFloat(double value) {
    return ToFloat(std::string_view(engine::FormatDouble(value)));
}

double ExtendMethod::ToDouble(float value) {
    // 0.05f becomes "0.05" and then the double 0.05; a plain widening would keep the float's
    // rounding and give about 0.0500000007.
    return ToDouble(std::string_view(engine::FormatFloat(value)));
}

} // namespace qorn
