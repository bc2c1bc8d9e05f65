/*
 * Reads the current language's charset once and sets it on every descendant widget of the form,
 * but not on the form itself.
 */
#include "foundation/ui/LanguageCharset.h"

#include <QWidget>

#include "foundation/MlStrings.h"

namespace tidepost {

void ApplyLanguageCharset(const MlStrings& strings, QWidget* form) {
    if (!form) return;
    const int charset = strings.GetLanguageCharset();
    for (QWidget* control : form->findChildren<QWidget*>()) control->setProperty(MlStrings::CharsetProperty, charset);
}

}  // namespace tidepost
