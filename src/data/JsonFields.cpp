/*
 * Converts saved text to a date-time, with a flag choosing how unparsable text is handled.
 */
#include "data/JsonFields.h"

namespace qorn::JsonFields {

void ReadValue(const Json& value, DateTime& field, unsigned flags) {
    // A value that is no text throws even under kLenientDate.
    const std::string& text = JsonField::ToText(value);
    if (std::optional<DateTime> time = ParseDateTime(text)) {
        field = *time;
    } else if (flags & kLenientDate) {
        field = kMinDateTime;
    } else {
        throw JsonReadError({}, {}, "a date \"YYYY-MM-DD HH:MM:SS\", not \"" + text + "\"");
    }
}

} // namespace qorn::JsonFields
