#pragma once

#include <string>
#include <string_view>

namespace qorn {

// Text measures of the name and coupon checks, and two helpers of the developer tools.
class CommonUtility {
public:
    // The display length: an other letter (Hangul syllables, CJK ideographs) counts 2, any other
    // character 1.
    static int GetStringBytesLength(std::string_view str);
    // Every character is a letter or a number (true for the empty text).
    static bool IsLetterOrNumber(std::string_view str);
    // The regular expression matches the text as often as the text has characters (code points); a
    // pattern that is not a regular expression matches nothing (false for every text but the empty).
    static bool IsPatternMatch(std::string_view str, std::string_view pattern);
    // Every character is an ASCII letter or digit or a Hangul syllable.
    static bool IsSpecialCharacter(std::string_view str);
    // From the current folder upwards, the first folder that holds a sub-folder `name`, joined with it;
    // empty for an empty name, or once the path is shorter than 3 characters.
    static std::string FindDirectory(std::string_view name);
};

} // namespace qorn
