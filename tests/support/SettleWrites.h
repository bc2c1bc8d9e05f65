#pragma once
#include <functional>
#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>

#include "platform/BackgroundWriter.h"

namespace tidepost::test {

// Lets the background writer carry out every write handed over and runs the outcomes they post,
// until none is left: an outcome may hand over the next write (a store's delete follows its
// flushes, a message read shows and hands over its mark). An outcome posted while a pass of the
// posted events runs waits for the next pass, so each pass runs up to a mark posted after
// everything before it, and the writer counts as settled only after two passes in a row found it
// idle and ran no outcome of its.
inline void SettleWrites(BackgroundWriter& writer) {
    struct OutcomesRun : QObject {
        int Count = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::MetaCall) ++Count;
            return false;
        }
    } outcomes;
    writer.installEventFilter(&outcomes);
    for (int quiet = 0; quiet < 2;) {
        // A write an outcome hands over may be done before the next look: the count shows it.
        const quint64 handed = writer.Handed();
        writer.WaitForAll();
        const int before = outcomes.Count;
        bool reached = false;
        QMetaObject::invokeMethod(&writer, [&reached] { reached = true; }, Qt::QueuedConnection);
        while (!reached) QCoreApplication::sendPostedEvents();
        // The mark itself is one call of the writer's.
        quiet = writer.Busy() || outcomes.Count - before > 1 || writer.Handed() != handed ? 0 : quiet + 1;
    }
    writer.removeEventFilter(&outcomes);
}

// Lets the writer carry out its writes and runs only their outcomes, nothing else posted (a
// view's rows back from its worker wait), until `until` holds: false if it never does.
inline bool SettleOnlyTheWriter(BackgroundWriter& writer, const std::function<bool()>& until) {
    for (int round = 0; round < 1000; ++round) {
        if (until()) return true;
        writer.WaitForAll();
        QCoreApplication::sendPostedEvents(&writer, QEvent::MetaCall);
    }
    return until();
}

}  // namespace tidepost::test
