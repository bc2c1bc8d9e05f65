/*
 * Turns form titles into menu captions: references are read as their characters, control
 * characters are dropped, blanks are trimmed and "&" is doubled; each entry pairs its caption with
 * its file.
 */
#include "remote/ui/FormsMenuCaption.h"

#include "foundation/ui/HtmlReferences.h"
#include "remote/HtmlPageFiles.h"

namespace tidepost {

QString FormsMenuCaption(const QString& title) {
    // The title as the browser shows it in its own title bar.
    const QString shown = HtmlReferencesToText(title);
    QString caption;
    caption.reserve(shown.size());
    for (QChar c : shown)
        if (c.unicode() >= 0x20 && c.unicode() != 0x7f) caption += c;
    caption = caption.trimmed();
    // Doubling keeps "&" literal, so "Q&A" shows as "Q&A" instead of underlining the A.
    caption.replace(u'&', QLatin1String("&&"));
    return caption;
}

QList<FormsMenuEntry> FormsMenuEntries(const FormsFolderRead& read) {
    QList<FormsMenuEntry> entries;
    entries.reserve(read.Forms.size());
    for (const FormsFolderForm& form : read.Forms) {
        QString caption = FormsMenuCaption(form.Title);
        // Without a usable title, the file name less its last four characters is used, so
        // "report.htm" gives "report".
        if (caption.isEmpty()) caption = FormsMenuCaption(form.FileName.chopped(4));
        entries.append({caption, form.FileName});
    }
    return entries;
}

}  // namespace tidepost
