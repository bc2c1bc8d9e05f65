#pragma once
#include <QCoreApplication>
#include <QThread>
#include <chrono>

#include "foundation/FileDialogStart.h"
#include "foundation/Foundation.h"
#include "platform/FolderLooks.h"
#include "support/SettleWrites.h"

namespace tidepost::test {

// A file dialogue opens once its folder and the home folder were looked at, each on a thread of
// its own (FileDialogStart, FolderLooks).

// Lets every look come back and runs their answers, so that the dialogue waiting opens, then
// settles the writes it handed over (the file it saves, the folder it claims). Not while a hung
// folder holds a look: AnswerLooksUntilHeld is for that.
inline void SettleDialogue(Foundation& f) {
    f.DialogStarts.Looks().WaitForAll(std::chrono::seconds(10));
    QCoreApplication::sendPostedEvents();
    SettleWrites(f.Writes);
}

// Runs the looks' answers as they come until only `held` looks are out, those the test's hung
// folders hold: the home folder answered, and the dialogue waits for its folder's look or for
// the bound alone. False when that does not come within seconds.
inline bool AnswerLooksUntilHeld(Foundation& f, int held = 1) {
    for (int i = 0; i < 5000; ++i) {
        QCoreApplication::sendPostedEvents();
        if (f.DialogStarts.Looks().LooksOut() == held) return true;
        QThread::msleep(1);
    }
    return false;
}

}  // namespace tidepost::test
