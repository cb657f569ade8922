/*
 * Keeps a tree of named objects, in which a parent owns its children and components through
 * unique_ptr while children point back with plain pointers. Activity, opacity and screen placement
 * are worked out by walking up those parent pointers; enable, disable and destroy calls travel
 * down. Opacity and placement are cached per object for as long as the engine reports the same
 * nonzero still spell. Destruction takes separate steps: Destroy marks the object and tells the
 * engine, NotifyDestroyed runs the component callbacks, and the destructor frees the subtree.
 */
#include "platform/GameObject.h"

#include <algorithm>

#include "platform/Canvas.h"
#include "platform/Engine.h"

namespace jw {

GameObject::GameObject(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

GameObject::~GameObject() {
    // Children go first, so that a component never outlives the components of its parent's object.
    children_.clear();
    // This points into components_, so it is cleared before the component it names is freed.
    canvas_ = nullptr;
    components_.clear();
    // By now the children and components are gone, so the engine gets an object with only its own
    // fields left. OnDestroy is not called from here; that is the work of NotifyDestroyed.
    engine_.ObjectDeleted(*this);
}

std::string GameObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

GameObject& GameObject::CreateChild(std::string name) {
    auto child = std::make_unique<GameObject>(engine_, std::move(name));
    GameObject& created = *child;
    AttachChild(std::move(child));
    return created;
}

void GameObject::AttachChild(std::unique_ptr<GameObject> child) {
    engine_.ActivityChanged();
    child->parent_ = this;
    children_.push_back(std::move(child));
}

// Hands ownership to the caller: dropping the result deletes the child and all below it. Null
// means the object was not a direct child.
std::unique_ptr<GameObject> GameObject::DetachChild(GameObject& child) {
    auto found =
        std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
    if (found == children_.end()) return nullptr;
    std::unique_ptr<GameObject> detached = std::move(*found);
    children_.erase(found);
    detached->parent_ = nullptr;
    return detached;
}

void GameObject::SetParent(GameObject* newParent) {
    if (newParent == parent_ || newParent == this) return;
    std::unique_ptr<GameObject> self;
    if (parent_) self = parent_->DetachChild(*this);
    if (!self) return;  // only objects under a parent can be moved this way
    if (newParent) newParent->AttachChild(std::move(self));
}

size_t GameObject::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return i;
    return 0;
}

// The index counts places after this object has been taken out, and one past the end means last.
// With A, B, C, moving A to 1 gives B, A, C; moving it to 99 is cut to 2 and gives B, C, A.
void GameObject::SetSiblingIndex(size_t index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    size_t from = SiblingIndex();
    auto self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* object = this; object; object = object->parent_)
        if (!object->active_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (active_ == active) return;
    // Taken before the flag changes, because components hear only of a change in the whole chain.
    // Under an inactive parent both readings are false, so nothing is called.
    bool wasActive = activeInHierarchy();
    active_ = active;
    engine_.ActivityChanged();
    if (wasActive != activeInHierarchy()) NotifyActivityChanged(!wasActive);
}

void GameObject::NotifyActivityChanged(bool nowActive) {
    if (pendingDestroy_) return;
    for (auto& component : components_) {
        // Components that have not woken yet get their first OnEnable right after Awake.
        if (!component->awoken() || !component->enabled()) continue;
        if (nowActive)
            component->OnEnable();
        else
            component->OnDisable();
    }
    // A child switched off itself was inactive before and stays so, and its whole branch is
    // skipped.
    for (auto& child : children_)
        if (child->active_) child->NotifyActivityChanged(nowActive);
}

float GameObject::PixelScale() const {
    return Place().childScale;
}

Rect GameObject::ScreenRect() const {
    return Place().area;
}

float GameObject::InheritedAlpha() const {
    // Zero means objects may still move or fade, so nothing is cached and the walk up is repeated
    // on every call.
    const uint64_t still = engine_.StillSpell();
    if (still != 0 && alphaWhile_ == still) return alpha_;
    const float alpha = parent_ ? parent_->InheritedAlpha() * groupAlpha_ : groupAlpha_;
    if (still != 0) {
        alpha_ = alpha;
        alphaWhile_ = still;
    }
    return alpha;
}

GameObject::Placement GameObject::Place() const {
    const uint64_t still = engine_.StillSpell();
    if (still != 0 && placedWhile_ == still) return placed_;
    Placement placement;
    if (parent_) {
        const Placement outer = parent_->Place();
        // Scales multiply down the tree, by the horizontal scale alone: 2 pixels a unit outside
        // and scale.x 1.5 give the children 3.
        placement = {Within(outer.area, outer.childScale), outer.childScale * rect_.scale.x};
    } else {
        const Vec2 screen = engine_.ScreenSize();
        const Rect whole{0, 0, screen.x, screen.y};
        // A canvas at the top fills the screen and sets the scale of everything below it.
        const Canvas* canvas = canvas_;
        // With a canvas here, this object's own layout values are not used.
        placement =
            canvas ? Placement{whole, canvas->ScaleFor(screen)} : Placement{Within(whole, 1.0f), 1.0f};
    }
    if (still != 0) {
        placed_ = placement;
        placedWhile_ = still;
    }
    return placement;
}

// For an 800 by 600 parent at the origin, unit 2, centred anchors and pivot, size 100 by 100 and
// position (10, 0): the anchor point is (400, 300), the size 200 by 200, the pivot lands at (420,
// 300), and the result starts at (320, 200).
Rect GameObject::Within(const Rect& parentRect, float unit) const {
    Vec2 anchorLow{parentRect.x + rect_.anchorMin.x * parentRect.w,
                   parentRect.y + rect_.anchorMin.y * parentRect.h};
    Vec2 anchorSpan{(rect_.anchorMax.x - rect_.anchorMin.x) * parentRect.w,
                    (rect_.anchorMax.y - rect_.anchorMin.y) * parentRect.h};
    Vec2 size = (anchorSpan + rect_.size * unit) * rect_.scale;
    Vec2 pivotAt = anchorLow + anchorSpan * rect_.pivot + rect_.position * unit;
    return {pivotAt.x - size.x * rect_.pivot.x, pivotAt.y - size.y * rect_.pivot.y, size.x, size.y};
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // The owner is set before the engine hears of the component, so it can already reach its
    // object.
    component->owner_ = this;
    Component& attached = *component;
    if (!canvas_) canvas_ = dynamic_cast<Canvas*>(&attached);
    components_.push_back(std::move(component));
    engine_.ComponentCreated(attached);
}

GameObject* GameObject::Find(std::string_view path) const {
    if (path.find('/') == std::string_view::npos) return FindDescendant(path);
    return FindByPath(path);
}

// Takes the first matching child at each level and never goes back to try a second one of the same
// name. An empty path gives this object.
GameObject* GameObject::FindByPath(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const GameObject* next = nullptr;
        for (const auto& child : current->children_)
            if (child->name_ == part && !child->pendingDestroy_) {
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<GameObject*>(current);
}

// Depth first: a match deep under an earlier child wins over a later direct child.
GameObject* GameObject::FindDescendant(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->pendingDestroy_) continue;
        if (child->name_ == name) return child.get();
        if (auto* found = child->FindDescendant(name)) return found;
    }
    return nullptr;
}

void GameObject::Destroy() {
    if (pendingDestroy_) return;
    pendingDestroy_ = true;
    engine_.ObjectDestroyRequested(*this);
}

void GameObject::DontDestroyOnLoad() {
    if (parent_ || survives_) return;
    survives_ = true;
    engine_.MakeSurvivor(*this);
}

void GameObject::NotifyDestroyed() {
    if (destroyNotified_) return;
    destroyNotified_ = true;
    pendingDestroy_ = true;
    // Children are notified before this object's own components, so a parent's OnDestroy runs
    // after theirs.
    for (auto& child : children_) child->NotifyDestroyed();
    bool wasActive = activeInHierarchy();
    for (auto& component : components_) {
        component->CancelInvokesAndRoutines();
        if (component->awoken() && component->enabled() && wasActive) component->OnDisable();
        if (component->awoken()) component->OnDestroy();
    }
}

}  // namespace jw
