#pragma once
#include <QString>
#include <memory>

#include "foundation/DebugLogFile.h"

namespace tidepost {

struct Foundation;
class DebugLog;

// The one debug log window, created on first use, and the way to the debug log for those who only
// write lines to it.
class DebugLogHolder {
public:
    explicit DebugLogHolder(const Foundation& f);
    ~DebugLogHolder();
    DebugLogHolder(const DebugLogHolder&) = delete;
    DebugLogHolder& operator=(const DebugLogHolder&) = delete;

    DebugLog& get();
    bool isLoaded() const { return m_form != nullptr; }
    void unload();

    // A line for the debug log: into the window once it is loaded, and into DebugLog.txt while
    // that exists. Where neither would take it, no line is made at all: the forms server writes
    // several a request, and nobody would read them.
    void AddLine(const QString& text);
    // Whether a line would go anywhere now, for a caller whose line costs something to make.
    bool Wanted();

private:
    DebugLogFile m_file;
    std::unique_ptr<DebugLog> m_form;
};

}  // namespace tidepost
