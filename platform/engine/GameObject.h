#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

class World;

// A named node of a scene: tag, layer, active flag, parent and ordered children, a Transform and
// components. Created and destroyed only through its World.
class GameObject : public Object {
public:
    explicit GameObject(World& world, std::string name);
    ~GameObject() override;

    World& world() const { return *world_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Runs OnDisable (or Awake and OnEnable) at once on the whole subtree that changes.
    void SetActive(bool active);

    Transform& transform() const { return *transform_; }
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    // Reparent; with worldPositionStays the world position, rotation and scale are kept.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // Child by name or slash path ("BG/Panel/Part6_1"), inactive ones included.
    GameObject* FindChild(std::string_view path) const;
    // Slash path from the scene root, for messages.
    std::string Path() const;

    // Scene the object belongs to; persistent objects survive scene loads.
    bool IsPersistent() const { return persistent_; }
    bool IsPendingDestroy() const { return pendingDestroy_; }

    template <typename T>
    T* AddComponent();
    Component* AddComponent(const ClassInfo& cls);
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;
    Component* GetComponent(const ClassInfo& cls, int nth = 0) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Removed at the end of the frame, like Destroy.
    void RemoveComponent(Component* component);

private:
    friend class World;
    friend class Component;
    Component* Attach(std::unique_ptr<Component> component);
    void RefreshActive(bool parentActive, std::vector<GameObject*>& changed);
    template <typename F>
    void VisitSubtree(F&& f, bool includeInactive) const;

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    bool pendingDestroy_ = false;
    bool building_ = false; // created by a scene or prefab build not yet woken
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
};

template <typename T>
T* GameObject::AddComponent() {
    return static_cast<T*>(Attach(std::make_unique<T>()));
}

template <typename T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyed_) {
            return t;
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyed_) {
            out.push_back(t);
        }
    }
    return out;
}

template <typename F>
void GameObject::VisitSubtree(F&& f, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) {
        return;
    }
    f(*this);
    for (GameObject* child : children_) {
        child->VisitSubtree(f, includeInactive);
    }
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitSubtree(
        [&](const GameObject& o) {
            if (!found) {
                found = o.GetComponent<T>();
            }
        },
        includeInactive);
    return found;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    VisitSubtree(
        [&](const GameObject& o) {
            auto found = o.GetComponents<T>();
            out.insert(out.end(), found.begin(), found.end());
        },
        includeInactive);
    return out;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (T* t = o->GetComponent<T>()) {
            return t;
        }
    }
    return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

} // namespace vesk
