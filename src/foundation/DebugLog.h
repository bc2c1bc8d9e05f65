#pragma once
#include <QString>

#include "foundation/DebugLogFile.h"

namespace tidepost {

struct Foundation;
class IDebugLogWindow;

// The way to the debug log for those who only write lines to it: into its window once that is
// loaded, else into "DebugLog.txt" while that exists. Where neither would take it, no line is made
// at all: the forms server writes several a request, and nobody would read them.
class DebugLogLines {
public:
    explicit DebugLogLines(Foundation& f) : m_file(f) {}
    DebugLogLines(const DebugLogLines&) = delete;
    DebugLogLines& operator=(const DebugLogLines&) = delete;

    // The text's line breaks and control characters are shown written out (VisibleControls).
    void AddLine(const QString& text);
    // Whether a line would go anywhere now, for a caller whose line costs something to make.
    bool Wanted();

    // The file the window copies its lines to.
    DebugLogFile& File() { return m_file; }
    // The loaded window, or null: its holder sets it as it loads and unloads the window.
    void SetWindow(IDebugLogWindow* window) { m_window = window; }

private:
    DebugLogFile m_file;
    IDebugLogWindow* m_window = nullptr;
};

}  // namespace tidepost
