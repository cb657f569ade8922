/*
 * Posts work to a background queue and checks where and when its answers run. A posted piece works
 * off the caller's thread and returns a second callable, the answer, which the caller runs through
 * Deliver. Each test drives one side of that hand-over: a delivery that waits, one that doesn't,
 * and a queue destroyed before delivery.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/BackgroundWork.h"

namespace jw {
namespace {

TEST(BackgroundWork, AnswersRunOnTheCallersThreadInPostingOrderOnlyAtDelivery) {
    BackgroundWork work;
    work.SetWaitForWork(true);
    std::vector<int> answered;
    const std::thread::id caller = std::this_thread::get_id();
    // Filled off the caller's thread without a lock, so it is read only after the waiting Deliver
    // has returned.
    std::vector<std::thread::id> workedOn;
    for (int piece = 0; piece < 5; ++piece) {
        work.Post([&, piece] {
            workedOn.push_back(std::this_thread::get_id());
            return [&, piece] {
                EXPECT_EQ(std::this_thread::get_id(), caller);
                answered.push_back(piece);
            };
        });
    }
    EXPECT_TRUE(answered.empty());
    EXPECT_EQ(work.Pending(), 5u);
    work.Deliver();
    EXPECT_EQ(answered, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(work.Pending(), 0u);
    for (std::thread::id id : workedOn) EXPECT_NE(id, caller);
}

TEST(BackgroundWork, WithoutTheWaitADeliveryHandsOverOnlyWhatHasEnded) {
    BackgroundWork work;
    std::atomic<bool> release{false};
    int answers = 0;
    work.Post([&] {
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return [&] { ++answers; };
    });
    work.Deliver();
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(work.Pending(), 1u);
    release = true;
    // The bound of 2000 tries makes a lost answer fail the test instead of hanging it.
    for (int tries = 0; tries < 2000 && answers == 0; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        work.Deliver();
    }
    EXPECT_EQ(answers, 1);
}

TEST(BackgroundWork, GoingAwayWithWorkQueuedDropsItsAnswers) {
    int answers = 0;
    {
        BackgroundWork work;
        // No Deliver is called, so even pieces that finished before the scope ends must leave the
        // counter at 0.
        for (int piece = 0; piece < 50; ++piece)
            work.Post([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return [&] { ++answers; };
            });
    }
    EXPECT_EQ(answers, 0);
}

}  // namespace
}  // namespace jw
