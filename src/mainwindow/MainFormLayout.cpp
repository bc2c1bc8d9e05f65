/*
 * Lays out the main window. The layout routines (ComputeMainLayout, AutoCompact, LimitWindow,
 * ArrangeViewButtons) work in twips; this file turns Qt pixel geometry into their inputs and turns
 * their results back into widget positions and sizes. MainFormSetUp chooses which header rows and
 * view control show for the current view and places them vertically. Form_Resize keeps the frame
 * on screen, applies the automatic compact rule, then sets widths and heights. SetCompactMode
 * reruns MainFormSetUp, which ends in Form_Resize, so a depth counter bounds the recursion;
 * m_layoutState carries the wanted rows and the last layout between calls.
 */
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <exception>

#include "config/ui/IConfigDialogs.h"
#include "foundation/Foundation.h"
#include "foundation/IniFile.h"
#include "foundation/MlText.h"
#include "foundation/ui/ShownControls.h"
#include "foundation/ui/WindowPlacement.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainFormControls.h"
#include "platform/IMessageBoxes.h"

namespace tidepost {

namespace {
constexpr int kSmallScreenHeightPx = 600;
constexpr int kButtonOffset = 20;
constexpr int kLabelOffset = 30;
constexpr int kCaptionGapPx = 3;  // between a row's button or caption and its text box
}  // namespace

// Twips per pixel from the logical DPI: an inch is 1440 twips, so 96 dpi gives 15. A DPI of zero
// or less falls back to 15.
double MainForm::TwipsPerPixelX() const {
    const int dpi = logicalDpiX();
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

double MainForm::TwipsPerPixelY() const {
    const int dpi = logicalDpiY();
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

// Gathers the layout inputs in twips from the live widgets; at 15 twips per pixel, a 40-pixel info
// box gives an InfoBoxHeight of 600. Width and Height come from the outer frame, ScaleWidth and
// ScaleHeight from the client area.
MainLayoutInput MainForm::LayoutInput() const {
    const double tx = TwipsPerPixelX(), ty = TwipsPerPixelY();
    MainLayoutInput in;
    in.View = int(MessageLogShown);
    in.InfoBoxVisible = !m_controls->InfoBox->isHidden();
    in.InfoBoxHeight = qRound(m_controls->InfoBox->height() * ty);
    in.CcAllowed = m_layoutState.Wanted.CcAllowed;
    in.BccAllowed = m_layoutState.Wanted.BccAllowed;
    in.Compact = m_menuItems.CompactMode->isChecked();
    in.LogFrameHeight = m_layoutState.LogFrameHeight;
    in.ColumnWidth = qRound(m_controls->LogFrame->width() * tx);
    const QRect frame = frameGeometry();
    in.Width = qRound(frame.width() * tx);
    in.Height = qRound(frame.height() * ty);
    in.ScaleWidth = qRound(width() * tx);
    // The client area as the program counts it starts below the menu bar.
    const int menuHeight = menuWidget() != nullptr && !menuWidget()->isHidden() ? menuWidget()->height() : 0;
    in.ScaleHeight = qRound((height() - menuHeight) * ty);
    // The caption height is the style's title-bar metric, turned into twips.
    in.Caption = qRound(style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this) * ty);
    return in;
}

void MainForm::ApplyIspCcBccAvailability() {
    if (IConfigDialogs* config = Dialogs.Config) config->ApplyIspCcBccAvailability();
}

void MainForm::MainFormSetUp() {
    MainFormControls& c = *m_controls;
    const double tx = TwipsPerPixelX(), ty = TwipsPerPixelY();
    // To, Subject and the log frame are wanted at the start of every set-up. Cc and Bcc start
    // wanted outside the editor view; in the editor view they start off and are left to
    // ApplyIspCcBccAvailability.
    m_layoutState.Wanted.To = m_layoutState.Wanted.Subject = m_layoutState.Wanted.LogFrame = true;
    m_layoutState.Wanted.Cc = m_layoutState.Wanted.Bcc = MessageLogShown != 0;
    // Without a provider rule the editor offers no Cc and Bcc rows.
    if (MessageLogShown == 0) ApplyIspCcBccAvailability();
    // In the editor view the allowance is also saved as the editor's own. EditorAddressRowShown
    // reads it later, even after another view has changed CcAllowed.
    m_layoutState.Wanted.CcAllowed = m_layoutState.Wanted.Cc;
    m_layoutState.Wanted.BccAllowed = m_layoutState.Wanted.Bcc;
    if (MessageLogShown == 0) {
        m_layoutState.Wanted.EditorCcAllowed = m_layoutState.Wanted.CcAllowed;
        m_layoutState.Wanted.EditorBccAllowed = m_layoutState.Wanted.BccAllowed;
    }

    // The computed visibilities become the new wanted state, so they match what is actually shown.
    m_layoutState.Layout = ComputeMainLayout(LayoutInput());
    m_layoutState.Wanted.To = m_layoutState.Layout.ToFieldVisible;
    m_layoutState.Wanted.Cc = m_layoutState.Layout.CcFieldVisible;
    m_layoutState.Wanted.Bcc = m_layoutState.Layout.BCcFieldVisible;
    m_layoutState.Wanted.Subject = m_layoutState.Layout.SubjectFieldVisible;
    m_layoutState.Wanted.LogFrame = m_layoutState.Layout.LogFrameVisible;

    // top turns a twips value into pixels and moves only y. row skips a negative top, leaving that
    // row where it was, and puts the caption captionOffset twips below the text box's top: 20 for
    // the buttons, 30 for the Subject label.
    const auto top = [ty](QWidget* w, int twips) { w->move(w->x(), qRound(twips / ty)); };
    const auto row = [&](QWidget* field, QWidget* caption, int textTop, int captionOffset) {
        if (textTop < 0) return;
        top(field, textTop);
        top(caption, textTop + captionOffset);
    };
    row(c.ToFieldText, c.ToButton, m_layoutState.Layout.ToTop, kButtonOffset);
    row(c.CCFieldText, c.CCButton, m_layoutState.Layout.CcTop, kButtonOffset);
    row(c.BccFieldText, c.BccButton, m_layoutState.Layout.BccTop, kButtonOffset);
    row(c.SubjectFieldText, c.SubjectLabel, m_layoutState.Layout.SubjectTop, kLabelOffset);
    ShowToField(m_layoutState.Layout.ToFieldVisible);
    ShowCcField(m_layoutState.Layout.CcFieldVisible);
    ShowBCcField(m_layoutState.Layout.BCcFieldVisible);
    ShowSubjectField(m_layoutState.Layout.SubjectFieldVisible);

    // All six view controls are hidden first; then only the current view's control, if it has one,
    // is moved and shown.
    for (long view = 0; view <= 5; ++view) SetControlShown(c.ViewControl(view), false);
    if (QWidget* shown = c.ViewControl(MessageLogShown)) {
        shown->move(qRound(m_layoutState.Layout.ViewControl.Left / tx), qRound(m_layoutState.Layout.ViewControl.Top / ty));
        SetControlShown(shown, true);
    }
    // The log frame's top is optional. With a value, the frame is placed and shown, and the top is
    // kept for AutoCompact; without one, the frame is hidden and the stored top stays as it was.
    if (m_layoutState.Layout.LogFrameTop) {
        m_layoutState.LogFrameTop = *m_layoutState.Layout.LogFrameTop;
        top(c.LogFrame, m_layoutState.LogFrameTop);
        ShowLogFrame(true);
    } else {
        ShowLogFrame(false);
    }
    if (c.Editor->isVisibleTo(this) && c.Editor->isEnabled()) c.Editor->setFocus();
    // Sizes depend on the positions just set, so the resize runs last.
    Form_Resize();
}

void MainForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Nothing is sized until the controls and the editor exist.
    if (m_controls && m_controls->Editor) Form_Resize();
}

void MainForm::Form_Resize() {
    // A minimised window is not sized: nothing to do and nothing to say.
    if (windowState() & Qt::WindowMinimized) return;
    // The compact rule lays the window out again, which resizes once more; deeper is a loop.
    if (m_layoutState.ResizeDepth > 2) return;
    // The depth rises before the try and falls after the catch, so an exception still restores it.
    // Three nested levels run (depth 0, 1 and 2); a fourth returns at once.
    ++m_layoutState.ResizeDepth;
    try {
        MainFormControls& c = *m_controls;
        const double tx = TwipsPerPixelX(), ty = TwipsPerPixelY();
        const int captionPx = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);

        {
            // The frame as the window system draws it, within the part of the screen windows may take.
            const QRect frame = FrameGeometry(*this);
            const QRect area = AvailableScreenArea(*this);
            const PixelRect was{frame.x(), frame.y(), frame.width(), frame.height()};
            // LimitWindow works on the frame and the available area, both in pixels. Only when its
            // result differs is the window moved and resized, with the border (frame size minus
            // client size) taken off so the client size fits.
            const PixelRect limited = LimitWindow(was, {area.x(), area.y(), area.width(), area.height()}, captionPx,
                                                  windowState() == Qt::WindowNoState);
            if (!(limited == was)) {
                move(limited.Left, limited.Top);
                resize(limited.Width - (frame.width() - width()), limited.Height - (frame.height() - height()));
            }
        }

        MainLayoutInput in = LayoutInput();
        const AutoCompactDecision rule =
            AutoCompact(m_layoutState.LogFrameTop, m_layoutState.LogFrameHeight, in.Height, in.Caption, m_menuItems.CompactMode->isChecked(),
                        GetIniValue(m_foundation, "[Compact Mode]") == QLatin1String("0"));
        if (rule.SetCompact) SetCompactMode(*rule.SetCompact, false);
        m_menuItems.CompactMode->setEnabled(rule.MenuEnabled);

        in = LayoutInput();
        // The inputs are read again because a compact change may have moved or resized controls.
        // Only the sizes are copied into the stored layout; the tops set by MainFormSetUp stay.
        const MainLayout sizes = ComputeMainLayout(in);
        m_layoutState.Layout.HeaderWidth = sizes.HeaderWidth;
        m_layoutState.Layout.ViewControl.Width = sizes.ViewControl.Width;
        m_layoutState.Layout.ViewControl.Height = sizes.ViewControl.Height;
        m_layoutState.Layout.InfoBoxWidth = sizes.InfoBoxWidth;
        m_layoutState.Layout.StatusBarTop = sizes.StatusBarTop;
        std::copy(std::begin(sizes.PanelWidths), std::end(sizes.PanelWidths), std::begin(m_layoutState.Layout.PanelWidths));

        // The program's heights reach the frame's bottom; here nothing may hide behind the
        // status bar, so every control ends at the work area's bottom at the latest.
        const int areaBottom = centralWidget()->height();
        // size turns twips into pixels and caps the height at the central widget's bottom. A
        // widget at y 300 in a 500-pixel area gets at most 200 pixels, and a negative result
        // becomes 0.
        const auto size = [&](QWidget* w, int widthTwips, int heightTwips) {
            const int h = qMax(0, qMin(qRound(heightTwips / ty), areaBottom - w->y()));
            w->resize(qMax(0, qRound(widthTwips / tx)), h);
        };
        // The editor's height is the distance from its top down to the status bar's top, both in
        // twips.
        const int editorTop = qRound(c.Editor->y() * ty);
        size(c.Editor, sizes.ViewControl.Width, sizes.StatusBarTop - editorTop);
        // A hidden info box keeps its size; the info field takes the box's width.
        if (!m_controls->InfoBox->isHidden()) {
            m_controls->InfoBox->resize(qRound(sizes.InfoBoxWidth / tx), m_controls->InfoBox->height());
            m_controls->Infofield->resize(m_controls->InfoBox->width(), m_controls->Infofield->height());
        }
        // The header rows and the work area start beside the "Views:" column, whose width follows
        // its captions; the row buttons and the Subject caption share its width.
        const int headerLeft = qRound(sizes.HeaderLeft / tx);
        // Each caption reaches from its own x to the header column, less the gap: a header at 90
        // px and a caption at x 6 give 81 px.
        for (QWidget* caption : {static_cast<QWidget*>(c.ToButton), static_cast<QWidget*>(c.CCButton),
                                 static_cast<QWidget*>(c.BccButton), static_cast<QWidget*>(c.SubjectLabel)})
            caption->resize(qMax(0, headerLeft - caption->x() - kCaptionGapPx), caption->height());
        if (QWidget* view = c.ViewControl(MessageLogShown)) view->move(qRound(sizes.ViewControl.Left / tx), view->y());
        // Only the editor view has header fields; each starts at headerLeft and takes the layout's
        // header width.
        if (MessageLogShown == 0) {
            for (QLineEdit* field : {c.ToFieldText, c.CCFieldText, c.SubjectFieldText, c.BccFieldText})
                field->setGeometry(headerLeft, field->y(), qRound(sizes.HeaderWidth / tx), field->height());
            // The Send button takes the right end of the Subject row.
            const int gap = 4;
            QLineEdit* subject = c.SubjectFieldText;
            // The Send button is its size hint plus 16 px, but no more than a third of the Subject
            // field. A 300 px field with a 70 px hint gives an 86 px button and leaves 210 px for
            // the field after the 4 px gap.
            const int sendWidth = qMin(c.SendButton->sizeHint().width() + 16, subject->width() / 3);
            subject->resize(qMax(0, subject->width() - sendWidth - gap), subject->height());
            c.SendButton->setGeometry(subject->x() + subject->width() + gap, subject->y(), sendWidth,
                                      subject->height());
        } else if (QWidget* view = c.ViewControl(MessageLogShown)) {
            // Any other view sizes its control from the layout, capped at the work area's bottom.
            size(view, sizes.ViewControl.Width, sizes.ViewControl.Height);
        }
        // Only panels 0 and 2 get fixed widths here; panel 1 is not sized.
        m_controls->StatusPanels[0]->setFixedWidth(qRound(sizes.PanelWidths[0] / tx));
        m_controls->StatusPanels[2]->setFixedWidth(qRound(sizes.PanelWidths[2] / tx));
    } catch (const std::exception& e) {
        // No retry here: the next resize or set-up lays the window out again.
        const int number = 5;
        // On failure, a box shows the fixed number 5 and the exception's text, but only when a
        // message-box service exists.
        MessageBoxRequest box;
        box.text = FormatMlString(
            MlText(m_foundation, 2707, "(MainForm.Resize) Error '%0': %1."),
            {number, QString::fromUtf8(e.what())});
        box.title = MlText(m_foundation, 2546, "Error") + QString::number(number);
        box.buttons = MsgButtons::Ok;
        if (m_foundation.Os.Boxes) m_foundation.Os.Boxes->Show(box, this);
    }
    --m_layoutState.ResizeDepth;
}

