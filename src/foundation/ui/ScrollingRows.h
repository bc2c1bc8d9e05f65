#pragma once

class QScrollArea;
class QWidget;

namespace tidepost {

// A dialog's rows that may be more than the screen can hold (one per ENID or DNID the unit
// keeps): they lie in an area that scrolls up and down, never sideways, and brings the row that
// takes the keyboard into sight. The area itself takes no Tab stop.
QScrollArea* MakeScrollingRows(QWidget* rows, QWidget* parent, const char* name);

// As wide as the rows need and as tall as they need, up to what the screen leaves for the
// window's title, its buttons and a margin (`reservedPx`), and never lower than `minimumPx`. Run
// again whenever the rows' texts change.
void FitRowsToScreen(QScrollArea& area, int reservedPx, int minimumPx);

}  // namespace tidepost
