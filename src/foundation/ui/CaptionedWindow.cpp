/*
 * Sets window texts from the string table at load and again on each language change. Both times
 * the order is the same: texts first, then the character set, then the subclass hook.
 */
#include "foundation/ui/CaptionedWindow.h"

#include "foundation/Foundation.h"
#include "foundation/ui/LanguageCharset.h"

namespace tidepost {

CaptionedWindow::CaptionedWindow(Foundation& f, const char* name, Qt::WindowFlags flags)
    : QWidget(nullptr, flags), m_f(f) {
    setObjectName(name);
    connect(&f.Strings.Notifier, &LanguageNotifier::LanguageChanged, this,
            &CaptionedWindow::ml_RuntimeSupport_LanguageChanged);
}

void CaptionedWindow::ml_RuntimeSupport_LanguageChanged(int LanguageID, const QString& Language) {
    // The new language is stored before the texts are looked up, so GetMlString returns strings in
    // that language.
    m_f.Strings.SetMlLanguage(LanguageID, Language);
    ApplyCaptions();
    ApplyLanguageCharset(m_f.Strings, this);
    CaptionsApplied();
}

void CaptionedWindow::FinishLoad() {
    ApplyCaptions();
    ApplyLanguageCharset(m_f.Strings, this);
    CaptionsApplied();
}

void CaptionedWindow::ApplyCaptions() { ApplyCaptionList(m_f, m_captions); }

void ApplyCaptionList(const Foundation& f, const CaptionList& captions) {
    for (const auto& [id, set] : captions) {
        const QString text = f.Strings.GetMlString(id);
        // An empty string from the table counts as missing, so the setter is not called.
        if (!text.isEmpty()) set(text);
    }
}

}  // namespace tidepost
