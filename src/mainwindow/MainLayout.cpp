/*
 * Computes the main window's geometry in the window's own units, from plain input structs to plain
 * result structs, without touching any widget. ComputeMainLayout places the header rows, the view
 * control and the status panels. ArrangeViewButtons stacks the view buttons, AutoCompact decides
 * compact mode from whether the log column fits, and LimitWindow keeps a pixel frame usable within
 * a screen area.
 */
#include "mainwindow/MainLayout.h"

#include <algorithm>

namespace tidepost {

namespace {
constexpr int kInfoBoxGap = 75;
constexpr int kRightMargin = 90;
// With HeaderLeft at kHeaderTextLeft, this makes HeaderWidth equal to Width minus 1430.
constexpr int kHeaderRightMargin = 1430 - kHeaderTextLeft;
constexpr int kStatusBarLift = 95;
constexpr int kGridAllowance = 1680;
constexpr int kInfoLogAllowance = 930;
constexpr int kPanel1Width = kHeaderTextLeft;
constexpr int kPanel2Margin = 1000;
constexpr int kPanel3Width = 600;
// Each stacked button overlaps the one above it by this much.
constexpr int kButtonOverlap = 5;
constexpr int kFrameAllowance = 380;
constexpr int kColumnBottomMargin = 700;
// This pixel minimum shrinks to the area on a smaller screen.
constexpr int kMinWidthPx = 640;
constexpr int kMinHeightPx = 480;
}  // namespace

MainLayout ComputeMainLayout(const MainLayoutInput& in) {
    MainLayout out;
    // Header rows start below the info box and its gap when the box shows; the five row tops sit
    // kRowStep apart.
    const int base = in.InfoBoxVisible ? in.InfoBoxHeight + kFirstRowTop + kInfoBoxGap : kFirstRowTop;
    for (int i = 0; i < 5; ++i) out.RowTops[i] = base + i * kRowStep;

    out.ToFieldVisible = out.CcFieldVisible = out.BCcFieldVisible = out.SubjectFieldVisible = out.LogFrameVisible =
        true;
    if (in.View == 0) {
        out.CcFieldVisible = in.CcAllowed;
        out.BCcFieldVisible = in.BccAllowed;
    } else {
        // The folder views and the form have no header rows.
        out.ToFieldVisible = out.CcFieldVisible = out.BCcFieldVisible = out.SubjectFieldVisible = false;
    }
    // Compact mode hides these even in view 0.
    if (in.Compact) out.LogFrameVisible = out.CcFieldVisible = out.BCcFieldVisible = false;

    // Here g counts the rows taken, so visible fields pack upward without gaps. For example, with
    // To, Bcc and Subject shown but Cc hidden, Bcc takes RowTops[1] and Subject RowTops[2], and
    // the area starts at RowTops[3].
    int g = 0;
    const auto place = [&](bool wanted, int& top) {
        if (!wanted) return;
        top = out.RowTops[g];
        ++g;
    };
    place(out.ToFieldVisible, out.ToTop);
    place(out.CcFieldVisible, out.CcTop);
    place(out.BCcFieldVisible, out.BccTop);
    place(out.SubjectFieldVisible, out.SubjectTop);

    // At most four fields are placed, so g stays at 4 or below and RowTops[g] stays within the
    // five rows.
    const int areaTop = out.RowTops[g];
    // A column narrower than the log frame counts as the frame's width, so HeaderLeft never lies
    // left of kHeaderTextLeft.
    const int columnWidth = std::max(in.ColumnWidth, kLogFrameWidth);
    out.HeaderLeft = kHeaderTextLeft + (columnWidth - kLogFrameWidth);
    const int areaLeft = out.LogFrameVisible ? out.HeaderLeft : kHeaderButtonLeft;
    if (out.LogFrameVisible) out.LogFrameTop = areaTop;

    // These are the differences between the outer size and the scale size.
    const int dh = in.Height - in.ScaleHeight;
    const int dw = in.Width - in.ScaleWidth;
    const int infoAllowance = in.InfoBoxVisible ? in.InfoBoxHeight + kInfoBoxGap : 0;
    // The view loses the column's width only while the log frame shows.
    const int editorWidth = in.Width - (out.LogFrameVisible ? columnWidth : 0) - dw - kRightMargin;
    out.StatusBarTop = in.Height - kStatusBarLift;
    out.HeaderWidth = in.Width - out.HeaderLeft - kHeaderRightMargin;
    if (in.InfoBoxVisible) out.InfoBoxWidth = in.Width - 200;

    // Views outside 0 to 5 still get geometry but are marked as not shown.
    out.ViewShown = in.View >= 0 && in.View <= 5;
    out.ViewControl = {areaLeft, areaTop, editorWidth, 0};
    // View 0 reaches the status bar. View 4 leaves kInfoLogAllowance and the height difference,
    // and the other views leave kGridAllowance.
    switch (in.View) {
        case 0: out.ViewControl.Height = out.StatusBarTop - areaTop; break;
        case 4: out.ViewControl.Height = in.Height - in.Caption - infoAllowance - dh - kInfoLogAllowance; break;
        default: out.ViewControl.Height = in.Height - in.Caption - infoAllowance - kGridAllowance; break;
    }

    out.PanelWidths[0] = kPanel1Width;
    // The middle panel takes what the outer panel widths and a 1000 margin leave.
    out.PanelWidths[1] = in.Width - kPanel1Width - kPanel2Margin;
    out.PanelWidths[2] = kPanel3Width;
    return out;
}

ViewButtonsLayout ArrangeViewButtons(const ViewButtonsInput& in) {
    ViewButtonsLayout out;
    int frame = 0;
    int nextTop = 0;
    // A visible distress button sets where the stack begins; otherwise the editor button does. In
    // compact mode the default layout is returned without Arranged being set.
    if (in.DistressEditorButtonVisible) {
        nextTop = kDistressEditorButtonTop + in.DistressHeight - kButtonOverlap;
        frame = in.EditorHeight + in.DistressHeight;
    } else if (!in.Compact) {
        nextTop = kEditorButtonTop + in.EditorHeight - kButtonOverlap;
        frame = in.EditorHeight;
    } else {
        return out;
    }
    out.Arranged = true;
    out.InboxTop = nextTop;
    out.OutboxTop = out.InboxTop + in.InboxHeight - kButtonOverlap;
    out.EGCTop = out.OutboxTop + in.OutboxHeight - kButtonOverlap;
    // The frame sums the button heights, kFrameAllowance and the forms button when shown. For
    // example, editor 500 plus inbox, outbox and EGC at 400 each gives 500 + 1200 + 380 = 2080.
    frame += in.InboxHeight + in.OutboxHeight + in.EGCHeight + kFrameAllowance;
    if (in.FormsMenuVisible) {
        out.FormsTop = out.EGCTop + in.EGCHeight - kButtonOverlap;
        out.FormsVisible = true;
        frame += in.FormsHeight;
    }
    out.FrameHeight = frame;
    return out;
}

AutoCompactDecision AutoCompact(int logFrameTop, int logFrameHeight, int windowHeight, int caption,
                                bool compactOn, bool choiceIsOff) {
    AutoCompactDecision out;
    // The log frame fits when its bottom stays kColumnBottomMargin above the client bottom.
    const bool fits = logFrameTop + logFrameHeight <= windowHeight - caption - kColumnBottomMargin;
    // Compact mode is changed only when the user's choice is off, and SetCompact stays untouched
    // when no change is needed. The menu item is disabled while the column does not fit.
    if (!fits) {
        if (choiceIsOff && !compactOn) out.SetCompact = true;
        out.MenuEnabled = false;
    } else {
        if (choiceIsOff && compactOn) out.SetCompact = false;
        out.MenuEnabled = true;
    }
    return out;
}

PixelRect LimitWindow(PixelRect frame, PixelRect area, int captionPx, bool normalState) {
    const int leastWidth = std::min(kMinWidthPx, area.Width);
    const int leastHeight = std::min(kMinHeightPx, area.Height);
    if (frame.Width < leastWidth) frame.Width = leastWidth;
    if (frame.Height < leastHeight) frame.Height = leastHeight;
    if (!normalState) return frame;
    // A normal window that starts above the area by more than its caption, lies wholly left of the
    // area, or is larger than it is reset to the minimum and centred. For example, area 1920x1040
    // at 0,0 gives 640x480 at left 640, top 280.
    if (frame.Top < area.Top - captionPx || frame.Left + frame.Width < area.Left || frame.Height > area.Height ||
        frame.Width > area.Width) {
        frame.Width = leastWidth;
        frame.Height = leastHeight;
        frame.Top = area.Top + (area.Height - frame.Height) / 2;
        frame.Left = area.Left + (area.Width - frame.Width) / 2;
    }
    return frame;
}

}  // namespace tidepost
