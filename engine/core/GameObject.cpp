/*
 * Connects game objects and components to the engine: lookup by name or tag, activation,
 * coroutines, messages, destruction and layer naming. State-changing methods filter out calls with
 * nothing to do, update local flags where there are some, then hand the work to Engine::Current().
 * Searches walk the transform hierarchy depth first from the scene roots, while messages are
 * dispatched through ComponentRegistry by a component's runtime type. Layer names live in one
 * shared table that fills up as new names are asked for.
 */
#include "engine/core/GameObject.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"

#include <array>

namespace engine {

// ---- Component ----

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled || destroyed_)
        return;
    // The flag changes before the engine is told, so whatever runs inside that call already reads
    // the new state.
    enabled_ = enabled;
    Engine::Current().ComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

std::string_view Component::typeName() const {
    // Looked up by dynamic type and cached on first success; a failed lookup stays null and is
    // tried again on the next call.
    if (!type_)
        type_ = ComponentRegistry::Instance().Find(typeid(*this));
    return type_ ? std::string_view(type_->name) : std::string_view();
}

SequenceHandle Component::StartCoroutine(Sequence sequence) {
    auto coroutine = sequence.Release();
    if (!coroutine)
        return {};
    return SequenceHandle(Engine::Current().StartSequence(*this, coroutine));
}

void Component::StopCoroutine(const SequenceHandle& handle) {
    // The owner test makes a handle to another component's sequence a no-op here, whereas
    // SequenceHandle::Stop works whoever the owner is.
    if (auto state = handle.state().lock(); state && state->owner == this)
        Engine::Current().StopSequence(*state);
}

void Component::StopAllCoroutines() {
    Engine::Current().StopSequencesOf(*this);
}

void SequenceHandle::Stop() {
    if (auto state = state_.lock())
        Engine::Current().StopSequence(*state);
}

// ---- GameObject ----

GameObject::GameObject(Token, std::string name)
    : name_(std::move(name)) {
    // The hierarchy walks get from a child transform back to its object through this pointer, so
    // it must be set before the transform gains a parent.
    transform_.gameObject_ = this;
}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name) {
    Engine& engine = Engine::Current();
    return engine.CreateObject(std::move(name), engine.activeScene());
}

namespace {
template <class Match>
GameObject* FindActive(const GameObject& node, const Match& match) {
    // An inactive node ends the search of its whole subtree, so its descendants are not tested.
    if (!node.activeInHierarchy())
        return nullptr;
    if (match(node))
        return const_cast<GameObject*>(&node);
    for (Transform* child : node.transform().children())
        if (GameObject* found = FindActive(child->gameObject(), match))
            return found;
    return nullptr;
}

// Visits nodes in the same order as FindActive but carries on below a match, so tagged objects
// nested in tagged objects are all collected.
template <class Match>
void CollectActive(const GameObject& node, const Match& match, std::vector<GameObject*>& out) {
    if (!node.activeInHierarchy())
        return;
    if (match(node))
        out.push_back(const_cast<GameObject*>(&node));
    for (Transform* child : node.transform().children())
        CollectActive(child->gameObject(), match, out);
}

template <class Match>
GameObject* FindInScenes(const Match& match) {
    for (Scene* scene : Engine::Current().scenesInOrder())
        for (GameObject* root : scene->roots())
            if (GameObject* found = FindActive(*root, match))
                return found;
    return nullptr;
}
} // namespace

GameObject* GameObject::Find(std::string_view name) {
    return FindInScenes([name](const GameObject& o) { return o.name() == name; });
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    return FindInScenes([tag](const GameObject& o) { return o.CompareTag(tag); });
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    auto match = [tag](const GameObject& o) {
        return o.CompareTag(tag);
    };
    for (Scene* scene : Engine::Current().scenesInOrder())
        for (GameObject* root : scene->roots())
            CollectActive(*root, match, out);
    return out;
}

void GameObject::SetLayer(int layer) {
    // An out-of-range number leaves the layer as it was. The name overloads rely on this, because
    // NameToLayer answers -1 when it has no layer to give.
    if (layer >= 0 && layer < Layers::kCount)
        layer_ = layer;
}

void GameObject::SetLayer(std::string_view layerName) {
    SetLayer(Layers::NameToLayer(layerName));
}

void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (Transform* child : transform_.children_)
        child->gameObject_->SetLayerRecursively(layer);
}

void GameObject::SetLayerRecursively(std::string_view layerName) {
    // The name is resolved once, before the walk, so the whole subtree gets the same number.
    SetLayerRecursively(Layers::NameToLayer(layerName));
}

