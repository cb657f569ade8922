#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace jw {

class Lifetime;

// A view of an owner's life, carried by every call that is made later on the owner's behalf.
class LifeWatch {
  public:
    // Watches nothing, so it is never alive.
    LifeWatch() = default;

    bool Alive() const { return !life_.expired(); }
    bool Watches(const Lifetime& owner) const;

  private:
    friend class Lifetime;
    explicit LifeWatch(std::weak_ptr<const void> life) : life_(std::move(life)) {}

    std::weak_ptr<const void> life_;
};

// The life of whatever hands out calls to be made later: a component (each has one), or a test. It ends
// when it is destroyed; the calls guarded by it are dropped unrun from then on, so an answer, a delayed
// call or a routine that comes after its screen was left reaches nothing.
class Lifetime {
  public:
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    LifeWatch Watch() const { return LifeWatch(life_); }

  private:
    friend class LifeWatch;
    std::shared_ptr<const void> life_ = std::make_shared<char>(0);
};

inline bool LifeWatch::Watches(const Lifetime& owner) const {
    return !life_.owner_before(owner.life_) && !owner.life_.owner_before(life_);
}

// A call that runs only while its owner lives; afterwards calling it does nothing. Made by Guard.
template <typename Call>
class Guarded {
  public:
    Guarded(LifeWatch owner, Call call) : owner_(std::move(owner)), call_(std::move(call)) {}

    template <typename... Args>
    void operator()(Args&&... args) const {
        if (owner_.Alive()) call_(std::forward<Args>(args)...);
    }

  private:
    LifeWatch owner_;
    Call call_;
};

template <typename Call>
Guarded<std::decay_t<Call>> Guard(LifeWatch owner, Call&& call) {
    return {std::move(owner), std::forward<Call>(call)};
}
template <typename Call>
Guarded<std::decay_t<Call>> Guard(const Lifetime& owner, Call&& call) {
    return {owner.Watch(), std::forward<Call>(call)};
}

// What an interface that calls back later (the back-end client) takes: it is made only from a guarded call,
// so a caller cannot hand over a call without its owner. An empty one does nothing.
template <typename Signature>
class LaterCall;

template <typename... Args>
class LaterCall<void(Args...)> {
  public:
    LaterCall() = default;
    template <typename Call>
    LaterCall(Guarded<Call> call) : call_(std::move(call)) {}

    void operator()(Args... args) const {
        if (call_) call_(std::forward<Args>(args)...);
    }

  private:
    std::function<void(Args...)> call_;
};

}  // namespace jw