// Sets the menu check and writes the ini value when bSave. It then lays the window out again
// through MainFormSetUp, which reads the checked state as Compact.
void MainForm::SetCompactMode(bool bCompact, bool bSave) {
    m_menuItems.CompactMode->setChecked(bCompact);
    if (bSave) SetIniValue(m_foundation, "[Compact Mode]", bCompact ? "1" : "0", false);
    m_layoutState.Wanted.LogFrame = m_layoutState.Wanted.Cc = m_layoutState.Wanted.Bcc = !bCompact;
    MainFormSetUp();
}

void MainForm::mnuCompactMode_Click() {
    SetCompactMode(!m_menuItems.CompactMode->isChecked(), true);
    // A menu toggle is saved and counted in the hot list under its command id.
    if (HotList.Add) HotList.Add(2011, 0);
}

void MainForm::StartUpCompactMode() {
    // The saved choice is applied first. A screen less than 600 px high then forces compact mode,
    // saves it and disables the menu item.
    SetCompactMode(GetIniValue(m_foundation, "[Compact Mode]") == QLatin1String("1"), true);
    const QScreen* s = screen();
    if (s != nullptr && s->geometry().height() < kSmallScreenHeightPx) {
        SetCompactMode(true, true);
        m_menuItems.CompactMode->setEnabled(false);
    }
}

