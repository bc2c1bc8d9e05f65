#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>

#include "foundation/ui/FixedPitchFont.h"

using namespace tidepost;

namespace {

// The font names a family that is really drawn: "Courier New" or "Courier" only where that
// family itself is installed (not where the font configuration stands another font in for it,
// as it does for "Courier" here), else the system's fixed-pitch font; always at the size asked.
TEST(FixedPitchFont, NamesTheFamilyItIsDrawnWith) {
    for (const int size : {9, 10, 14}) {
        const QFont font = FixedPitchFont(size);
        EXPECT_EQ(font.pointSize(), size);
        const QString drawn = QFontInfo(font).family();
        const bool courier = font.family() == QLatin1String("Courier New") || font.family() == QLatin1String("Courier");
        if (courier)
            EXPECT_EQ(drawn.compare(font.family(), Qt::CaseInsensitive), 0) << drawn.toStdString();
        else
            EXPECT_EQ(font.family(), QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    }
}

}  // namespace
