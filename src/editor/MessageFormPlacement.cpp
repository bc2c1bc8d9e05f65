/*
 * Lays out the viewer's controls on every resize, places its first frame, and tiles it beside or
 * below the main window. Form_Resize runs after Qt's own resize handling and works in twips,
 * measured from the edges through ScreenMetrics and turned into pixels only when placing each
 * control. It then re-wraps the text for the text box's new width. Each tiling first refreshes the
 * work area and restores a maximized viewer, then sets the frames of the viewer and the main
 * window, and finally gives a step button the keyboard.
 */
#include "editor/MessageForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>
#include <cmath>

#include "foundation/Foundation.h"
#include "foundation/IMainForm.h"
#include "editor/ScreenMetrics.h"
#include "foundation/ui/WindowPlacement.h"

// The viewer's controls laid out for its size, its first placement, and the two tilings of the
// viewer beside the main window.

namespace tidepost {

void MessageForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

void MessageForm::Form_Resize() {
    // Until the text box exists there is nothing to lay out.
    if (!MessageText) return;
    const ScreenMetrics s = Screen();
    const double innerW = s.ToTwips(width());
    const double innerH = s.ToTwips(height());
    auto place = [&s](QWidget* w, double left, double top, double wTwips, double hTwips) {
        // Every size is kept at least one pixel, so a window smaller than the margins never gives
        // a control a zero or negative size.
        w->setGeometry(s.ToPixels(left), s.ToPixels(top), std::max(1, s.ToPixels(wTwips)),
                       std::max(1, s.ToPixels(hTwips)));
    };
    const double buttonH = 375, pictureH = 435, buttonW = 1095, pictureW = 495, stepW = 510;
    const double top = 120;
    const double okTop = innerH - buttonH - 120;
    // The taller step buttons share their bottom edge with the OK row. For innerH 6000: okTop =
    // 6000-375-120 = 5505 and prevTop = 5505+375-435 = 5445.
    const double prevTop = okTop + buttonH - pictureH;
    const double cancelLeft = innerW - 120 - buttonW;
    const double hTileLeft = innerW - 120 - pictureW;
    // The command buttons take the width their captions need in the language shown, at least
    // the designed width, one after the other.
    const auto wide = [&s](const QWidget* w, double designTwips) {
        return std::max(designTwips, s.ToTwips(w->sizeHint().width()));
    };
    double left = 120;
    for (QWidget* command : {static_cast<QWidget*>(PrintButton), static_cast<QWidget*>(SaveButton),
                             static_cast<QWidget*>(ForwardButton)}) {
        const double w = wide(command, buttonW);
        place(command, left, top, w, buttonH);
        left += w + 105;
    }
    // The wrap check box starts at 3705 twips, or further right when wide captions push the
    // commands past that point.
    place(CheckWrap, std::max(3705.0, left), top + 85, wide(CheckWrap, 1725), 300);
    place(HTileButton, hTileLeft, top, pictureW, buttonH);
    place(VTileButton, hTileLeft - pictureW - 100, top, pictureW, buttonH);
    place(PrevButton, 120, prevTop, stepW, pictureH);
    place(NextButton, 120 + stepW, prevTop, stepW, pictureH);
    // The code-page list starts after the two step buttons: 120 + 1020 + 120 = 1260 twips.
    place(SelectCodePage, 120 + 2 * stepW + 120, okTop, wide(SelectCodePage, 1950), 315);
    place(CancelButton, cancelLeft, okTop, buttonW, buttonH);
    place(OKButton, cancelLeft - buttonW - 100, okTop, buttonW, buttonH);
    // The text box fills the space between the top and bottom rows. For innerH 6000 its top is 615
    // and its height is 6000-360-750-200 = 4690.
    place(MessageText, 120, buttonH + 240, innerW - 240, innerH - 360 - buttonH - buttonH - 200);
    // Re-wraps only after the text box has its new width.
    CalcNewTextWidth();
}

void MessageForm::GetScreenSize() { m_workArea = Screen().workArea; }

void MessageForm::SetDefaultPlacement() {
    const ScreenMetrics s = Screen();
    // The size is set first and the frame read back, so centring uses the frame the window
    // actually has.
    SetFrameInTwips(*this, QRectF(FrameInTwips(*this, s).topLeft(), QSizeF(9390, 8430)), s);
    const QRectF frame = FrameInTwips(*this, s);
    SetFrameInTwips(*this,
                    QRectF((s.ScreenWidth() - frame.width()) / 2, (s.ScreenHeight() - frame.height()) / 2,
                           frame.width(), frame.height()),
                    s);
}

void MessageForm::FocusStepButton() {
    if (NextButton->isEnabled()) NextButton->setFocus();
    else if (PrevButton->isEnabled()) PrevButton->setFocus();
}

void MessageForm::HTileButton_Click() {
    GetScreenSize();
    const ScreenMetrics s = Screen();
    if (windowState() & Qt::WindowMaximized) setWindowState(Qt::WindowNoState);
    const double workBottom = s.ToTwips(m_workArea.bottom() + 1);
    // The height runs to the work area's bottom, or is kMinHeight on a screen lower than that. The
    // width is 30% of the screen and at least kMinWidth: a screen 19200 twips wide gives 5760,
    // which becomes 7370.
    const double height = s.ScreenHeight() >= kMinHeight ? workBottom : kMinHeight;
    const double w = static_cast<double>(std::lrint(s.ScreenWidth() * 0.3));
    const double width = w < kMinWidth ? kMinWidth : w;
    // The viewer sits at the right edge, and the main window takes the rest of the width.
    SetFrameInTwips(*this, QRectF(s.ScreenWidth() - width, 0, width, height), s);
    if (IMainForm* main = m_f.Windows.MainForm; main && main->Form()) {
        QWidget& form = *main->Form();
        form.setWindowState(Qt::WindowNoState);
        SetFrameInTwips(form, QRectF(0, 0, s.ScreenWidth() - width, height), s);
    }
    FocusStepButton();
}

void MessageForm::VTileButton_Click() {
    GetScreenSize();
    const ScreenMetrics s = Screen();
    if (windowState() & Qt::WindowMaximized) setWindowState(Qt::WindowNoState);
    const double workBottom = s.ToTwips(m_workArea.bottom() + 1);
    const double width = s.ScreenWidth() >= kMinWidth ? s.ScreenWidth() : kMinWidth;
    const double h = static_cast<double>(std::lrint(s.ScreenHeight() * 0.4));
    // The height is 40% of the work area's bottom unless 40% of the screen falls below kMinHeight:
    // a workBottom of 15600 gives 6240. The viewer sits at the bottom, and the main window fills
    // the space above it.
    const double height = h < kMinHeight ? kMinHeight : static_cast<double>(std::lrint(workBottom * 0.4));
    SetFrameInTwips(*this, QRectF(0, workBottom - height, width, height), s);
    if (IMainForm* main = m_f.Windows.MainForm; main && main->Form()) {
        QWidget& form = *main->Form();
        form.setWindowState(Qt::WindowNoState);
        SetFrameInTwips(form, QRectF(0, 0, width, workBottom - height), s);
    }
    FocusStepButton();
}

}  // namespace tidepost
