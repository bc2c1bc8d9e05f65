#pragma once
#include <QList>
#include <QString>

namespace tidepost {

struct FormsFolderRead;

// One electronic form as the Forms menu lists it.
struct FormsMenuEntry {
    QString Caption;   // ready for a menu item: "&" doubled
    QString FileName;  // the file's name in the forms folder
};

// The forms a read of the forms folder found, as the menu lists them: each under its title
// (references such as "&amp;" read as their characters, control characters out, blanks trimmed)
// or, without one, its name without ".htm".
QList<FormsMenuEntry> FormsMenuEntries(const FormsFolderRead& read);

// A form's title as a menu caption.
QString FormsMenuCaption(const QString& title);

}  // namespace tidepost
