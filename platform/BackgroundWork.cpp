/*
 * Moves each piece of work from queued_ through running_ to answered_, where Deliver picks up its
 * answer. One mutex guards all three, and one condition variable signals new work, finished work
 * and shutdown alike.
 */
#include "platform/BackgroundWork.h"

namespace jw {

BackgroundWork::~BackgroundWork() {
#ifndef __EMSCRIPTEN__
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Work not yet begun is dropped, but a piece already running is waited for by the join
        // below.
        queued_.clear();
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
#endif
}

void BackgroundWork::Post(Work work) {
    std::lock_guard lock(mutex_);
    queued_.push_back(std::move(work));
#ifndef __EMSCRIPTEN__
    // The thread starts with the first work, so an engine that never posts any costs no thread.
    if (!worker_.joinable()) worker_ = std::thread([this] { WorkerLoop(); });
    changed_.notify_all();
#endif
}

void BackgroundWork::WorkerLoop() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
        if (stopping_) return;
        Work work = std::move(queued_.front());
        queued_.pop_front();
        // Counted under the same lock as the removal from the queue, so WaitUntilIdle cannot see
        // an empty queue while this piece is still to run.
        ++running_;
        lock.unlock();
        Answer answer = work();
        lock.lock();
        --running_;
        answered_.push_back(std::move(answer));
        changed_.notify_all();
    }
}

void BackgroundWork::Deliver() {
    std::deque<Answer> answers;
    {
        std::unique_lock lock(mutex_);
#ifdef __EMSCRIPTEN__
        while (!queued_.empty()) {
            Work work = std::move(queued_.front());
            queued_.pop_front();
            lock.unlock();
            Answer answer = work();
            lock.lock();
            answered_.push_back(std::move(answer));
        }
#else
        if (waitForWork_) WaitUntilIdle(lock);
#endif
        // The answers are taken out under the lock and run after it is released: an answer that
        // calls Post would otherwise lock the mutex a second time and hang.
        answers.swap(answered_);
    }
    // An answer may post more work; it is delivered at a later frame.
    for (Answer& answer : answers)
        if (answer) answer();
}

void BackgroundWork::WaitUntilIdle() {
#ifndef __EMSCRIPTEN__
    std::unique_lock lock(mutex_);
    WaitUntilIdle(lock);
#endif
}

void BackgroundWork::WaitUntilIdle(std::unique_lock<std::mutex>& lock) {
    changed_.wait(lock, [this] { return queued_.empty() && running_ == 0; });
}

size_t BackgroundWork::Pending() const {
    std::lock_guard lock(mutex_);
    return queued_.size() + running_ + answered_.size();
}

}  // namespace jw
