#pragma once
#include <QCoreApplication>

#include "platform/BackgroundWriter.h"

namespace tidepost::test {

// Lets the background writer carry out every write handed over and runs the outcomes they post,
// until none is left: an outcome may hand over the next write (a store's delete follows its
// flushes).
inline void SettleWrites(BackgroundWriter& writer) {
    do {
        writer.WaitForAll();
        QCoreApplication::sendPostedEvents();
    } while (writer.Busy());
}

}  // namespace tidepost::test
