#pragma once
#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QStyle>
#include <gtest/gtest.h>
#include <string>

#include "editor/FlexGrid.h"

namespace tidepost::test {

// Every cell the grid holds shows whole: its column leaves the room a cell draws beside its text,
// the row measured in its own weight. The widths follow a change once the event loop has run, as
// the operator sees them.
inline void ExpectEveryValueWhole(const FlexGrid& grid, const std::string& what) {
    QCoreApplication::processEvents();
    QFont bold = grid.font();
    bold.setBold(true);
    const QFontMetrics boldFm(bold), normalFm(grid.font());
    const int margins = 2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1);
    for (int row = 1; row < grid.Rows(); ++row)
        for (int col = 0; col < grid.Cols(); ++col) {
            const QString text = grid.TextMatrix(row, col);
            const int needed = (grid.RowBold(row) ? boldFm : normalFm).horizontalAdvance(text) + margins;
            EXPECT_GE(grid.columnWidth(col), needed) << what << ": row " << row << " \"" << text.toStdString() << "\"";
        }
}

}  // namespace tidepost::test
