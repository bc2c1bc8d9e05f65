/*
 * Splits the ocean's comma-separated available LESs, looks up their names and keeps each id whose
 * leading number passes IsValidLesId, in configuration order.
 */
#include "mainwindow/LesListItems.h"

#include "foundation/Foundation.h"
#include "foundation/LesLists.h"
#include "foundation/UsefullRoutines.h"

namespace tidepost {

QStringList LesListItems(Foundation& f, int ocean) {
    const QString available = f.gConfiguration.AvailableLESs(OceanIndex(ocean));
    if (available.isEmpty()) return {};
    const QStringList ids = available.split(',');
    const QStringList names = GetLesNames(f, ids, ocean);
    QStringList items;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const qint64 number = LeadingNumber(ids[i]);
        // The 1..32767 check keeps the int conversion in range. names.value(i) gives an empty name
        // when the name list is shorter than the ids.
        if (number > 0 && number <= 32767 && IsValidLesId(int(number))) items.append(ids[i] + ", " + names.value(i));
    }
    return items;
}

}  // namespace tidepost