// List 0 (To) always shows, and in compact mode no other list does. Otherwise Cc (1) and Bcc (2)
// follow the allowance saved in the editor view's last set-up, and any other list number is
// hidden.
bool MainForm::EditorAddressRowShown(int list) const {
    if (list == 0) return true;
    if (m_menuItems.CompactMode->isChecked()) return false;
    if (list == 1) return m_layoutState.Wanted.EditorCcAllowed;
    if (list == 2) return m_layoutState.Wanted.EditorBccAllowed;
    return false;
}

void MainForm::ShowToField(bool visible) {
    SetControlShown(m_controls->ToFieldText, visible);
    SetControlShown(m_controls->ToButton, visible);
}
void MainForm::ShowCcField(bool visible) {
    SetControlShown(m_controls->CCFieldText, visible);
    SetControlShown(m_controls->CCButton, visible);
}
void MainForm::ShowBCcField(bool visible) {
    SetControlShown(m_controls->BccFieldText, visible);
    SetControlShown(m_controls->BccButton, visible);
}
void MainForm::ShowSubjectField(bool visible) {
    SetControlShown(m_controls->SubjectFieldText, visible);
    // The editor enables and disables the label with its field.
    SetControlShown(m_controls->SubjectLabel, visible);
    // The Send button shows only with the Subject row, and only in the editor view.
    SetControlShown(m_controls->SendButton, visible && MessageLogShown == 0);
}
void MainForm::ShowLogFrame(bool visible) { SetControlShown(m_controls->LogFrame, visible); }

