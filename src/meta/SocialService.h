#pragma once

#include <string>

namespace qorn {

// The social log-in service. The game runs offline: nothing logs in, and the id is only carried through
// the saved store.
class SocialService {
public:
    static inline std::string current_social_id;
};

} // namespace qorn
