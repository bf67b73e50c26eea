/*
 * Maintains the scene tree and the active state that follows from it. SetParent moves an object
 * between its parent's child list and the World's root list, and the order within those lists is
 * the sibling order. activeInHierarchy_ caches whether an object and its ancestors are all
 * switched on; SetActive and SetParent first refresh it down the subtree, then have the World
 * wake, enable or disable the components of the objects that changed. Lookups by path and by class
 * only read this structure.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/World.h"

#include <algorithm>

namespace vesk {

// The Transform is always the first component. Its owner is set before the World adopts it, and
// the raw pointer is taken before ownership moves into components_. The new object is not yet in a
// child list or among the roots.
GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->gameObject_ = this;
    world.AdoptComponent(*t);
    components_.push_back(std::move(t));
}

// Components are owned and go with the object; children_ holds plain pointers, so children are not
// deleted here.
GameObject::~GameObject() = default;

// The component is stored before it is woken, so code that runs on waking can already find it on
// the object. During a build, or on an inactive object, waking is left for later.
Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    world_->AdoptComponent(*c);
    components_.push_back(std::move(component));
    if (!building_ && activeInHierarchy_) {
        world_->WakeComponent(*c);
        // Read after waking, so a component that switches itself off while waking is not enabled.
        if (c->enabled_) {
            world_->EnableComponent(*c);
        }
    }
    return c;
}

Component* GameObject::AddComponent(const ClassInfo& cls) {
    if (!cls.create) {
        world_->log().Error("Cannot add abstract component " + cls.name + " to " + Path());
        return nullptr;
    }
    return Attach(cls.create());
}

// nth drops only on a live match, so it counts instances of cls from 0; a negative nth finds
// nothing.
Component* GameObject::GetComponent(const ClassInfo& cls, int nth) const {
    for (const auto& c : components_) {
        if (!c->destroyed_ && cls.isInstance(*c) && nth-- == 0) {
            return c.get();
        }
    }
    return nullptr;
}

void GameObject::RemoveComponent(Component* component) {
    // The Transform cannot be removed, because transform_ is used throughout without a null test.
    if (component && component != transform_) {
        world_->Destroy(component);
    }
}

// Changes flags and collects the changed objects, parents before children, without running
// callbacks. It stops at an object whose state stays the same, since nothing below it can change
// either: a child already switched off shields its subtree when the parent goes off.
void GameObject::RefreshActive(bool parentActive, std::vector<GameObject*>& changed) {
    bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) {
        return;
    }
    activeInHierarchy_ = now;
    changed.push_back(this);
    for (GameObject* child : children_) {
        child->RefreshActive(now, changed);
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    std::vector<GameObject*> changed;
    // A root counts as having an active parent. Under an inactive parent only activeSelf_ changes
    // and the list stays empty.
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true, changed);
    // Callbacks may destroy objects further down the list; the references let the loop skip those.
    std::vector<Ref<GameObject>> refs(changed.begin(), changed.end());
    for (auto& r : refs) {
        GameObject* o = r.Get();
        if (!o) {
            continue;
        }
        // Read again here because an earlier callback may have switched this object back.
        if (o->activeInHierarchy_) {
            world_->ObjectActivated(*o);
        } else {
            // Indexed, since a callback may add components and growth would invalidate iterators.
            for (size_t i = 0; i < o->components_.size(); ++i) {
                world_->DisableComponent(*o->components_[i], true);
            }
        }
    }
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) {
        return;
    }
    // Starting at newParent itself also refuses making an object its own parent. A cycle would
    // make the upward walks endless.
    for (GameObject* p = newParent; p; p = p->parent_) {
        if (p == this) {
            world_->log().Error("Cannot parent " + Path() + " under its own descendant");
            return;
        }
    }
    // Read before unlinking, because world values depend on the old parent.
    Vector3 pos = transform_->position();
    Vector3 euler = transform_->eulerAngles();
    Vector3 scale = transform_->lossyScale();

    if (parent_) {
        auto& kids = parent_->children_;
        kids.erase(std::remove(kids.begin(), kids.end(), this), kids.end());
    } else {
        world_->Unroot(*this);
    }
    parent_ = newParent;
    if (parent_) {
        parent_->children_.push_back(this);
    } else {
        world_->roots_.push_back(this);
    }

    if (worldPositionStays) {
        transform_->SetPosition(pos);
        transform_->SetEulerAngles(euler);
        Vector3 ps = parent_ ? parent_->transform_->lossyScale() : Vector3{1, 1, 1};
        // A world scale of 4 under a parent scale of 2 gives a local scale of 2. A zero parent
        // scale cannot be divided out, so the world value is kept.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        transform_->localScale = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
    }

    std::vector<GameObject*> changed;
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true, changed);
    for (GameObject* o : changed) {
        if (o->activeInHierarchy_) {
            world_->ObjectActivated(*o);
        } else {
            for (size_t i = 0; i < o->components_.size(); ++i) {
                world_->DisableComponent(*o->components_[i], true);
            }
        }
    }
}

int GameObject::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : world_->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    // -1 means the object is not in the list it should belong to.
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : world_->roots_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // Clamped after the removal, so the index refers to the shortened list. Moving A in [A, B, C]
    // to 1 gives [B, A, C], and to 9 gives [B, C, A].
    size_t at = index < 0 ? 0 : std::min(static_cast<size_t>(index), list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), this);
}

// Of children with the same name the first wins. Empty parts are skipped, so "A//B" equals "A/B"
// and an empty path returns this object.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) {
            continue;
        }
        const GameObject* next = nullptr;
        for (GameObject* child : cur->children_) {
            if (child->name_ == part) {
                next = child;
                break;
            }
        }
        if (!next) {
            return nullptr;
        }
        cur = next;
    }
    return const_cast<GameObject*>(cur);
}

std::string GameObject::Path() const {
    // Sized first and filled from the end: one allocation however deep the object is.
    size_t size = name_.size();
    for (const GameObject* p = parent_; p; p = p->parent_) {
        size += p->name_.size() + 1;
    }
    // Prefilled with slashes, so only names need writing. For Panel under BG the size is 8: Panel
    // goes in at 3, end steps back to 2, and BG goes in at 0.
    std::string path(size, '/');
    size_t end = size;
    for (const GameObject* o = this; o; o = o->parent_) {
        end -= o->name_.size();
        path.replace(end, o->name_.size(), o->name_);
        if (o->parent_) {
            --end; // the '/' before it
        }
    }
    return path;
}

} // namespace vesk
