#pragma once
#include <QString>
#include <functional>

class QObject;

namespace tidepost {

struct Foundation;

// Removes the line of a deleted message from its folder's index file.
class cMsgLog {
public:
    explicit cMsgLog(Foundation& f) : m_f(f) {}
    // Removes from strDir/strLog".idx" the first line whose file-name field equals strFileRef
    // (the first ";" field of the sent-items index "out", the last ":" field of "in" and "egc").
    // The index is replaced atomically. An index that cannot be read or rewritten keeps the line
    // of a message that is gone, so that failure is queued for the user in the error pattern.
    // The result is always false; callers do not use it.
    bool DeleteFromMsgLog(const QString& strFileRef, const QString& strDir, const QString& strLog) const;
    // The same removal carried out on the foundation's writer, the writer of the stores that add
    // lines to the index, after every write of the index handed to it before: the window never
    // waits for the disk. A reader of the index does not wait for it: the caller shows the line
    // gone at once. A failure is told as above; `done` follows on the window thread, failed or
    // not, while `receiver` lives. For the inbox and EGC indexes, whose every write is that writer's.
    void DeleteFromMsgLogSoon(const QString& strFileRef, const QString& strDir, const QString& strLog,
                              QObject* receiver, std::function<void()> done) const;

private:
    Foundation& m_f;
};

}  // namespace tidepost