// Reads the current button heights in twips and, only when the arranger reports Arranged, moves
// the Inbox, Outbox and EGC buttons and shows or hides Forms. It also sets the log frame's height
// and stores it for later AutoCompact calls.
void MainForm::ArrangeViewButtons() {
    MainFormControls& c = *m_controls;
    const double ty = TwipsPerPixelY();
    const auto twips = [ty](const QWidget* w) { return qRound(w->height() * ty); };
    ViewButtonsInput in;
    in.DistressEditorButtonVisible = !c.DistressEditorButton->isHidden();
    in.Compact = m_menuItems.CompactMode->isChecked();
    in.FormsMenuVisible = m_menuItems.Forms->menuAction()->isVisible();
    in.EditorHeight = twips(c.EditorButton);
    in.DistressHeight = twips(c.DistressEditorButton);
    in.InboxHeight = twips(c.InboxButton);
    in.OutboxHeight = twips(c.OutboxButton);
    in.EGCHeight = twips(c.EGCButton);
    in.FormsHeight = twips(c.FormsButton);
    const ViewButtonsLayout out = tidepost::ArrangeViewButtons(in);
    if (!out.Arranged) return;
    const auto top = [ty](QWidget* w, int t) { w->move(w->x(), qRound(t / ty)); };
    top(c.InboxButton, out.InboxTop);
    top(c.OutboxButton, out.OutboxTop);
    top(c.EGCButton, out.EGCTop);
    if (out.FormsVisible) top(c.FormsButton, out.FormsTop);
    SetControlShown(c.FormsButton, out.FormsVisible);
    m_layoutState.LogFrameHeight = out.FrameHeight;
    c.LogFrame->resize(c.LogFrame->width(), qRound(out.FrameHeight / ty));
}

}  // namespace tidepost
