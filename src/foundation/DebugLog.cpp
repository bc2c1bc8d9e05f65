#include "foundation/DebugLog.h"

#include "foundation/IDebugLogWindow.h"

namespace tidepost {

void DebugLogLines::AddLine(const QString& text) {
    if (m_window) m_window->AddLine(text);
    else if (m_file.Exists()) m_file.Append(m_file.Line(text));
}

bool DebugLogLines::Wanted() { return m_window || m_file.Exists(); }

}  // namespace tidepost
