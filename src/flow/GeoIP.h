#pragma once

#include "data/Json.h"

#include <array>
#include <string>

namespace qorn {

// Where the player was last seen; written into every save as the account's "geoip".
class GeoIP {
public:
    std::string country;
    std::array<double, 2> location{0.0, 0.0};

    void LoadFromJsonData(const Json& json);
    Json SaveToJsonData() const;
};

} // namespace qorn
