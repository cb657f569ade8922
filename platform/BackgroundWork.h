#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace jw {

// Work that runs off the frame, on one worker thread, in the order it was posted. A piece of work returns
// what to do with its result, and that runs on the main thread inside a frame (Deliver), so a component
// never sees a half-done answer. Work must hold copies of what it reads: the screen that posted it may be
// gone by the time it ends, and its answer must then check that what it belongs to still exists.
//
// A headless run waits for the work at each delivery, so its answers land at the same frame in every run.
// Without threads (the browser build) the work runs at the delivery instead.
class BackgroundWork {
  public:
    using Answer = std::function<void()>;
    using Work = std::function<Answer()>;

    BackgroundWork() = default;
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;
    ~BackgroundWork();

    void Post(Work work);
    // Runs, in posting order, the answers of the work that has ended (with the wait on, of all work posted).
    void Deliver();
    // Waits until all work posted has ended, delivering nothing (without threads there is nothing to wait for).
    void WaitUntilIdle();
    // Work posted whose answer has not been delivered.
    size_t Pending() const;
    void SetWaitForWork(bool wait) { waitForWork_ = wait; }

  private:
    void WorkerLoop();
    void WaitUntilIdle(std::unique_lock<std::mutex>& lock);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Work> queued_;
    std::deque<Answer> answered_;
    size_t running_ = 0;
    bool stopping_ = false;
    bool waitForWork_ = false;
#ifndef __EMSCRIPTEN__
    std::thread worker_;
#endif
};

}  // namespace jw
