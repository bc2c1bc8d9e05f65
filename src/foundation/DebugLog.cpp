#include "foundation/DebugLog.h"

#include "foundation/ControlCharacters.h"
#include "foundation/IDebugLogWindow.h"

namespace tidepost {

void DebugLogLines::AddLine(const QString& text) {
    // The lines carry what HTTP requests hold: the window shows their line breaks as the file does.
    if (m_window) m_window->AddLine(VisibleControls(text));
    else if (m_file.MayExist()) m_file.Append(m_file.Line(text));
}

bool DebugLogLines::Wanted() { return m_window || m_file.MayExist(); }

}  // namespace tidepost