void GameObject::SetActive(bool active) {
    if (destroyed_ || activeSelf_ == active)
        return;
    activeSelf_ = active;
    Engine::Current().RefreshActive(*this);
}

Component* GameObject::AddComponent(std::string_view typeName) {
    const ComponentType* type = ComponentRegistry::Instance().Find(typeName);
    if (!type || !type->create)
        return nullptr;
    auto component = type->create();
    Component* added = component.get();
    Attach(std::move(component), type);
    return added;
}

void GameObject::Attach(std::unique_ptr<Component> component, const ComponentType* type) {
    // Owner, type and list entry must all be in place before ComponentAttached, since hooks such
    // as Awake may run inside it and use gameObject_ or GetComponent. The reference stays valid
    // after the move because only the owning pointer moves, not the component.
    component->gameObject_ = this;
    component->type_ = type;
    Component& added = *component;
    components_.push_back(std::move(component));
    Engine::Current().ComponentAttached(added);
}

const ComponentType* GameObject::FindTypeByCppType(const std::type_info& type) {
    return ComponentRegistry::Instance().Find(type);
}

namespace {
GameObject* FindDescendant(const GameObject& node, std::string_view name, bool includeInactive) {
    for (Transform* childTransform : node.transform().children()) {
        GameObject& child = childTransform->gameObject();
        // Tests activeSelf rather than activeInHierarchy, so a search started under an inactive
        // object still finds children that are themselves switched on.
        if (!includeInactive && !child.activeSelf())
            continue;
        if (child.name() == name)
            return &child;
        if (GameObject* found = FindDescendant(child, name, includeInactive))
            return found;
    }
    return nullptr;
}

void Deliver(const GameObject& object, std::string_view message, const std::any* argument) {
    // Index loop: a receiver may add or remove components.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        // Fetched afresh on each pass because an added component can reallocate the vector. As
        // size() is also read again, a component appended by a receiver gets this same message.
        Component* c = object.components()[i].get();
        if (!c->alive())
            continue;
        const ComponentType* type = ComponentRegistry::Instance().Find(typeid(*c));
        if (!type)
            continue;
        auto it = type->messages.find(message);
        // The argument is null when SendMessage was called without one, which lets a handler tell
        // the two forms apart.
        if (it != type->messages.end())
            it->second(*c, argument);
    }
}
} // namespace

GameObject* GameObject::FindChild(std::string_view name, bool includeInactive) const {
    return FindDescendant(*this, name, includeInactive);
}

void GameObject::SendMessage(std::string_view message) const {
    Deliver(*this, message, nullptr);
}

void GameObject::SendMessage(std::string_view message, const std::any& argument) const {
    Deliver(*this, message, &argument);
}

// ---- Destroy ----

void Destroy(GameObject* object) {
    if (object && object->alive())
        Engine::Current().QueueDestroy(*object);
}

void Destroy(Component* component) {
    if (component && component->alive())
        Engine::Current().QueueDestroy(*component);
}

void DestroyImmediate(GameObject* object) {
    if (object && object->alive())
        Engine::Current().DestroyNow(*object);
}

void DestroyImmediate(Component* component) {
    if (component && component->alive())
        Engine::Current().DestroyNow(*component);
}

void DontDestroyOnLoad(GameObject& object) {
    // Moves the root rather than the object itself, so parents and siblings persist along with it.
    if (object.alive())
        Engine::Current().MakePersistent(object.transform().root().gameObject());
}

// ---- Layers ----

namespace {
std::array<std::string, Layers::kCount>& LayerNames() {
    // Built on first call, so static initialisers elsewhere can use layers whatever their order.
    // An empty string marks a free slot.
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n;
        n[0] = "Default";
        return n;
    }();
    return names;
}
} // namespace

int Layers::NameToLayer(std::string_view name) {
    if (name.empty())
        return -1;
    auto& names = LayerNames();
    for (int i = 0; i < kCount; ++i)
        if (names[i] == name)
            return i;
    // Claims a slot only after the full search above found no match, which keeps names unique.
    // With only "Default" present, a first request for "Water" gets 1 and a later "Enemy" gets 2,
    // so numbers depend on the order of first use.
    for (int i = 1; i < kCount; ++i)
        if (names[i].empty()) {
            names[i] = std::string(name);
            return i;
        }
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount)
        return {};
    return LayerNames()[layer];
}

std::uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    // Names go through NameToLayer, so building a mask can also claim new layers; a name that gets
    // -1 adds no bit. Layers 0 and 1 give 1 | 2 = 3. The unsigned 1u keeps the shift valid for
    // layer 31.
    for (std::string_view name : names)
        if (int layer = NameToLayer(name); layer >= 0)
            mask |= 1u << layer;
    return mask;
}

} // namespace engine
