#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {
class Template;
struct ComponentType;
} // namespace engine

namespace qorn::Util {

// Placed in the start-up scene: makes sure exactly one instance of every service whose template lies in
// the resource folder lives (the oldest one wins), and performs the soft restart of them all.
class SingletonBuilder : public engine::Component {
public:
    std::string resource_path_ = "Singletons";

    // Calls ResetInfo on every live instance of those services, in the folder's order.
    void SendResetMessage();

    // The registered type of the template's first singleton component; nothing when it has none.
    static const engine::ComponentType* SingletonTypeOf(const engine::Template& original);

protected:
    void Awake() override;

private:
    void Build();
};

} // namespace qorn::Util
