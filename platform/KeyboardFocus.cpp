#include "platform/KeyboardFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace jw {

namespace {

Vec2 CenterOf(const Rect& area) {
    return {area.x + area.w / 2, area.y + area.h / 2};
}

std::optional<Vec2> DirectionOf(std::string_view key) {
    if (key == "Left") return Vec2{-1, 0};
    if (key == "Right") return Vec2{1, 0};
    if (key == "Up") return Vec2{0, -1};
    if (key == "Down") return Vec2{0, 1};
    return std::nullopt;
}

// Where the focus first shows: on the largest of the preferred targets (the board's tiles, where there are
// any), which on a menu is its main button; among equals the one nearest the top left, where reading starts.
const FocusTarget* FirstTarget(const std::vector<FocusTarget>& targets) {
    const bool anyPreferred = std::any_of(targets.begin(), targets.end(),
                                          [](const FocusTarget& target) { return target.preferred; });
    const FocusTarget* best = nullptr;
    for (const FocusTarget& target : targets) {
        if (anyPreferred && !target.preferred) continue;
        if (!best) {
            best = &target;
            continue;
        }
        const float area = target.area.w * target.area.h, bestArea = best->area.w * best->area.h;
        const Vec2 center = CenterOf(target.area), bestCenter = CenterOf(best->area);
        if (area > bestArea * 1.01f ||
            (area >= bestArea * 0.99f && center.x + center.y < bestCenter.x + bestCenter.y))
            best = &target;
    }
    return best;
}

}  // namespace

const FocusTarget* KeyboardFocus::Find(const std::vector<FocusTarget>& targets) const {
    for (const FocusTarget& target : targets)
        if (target.object == focused_) return &target;
    return nullptr;
}

const FocusTarget* KeyboardFocus::Nearest(const std::vector<FocusTarget>& targets, Vec2 from,
                                          Vec2 direction) const {
    // Ahead in the key's direction, and the straighter ahead the better: a step aside counts twice.
    const FocusTarget* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const FocusTarget& target : targets) {
        if (target.object == focused_) continue;
        const Vec2 center = CenterOf(target.area);
        const float dx = center.x - from.x, dy = center.y - from.y;
        const float ahead = dx * direction.x + dy * direction.y;
        if (ahead <= 1) continue;
        const float aside = std::fabs(dx * direction.y - dy * direction.x);
        const float score = ahead + 2 * aside;
        if (score < bestScore) {
            bestScore = score;
            best = &target;
        }
    }
    return best;
}

bool KeyboardFocus::Step(const std::vector<std::string_view>& keysDown,
                         const std::vector<FocusTarget>& targets) {
    bool changed = false;
    const FocusTarget* current = Find(targets);
    if (current && current->area != area_) {
        area_ = current->area;
        changed = shown_;
    }
    if (shown_ && present_ != (current != nullptr)) changed = true;
    present_ = current != nullptr;
    for (std::string_view key : keysDown) {
        if (const std::optional<Vec2> direction = DirectionOf(key)) {
            if (targets.empty()) continue;
            const FocusTarget* next = nullptr;
            if (shown_) {
                // From the focused target, or from where it stood when it has gone (a pair taken).
                next = Nearest(targets, CenterOf(area_), *direction);
                if (!next && !current) next = FirstTarget(targets);
            } else {
                // The first arrow shows the focus where it was, else on the target nearest the top left.
                next = current ? current : FirstTarget(targets);
            }
            if (!next) continue;
            focused_ = next->object;
            area_ = next->area;
            current = next;
            shown_ = true;
            present_ = true;
            changed = true;
        } else if ((key == "Return" || key == "Space") && shown_ && current && current->press) {
            // The press may change the targets; the list is not read again this frame.
            current->press();
            return true;
        }
    }
    return changed;
}

std::optional<Rect> KeyboardFocus::ShownArea() const {
    if (!shown_ || !present_) return std::nullopt;
    return area_;
}

}  // namespace jw
