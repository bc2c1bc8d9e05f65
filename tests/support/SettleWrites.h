#pragma once
#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include "platform/BackgroundWriter.h"

namespace tidepost::test {

// Lets the background writer carry out every write handed over and runs the outcomes they post,
// until none is left: an outcome may hand over the next write (a store's delete follows its
// flushes). An outcome posted by a write that was handed over and done while the outcomes ran is
// run too: the writer's outcomes come to it as calls of its own, and the settling goes on until a
// round runs none.
inline void SettleWrites(BackgroundWriter& writer) {
    struct OutcomesRun : QObject {
        int Count = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::MetaCall) ++Count;
            return false;
        }
    } outcomes;
    writer.installEventFilter(&outcomes);
    int before = 0;
    do {
        before = outcomes.Count;
        writer.WaitForAll();
        QCoreApplication::sendPostedEvents();
    } while (writer.Busy() || outcomes.Count != before);
    writer.removeEventFilter(&outcomes);
}

}  // namespace tidepost::test
