#pragma once
#include <QString>
#include <QStringList>

namespace tidepost {

struct Foundation;

// A text that names items lists at most this many; the rest it counts.
inline constexpr qsizetype kMostNamed = 10;

// The first kMostNamed of `names` joined by `separator`, then "and %0 more" where `count`, the
// number of items in all (`names` may hold only the first of them), is larger.
QString NamesAndMore(const Foundation& f, const QStringList& names, qsizetype count, const QString& separator);

}  // namespace tidepost
