#pragma once
#include <QString>
#include <functional>

class QObject;

namespace tidepost {

struct Foundation;

// Removes the line of a deleted message from the index of the inbox or the EGC folder. The sent
// items' log has its own keeper (cOutBox::RemoveSentItem).
class cMsgLog {
public:
    explicit cMsgLog(Foundation& f) : m_f(f) {}
    // Removes from strDir/strLog".idx" ("in" or "egc") the first line whose file-name field (the
    // last ":" field) equals strFileRef, on the foundation's writer, the writer of the stores that
    // add lines to the index, after every write of the index handed to it before: the window never
    // waits for the disk. The index is replaced atomically; a missing one is created empty. A
    // reader of the index does not wait for it: the caller shows the line gone at once. An index
    // that cannot be read or rewritten keeps the line of a message that is gone, so that failure is
    // queued for the user in the error pattern once it is known; `done` follows on the window
    // thread, failed or not, while `receiver` lives.
    void DeleteFromMsgLogSoon(const QString& strFileRef, const QString& strDir, const QString& strLog,
                              QObject* receiver, std::function<void()> done) const;

private:
    Foundation& m_f;
};

}  // namespace tidepost
