#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Component.h"
#include "platform/Geometry.h"

namespace jw {

class Canvas;
class Engine;

// The layout of an object inside its parent's rectangle. Anchors and pivot are fractions of the parent's
// size with (0, 0) the top left; `position` is the pivot's offset from the anchor point and `size` is added
// to the span of the anchors, both in canvas units (the root canvas turns units into pixels).
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position;
    Vec2 size{100, 100};
    Vec2 scale{1, 1};

    // Fills the parent.
    static RectTransform Stretch() { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {1, 1}}; }
    // A box of `size` whose pivot sits at `position` from the anchor point `anchor`.
    static RectTransform At(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
        return {anchor, anchor, pivot, position, size, {1, 1}};
    }
};

// A named object in the screen's tree. It owns its children and components; it lives until the screen is
// left (unless it survives screen changes) or until it is destroyed.
class GameObject {
  public:
    GameObject(Engine& engine, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    std::string Path() const;
    Engine& engine() const { return engine_; }

    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject& CreateChild(std::string name);
    // Moves this object under `newParent` (nullptr: to the top of its screen), keeping its layout values.
    void SetParent(GameObject* newParent);
    void SetSiblingIndex(size_t index);
    size_t SiblingIndex() const;

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    RectTransform& rect() { return rect_; }
    const RectTransform& rect() const { return rect_; }
    // Where the object is on screen, in pixels, this frame.
    Rect ScreenRect() const;
    // Pixels per canvas unit for this object's children.
    float PixelScale() const;

    // Opacity of the object and everything below it (faded dialogs, animator alpha tracks); drawing
    // components multiply their colours by InheritedAlpha().
    float groupAlpha() const { return groupAlpha_; }
    void SetGroupAlpha(float alpha) { groupAlpha_ = alpha; }
    float InheritedAlpha() const;

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }
    template <typename T>
    T* GetComponent() const {
        for (const auto& component : components_)
            if (auto* found = dynamic_cast<T*>(component.get())) return found;
        return nullptr;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (auto* own = GetComponent<T>()) return own;
        for (const auto& child : children_) {
            if (!includeInactive && !child->activeSelf()) continue;
            if (auto* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    // This object's component of type T, or the nearest ancestor's.
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* at = this; at; at = at->parent_)
            if (auto* found = at->GetComponent<T>()) return found;
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (auto* own = GetComponent<T>()) out.push_back(own);
        for (const auto& child : children_)
            if (includeInactive || child->activeSelf())
                child->GetComponentsInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // GetComponent<Canvas>(), kept: the top objects are ordered and placed by their canvases every frame.
    Canvas* canvas() const { return canvas_; }

    // A descendant by "Child/Grandchild" path, or by name anywhere below when the path has no slash.
    GameObject* Find(std::string_view path) const;
    GameObject* FindDescendant(std::string_view name) const;
    // Strictly "Child/Grandchild", one name a level.
    GameObject* FindByPath(std::string_view path) const;

    // Destroyed at the end of the frame (its OnDestroy runs then); it stops receiving calls at once.
    void Destroy();
    bool pendingDestroy() const { return pendingDestroy_; }
    // Survives the next screen changes (only for objects at the top of a screen).
    void DontDestroyOnLoad();
    bool survivesScreenChanges() const { return survives_; }

    // Engine-internal: calls OnDestroy on every component below and including this object.
    void NotifyDestroyed();
    void AttachChild(std::unique_ptr<GameObject> child);
    std::unique_ptr<GameObject> DetachChild(GameObject& child);

  private:
    // Where the object is on screen and the pixels per canvas unit of its children, in one walk up.
    struct Placement {
        Rect area;
        float childScale = 1;
    };
    Placement Place() const;
    Rect Within(const Rect& parentArea, float unit) const;
    void Attach(std::unique_ptr<Component> component);
    void NotifyActivityChanged(bool nowActive);

    Engine& engine_;
    std::string name_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Canvas* canvas_ = nullptr;  // the first one attached; components are never taken off one by one
    RectTransform rect_;
    float groupAlpha_ = 1;
    bool active_ = true;
    bool pendingDestroy_ = false;
    bool survives_ = false;
    bool destroyNotified_ = false;
    // The place and opacity worked out while the engine held every object still (its number of that spell).
    mutable Placement placed_;
    mutable uint64_t placedWhile_ = 0;
    mutable float alpha_ = 1;
    mutable uint64_t alphaWhile_ = 0;
};

}  // namespace jw
