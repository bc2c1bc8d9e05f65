/*
 * Builds a list text that names at most kMostNamed items and counts the rest.
 */
#include "foundation/NamesAndMore.h"

#include <algorithm>

#include "foundation/MlStrings.h"
#include "foundation/MlText.h"

namespace tidepost {

QString NamesAndMore(const Foundation& f, const QStringList& names, qsizetype count, const QString& separator) {
    // Example: 15 names and a count of 40 give named 10, so ten names are joined, followed by "and
    // 30 more".
    const qsizetype named = std::min({names.size(), count, kMostNamed});
    QString text = names.mid(0, named).join(separator);
    if (count > named) text += " " + FormatMlString(MlText(f, 3946, "and %0 more"), {qlonglong(count - named)});
    return text;
}

}  // namespace tidepost
