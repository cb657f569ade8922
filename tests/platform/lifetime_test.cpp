/*
 * Checks that a callback wrapped for later use runs only while the lifetime it was tied to still
 * exists. The first tests use bare lifetimes and watches; the last ties a call to a component and
 * then has the engine move to another screen, which ends the component and silences its call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Lifetime.h"
#include "tests/TestFolders.h"

namespace jw {
namespace {

TEST(LifetimeTest, AGuardedCallRunsWithItsArgumentsOnlyWhileItsOwnerLives) {
    std::vector<std::string> heard;
    auto owner = std::make_unique<Lifetime>();
    LaterCall<void(const std::string&)> call =
        Guard(*owner, [&](const std::string& word) { heard.push_back(word); });
    // A copy stays tied to the same owner, so destroying that owner silences both.
    LaterCall<void(const std::string&)> copy = call;
    call("first");
    owner.reset();
    call("after");
    copy("after");
    EXPECT_EQ(heard, std::vector<std::string>{"first"});
    // Empty calls and watches of nothing do nothing.
    LaterCall<void()>{}();
    EXPECT_FALSE(LifeWatch{}.Alive());
}

TEST(LifetimeTest, AWatchKnowsItsOwnLifetimeAmongOthers) {
    Lifetime one, other;
    EXPECT_TRUE(one.Watch().Watches(one));
    EXPECT_FALSE(one.Watch().Watches(other));
    EXPECT_FALSE(LifeWatch{}.Watches(one));
}

// A component's guarded call, held by something that answers later, is dropped once the component's
// screen is left, and runs while it stays.
TEST(LifetimeTest, AComponentsCallsAreDroppedWithItsScreen) {
    EngineConfig config;
    config.dataDir = testing::FreshTestFolder("lifetime-screen");
    Engine engine(config);
    Component* asker = nullptr;
    engine.RegisterScreen("Asking",
                          [&](Engine& e) { asker = &e.CreateObject("Asker").AddComponent<Component>(); });
    engine.RegisterScreen("Elsewhere", [](Engine& e) { e.CreateObject("Other"); });
    engine.LoadScreen("Asking");
    engine.Frame(1.0f / 60);
    int answers = 0;
    LaterCall<void(int)> answer = asker->WhileAlive([&answers](int count) { answers += count; });
    answer(1);
    EXPECT_EQ(answers, 1);
    engine.LoadScreen("Elsewhere");
    // After this frame the asker is gone and the raw `asker` pointer must not be used; only the
    // guarded call still may be. It drops the second answer, so the sum stays at 1.
    engine.Frame(1.0f / 60);
    answer(1);
    EXPECT_EQ(answers, 1);
}

}  // namespace
}  // namespace jw
