#pragma once

// The screens' item slot button ("UI/Button Item"), as widgets below the screens make and fill it.
// The screens register the factory when their components are registered; without one no slot is made
// and the widget goes on without it.

#include "engine/base/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <string_view>

namespace qorn {

class IItemSlotButton {
public:
    virtual ~IItemSlotButton() = default;
    // The icon and the tier frame (shown for a tier above 0); every other mark off.
    virtual void SetupIconTier(std::string_view iconName, int tier) = 0;
    // Runs on a tap, after the callbacks added before it; a slot with a callback opens no popup itself.
    virtual void AddClickCallback(engine::Callback<> callback) = 0;
    // The component that is the slot (for a handle to it).
    virtual engine::Component& slotComponent() = 0;
};

class ItemSlotButtons {
public:
    // Makes a slot under parent at local scale `scale`, or none.
    using Factory = engine::Function<IItemSlotButton*(engine::Transform* parent, float scale)>;

    static void SetFactory(Factory factory) { factory_() = std::move(factory); }
    static bool HasFactory() { return static_cast<bool>(factory_()); }
    static IItemSlotButton* Create(engine::Transform* parent, float scale) {
        return factory_() ? factory_()(parent, scale) : nullptr;
    }

private:
    static Factory& factory_() {
        static Factory factory;
        return factory;
    }
};

} // namespace qorn
