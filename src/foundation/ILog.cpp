/*
 * Appends a time-stamped line through the foundation's log owner; false while SetLogFile has set
 * no file.
 */
#include "foundation/ILog.h"

#include "foundation/Foundation.h"
#include "foundation/LogFiles.h"
#include "platform/IClock.h"

namespace tidepost {

bool cLog::Log(const QString& strText) {
    if (m_file.isEmpty()) return false;
    return m_f.Logs.AppendLine(m_file, LogTimeStamp(m_f.Os.Clock->Now()) + strText);
}

}  // namespace tidepost
