#pragma once
#include <QCoreApplication>

#include "platform/BackgroundWriter.h"

namespace tidepost::test {

// Lets the background writer carry out every write handed over and runs the outcomes they post,
// until none is left: an outcome may hand over the next write (a store's delete follows its
// flushes).
inline void SettleWrites(BackgroundWriter& writer) {
    quint64 handed = 0;
    do {
        handed = writer.Handed();
        writer.WaitForAll();
        // Every outcome of the writes done is posted by now; a write an outcome hands over may be
        // done before the next look, its outcome posted after the round: the count shows it.
        QCoreApplication::sendPostedEvents();
    } while (writer.Busy() || writer.Handed() != handed);
}

}  // namespace tidepost::test
