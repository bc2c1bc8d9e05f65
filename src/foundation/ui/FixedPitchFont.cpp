#include "foundation/ui/FixedPitchFont.h"

#include <QFontDatabase>
#include <QStringList>

namespace tidepost {

QFont FixedPitchFont(int pointSize) {
    // Looked up in the list of installed families, not by loading each font, which costs as much
    // for a font refused as for one kept; and not by hasFamily, which also says yes to a family
    // the font configuration merely stands another font in for.
    const QStringList installed = QFontDatabase::families();
    for (const char* family : {"Courier New", "Courier"})
        if (installed.contains(QLatin1String(family), Qt::CaseInsensitive))
            return QFont(QString::fromLatin1(family), pointSize);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSize(pointSize);
    return fixed;
}

}  // namespace tidepost
