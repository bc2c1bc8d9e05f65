/*
 * Starts one thread for each piece of warm-up work when built, reports finished only once all have
 * ended, and joins them all when destroyed.
 */
#include "platform/ui/StartUpWarmUp.h"

#include <QDBusConnection>
#include <QFontDatabase>

namespace tidepost {

StartUpWarmUp::StartUpWarmUp() {
    m_threads.emplace_back(QThread::create([] { QDBusConnection::sessionBus(); }));
    m_threads.emplace_back(QThread::create([] { QFontDatabase::families(); }));
    for (const auto& thread : m_threads) thread->start();
}

// Waiting here means no QThread is destroyed while it still runs.
StartUpWarmUp::~StartUpWarmUp() {
    for (const auto& thread : m_threads) thread->wait();
}

bool StartUpWarmUp::Finished() const {
    for (const auto& thread : m_threads)
        if (!thread->isFinished()) return false;
    return true;
}

}  // namespace tidepost
