#include "foundation/ui/ScrollingRows.h"

#include <QFrame>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

namespace tidepost {

QScrollArea* MakeScrollingRows(QWidget* rows, QWidget* parent, const char* name) {
    auto* area = new QScrollArea(parent);
    area->setObjectName(name);
    area->setFrameShape(QFrame::NoFrame);
    // Tab goes to the rows' controls themselves; the area scrolls to the one that has the focus.
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(true);
    area->setWidget(rows);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return area;
}

void FitRowsToScreen(QScrollArea& area, int reservedPx, int minimumPx) {
    // Measured with the texts shown now: the area never scrolls sideways, so a width taken from
    // other texts would cut the last column.
    QWidget* rows = area.widget();
    if (rows == nullptr) return;
    if (rows->layout() != nullptr) rows->layout()->activate();
    const QSize need = rows->sizeHint();
    const QScreen* screen = area.screen();
    const int room = screen ? screen->availableGeometry().height() - reservedPx : need.height();
    area.setMinimumWidth(need.width() + area.verticalScrollBar()->sizeHint().width());
    area.setMinimumHeight(std::max(std::min(need.height(), room), minimumPx));
}

}  // namespace tidepost
