/*
 * Maps a view number to its work-area control, reads the mobile status code kept in a label's
 * "Tag" property, and fills progress bars with 0x00BBGGRR colours through a style sheet.
 */
#include "mainwindow/MainFormControls.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QVariant>

namespace tidepost {

QWidget* MainFormControls::ViewControl(long view) const {
    switch (view) {
        case 0: return Editor;
        case 1: return InboxMSGrid;
        case 2: return OutboxMSGrid;
        case 3: return EGCMSGrid;
        case 4: return MessageGrid;
        case 5: return oWebBrowser;
        default: return nullptr;
    }
}

int MobileStatusCode(const QLabel& field) {
    bool ok = false;
    // A " 12 " tag gives 12. A missing or non-numeric tag fails toInt, so ok is false and the
    // result is 0.
    const int code = field.property("Tag").toString().trimmed().toInt(&ok);
    return ok ? code : 0;
}

// Red is taken from the low byte. Example: kGreen, 65280 (0xFF00), gives (0,255,0); kRed, 255,
// gives (255,0,0).
QColor FromBgr(int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

void PaintBar(QProgressBar* bar, int bgr) {
    // Repainting is skipped when the colour is unchanged. The empty-style-sheet check still paints
    // the first time, even when an unset property already reads as the same number, such as 0.
    if (bar->property("FillColor").toInt() == bgr && !bar->styleSheet().isEmpty()) return;
    bar->setProperty("FillColor", bgr);
    bar->setStyleSheet(QString("QProgressBar::chunk { background-color: %1; }").arg(FromBgr(bgr).name()));
}

}  // namespace tidepost
