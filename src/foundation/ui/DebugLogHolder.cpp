/*
 * Creates the DebugLogWindow on first get from the lines' file and registers it with the lines.
 */
#include "foundation/ui/DebugLogHolder.h"

#include "foundation/DebugLog.h"
#include "foundation/ui/DebugLogWindow.h"

namespace tidepost {

DebugLogHolder::DebugLogHolder(DebugLogLines& lines) : m_lines(lines) {}

DebugLogHolder::~DebugLogHolder() { unload(); }

DebugLogWindow& DebugLogHolder::get() {
    if (!m_form) {
        m_form = std::make_unique<DebugLogWindow>(m_lines.File());
        m_lines.SetWindow(m_form.get());
    }
    return *m_form;
}

void DebugLogHolder::unload() {
    // The window is unregistered before it is destroyed; unload also runs from the destructor.
    m_lines.SetWindow(nullptr);
    m_form.reset();
}

}  // namespace tidepost
