#pragma once
#include <QCoreApplication>
#include <QMetaObject>

#include "platform/BackgroundWriter.h"

namespace tidepost::test {

// Lets the background writer carry out every write handed over and runs the outcomes they post,
// until none is left: an outcome may hand over the next write (a store's delete follows its
// flushes, a message read shows and hands over its mark). An outcome posted while a pass of the
// posted events runs waits for the next pass, so each pass runs up to a mark posted after
// everything before it, and the writer counts as settled only after two passes in a row found it
// idle.
inline void SettleWrites(BackgroundWriter& writer) {
    for (int quiet = 0; quiet < 2;) {
        writer.WaitForAll();
        bool reached = false;
        QMetaObject::invokeMethod(&writer, [&reached] { reached = true; }, Qt::QueuedConnection);
        while (!reached) QCoreApplication::sendPostedEvents();
        quiet = writer.Busy() ? 0 : quiet + 1;
    }
}

}  // namespace tidepost::test
