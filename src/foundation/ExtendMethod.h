#pragma once

#include <string_view>
#include <type_traits>

namespace qorn {

// Numbers from text and from script parameters: -1 for a missing or empty value, 0 for text that is no
// number. Text is read locale-free ("." is the decimal point), with spaces allowed around it.
class ExtendMethod {
public:
    static int ToInt(std::string_view text);
    static float ToFloat(std::string_view text);
    static double ToDouble(std::string_view text);

    // A missing text (null).
    static int ToInt(const char* text) { return text ? ToInt(std::string_view(text)) : -1; }
    static float ToFloat(const char* text) { return text ? ToFloat(std::string_view(text)) : -1.0f; }
    static double ToDouble(const char* text) { return text ? ToDouble(std::string_view(text)) : -1.0; }

    // A number parameter is read through its shortest text form, as a boxed value would be: 3.0f reads
    // as 3 with ToInt, 0.05f as 0 with ToInt and 0.05 with ToFloat.
    static int ToInt(float value);
    static int ToInt(double value);
    static int ToInt(int value) { return value; }
    static float ToFloat(float value) { return value; }
    static float ToFloat(double value);
    static float ToFloat(int value) { return static_cast<float>(value); }
    static double ToDouble(float value);
    static double ToDouble(double value) { return value; }
    static double ToDouble(int value) { return value; }
};

} // namespace qorn
