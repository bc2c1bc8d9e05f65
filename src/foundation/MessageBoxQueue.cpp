/*
 * Keeps the message-box queue in Foundation and creates it on first use. Together these functions
 * hold each text in the queue at most once: queuing skips a text already there, and an update that
 * would duplicate a waiting text drops the old entry instead.
 */
#include "foundation/MessageBoxQueue.h"

#include "foundation/Foundation.h"

namespace tidepost {

cErrorQueue& ErrorQueue(Foundation& f) {
    // Every function here reaches the queue through this, so none needs the queue to exist
    // beforehand.
    if (!f.gErrorQueue) f.gErrorQueue = std::make_unique<cErrorQueue>();
    return *f.gErrorQueue;
}

void QueueMessageBox(Foundation& f, const QString& text, const QString& /*title*/, int /*style*/) {
    cErrorQueue& queue = ErrorQueue(f);
    if (queue.Seekelement(text) == -1) queue.Enqueue(text);
}

bool MessageBoxWaits(Foundation& f, const QString& text) { return ErrorQueue(f).Seekelement(text) != -1; }

bool WithdrawQueuedMessageBox(Foundation& f, const QString& waiting) {
    cErrorQueue& queue = ErrorQueue(f);
    // The Seekelement check runs first, so Remove is only called for a text that is present.
    return queue.Seekelement(waiting) != -1 && queue.Remove(waiting);
}

bool UpdateQueuedMessageBox(Foundation& f, const QString& waiting, const QString& text) {
    cErrorQueue& queue = ErrorQueue(f);
    if (queue.Seekelement(waiting) == -1) return false;
    // One text is shown once: a second copy of it would only show it again.
    if (text != waiting && queue.Seekelement(text) != -1) return queue.Remove(waiting);
    return queue.Replace(waiting, text);
}

}  // namespace tidepost
