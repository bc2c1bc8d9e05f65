/*
 * Keeps the one debug log window, made on the first get() and dropped by unload(), and sends each
 * line to it while it is loaded, else to the log file.
 */
#include "foundation/DebugLogHolder.h"

#include "foundation/DebugLog.h"

namespace tidepost {

DebugLogHolder::DebugLogHolder(const Foundation& f) : m_file(f) {}

DebugLogHolder::~DebugLogHolder() = default;

DebugLog& DebugLogHolder::get() {
    if (!m_form) m_form = std::make_unique<DebugLog>(m_file);
    return *m_form;
}

void DebugLogHolder::unload() { m_form.reset(); }

// A loaded window takes the line, and the file is then not written here.
void DebugLogHolder::AddLine(const QString& text) {
    if (m_form) m_form->AddLine(text);
    else if (m_file.Exists()) m_file.Append(m_file.Line(text));
}

bool DebugLogHolder::Wanted() { return m_form || m_file.Exists(); }

}  // namespace tidepost
