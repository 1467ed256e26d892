#include "flow/GeoIP.h"

namespace qorn {

void GeoIP::LoadFromJsonData(const Json& json) {
    if (!json.is_object()) {
        return;
    }
    JsonField::ReadString(json, "country", country);
    if (json.contains("location")) {
        const Json& array = json.at("location");
        if (!array.is_array()) {
            throw JsonReadError({}, "location", "an array, not " + std::string(array.type_name()));
        }
        // Each of the first two elements that is a number sets its coordinate; the rest is ignored.
        for (std::size_t i = 0; i < location.size() && i < array.size(); ++i) {
            if (array[i].is_number()) {
                location[i] = array[i].get<double>();
            }
        }
    }
}

Json GeoIP::SaveToJsonData() const {
    Json json = Json::object();
    json["country"] = country;
    json["location"] = Json::array({location[0], location[1]});
    return json;
}

} // namespace qorn
