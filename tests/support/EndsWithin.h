#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace tidepost::test {

// Runs `end` on this thread while a watchdog keeps the test's own deadline on another, and says
// whether `end` came back by itself within it. Where it had not, the watchdog runs `unblock` (a
// hung disk answers again, HungStaging::GoOn) so that it comes back all the same: a test of a
// bounded wait then fails within seconds where the bound is lost, instead of hanging.
inline bool EndsWithin(std::chrono::milliseconds deadline, const std::function<void()>& end,
                       const std::function<void()>& unblock) {
    std::mutex mutex;
    std::condition_variable changed;
    bool ended = false;
    bool unblocked = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        if (changed.wait_for(lock, deadline, [&] { return ended; })) return;
        unblocked = true;
        lock.unlock();
        unblock();
    });
    end();
    {
        const std::lock_guard lock(mutex);
        ended = true;
    }
    changed.notify_all();
    watchdog.join();
    return !unblocked;
}

}  // namespace tidepost::test
