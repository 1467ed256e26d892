#include "flow/GeoIP.h"

namespace qorn {

void GeoIP::LoadFromJsonData(const Json& json) {
    if (!json.is_object()) {
        return;
    }
    JsonField::ReadString(json, "country", country);
    if (json.contains("location")) {
        const Json& array = json.at("location");
        if (!array.is_array() || array.size() != 2 || !array[0].is_number() || !array[1].is_number()) {
            throw JsonReadError("\"location\" is not an array of two numbers");
        }
        location = {array[0].get<double>(), array[1].get<double>()};
    }
}

Json GeoIP::SaveToJsonData() const {
    Json json = Json::object();
    json["country"] = country;
    json["location"] = Json::array({location[0], location[1]});
    return json;
}

} // namespace qorn
