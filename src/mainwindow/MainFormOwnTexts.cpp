/*
 * Puts the main window's own translated texts in place, then re-fits the layout that those texts
 * widen. ApplyMainFormOwnTexts sets the distress button caption, the screen-reader names from the
 * tables below, the activity word and the bar names taken from their labels. It then assigns
 * access keys to the window's menu bars and the listed buttons. Only after that does it lay out
 * the indicator rows and the Views column, because both measure the size hints of the captions
 * just set. Every control is looked up by object name and skipped when absent.
 */
#include "mainwindow/MainFormOwnTexts.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMenuBar>
#include <QWidget>
#include <algorithm>

#include "foundation/AccessKeys.h"
#include "foundation/Foundation.h"
#include "foundation/MlText.h"
#include "foundation/ui/ControlAccessKeys.h"

namespace tidepost {

namespace {

// A string-table id paired with the English text passed to MlText as its fallback. The English
// text is also the key that ActivityText matches on.
struct OwnText {
    int id;
    const char* english;
};

// ActivityText matches these by exact English text, so a word not listed here is returned
// untranslated.
constexpr OwnText kActivities[] = {
    {3620, "Idle"}, {3621, "Receiving"}, {3622, "Processing"}, {3623, "Message to mobile"}};

// Controls whose spoken name is not a caption they show.
struct SpokenName {
    const char* control;
    int id;
    const char* english;
};
// Each entry names a control by object name; any control that is not found is skipped.
constexpr SpokenName kSpokenNames[] = {
    {"DistressEditorButton", 3625, "Distress Editor"},
    {"ToFieldText", 3628, "To"},
    {"CCFieldText", 3629, "Cc"},
    {"BccFieldText", 3630, "Bcc"},
    {"SubjectFieldText", 3627, "Subject"},
    {"Editor", 3626, "Message text"},
    {"InboxMSGrid", 3631, "Inbox"},
    {"OutboxMSGrid", 3632, "Sent items"},
    {"EGCMSGrid", 3633, "EGC messages"},
    {"MessageGrid", 3634, "Info log"},
    {"oWebBrowser", 3635, "Electronic form"},
    {"TCUConnBar", 3636, "TCU connection"},
    {"Label12", 3637, "Progress"},
};

// Bars that speak the caption of the label beside them.
struct BarLabel {
    const char* bar;
    const char* label;
};
// The label's caption, with its access-key mark stripped, becomes the bar's accessible name.
constexpr BarLabel kBarLabels[] = {{"AntenneBar", "Label15"}, {"GPSBar", "Label16"}, {"PCConnBar", "Label9"}};

// The buttons that get access keys, in the order they are served.
// The distress editor's caption has the fewest letters to choose from: it chooses first of the views.
constexpr const char* kKeyedButtons[] = {"ToButton",    "CCButton",     "BccButton", "SendButton",
                                         "DistressEditorButton", "EditorButton", "InboxButton",
                                         "OutboxButton", "EGCButton", "FormsButton", "OpenInBrowserButton",
                                         "InHarbourButton"};

// Searches the form recursively by object name and returns null when no child of that type has the
// name; every caller checks for null.
template <class T>
T* Named(QWidget& form, const char* name) {
    return form.findChild<T*>(QString::fromLatin1(name));
}

// Twips per pixel from the horizontal logical DPI: 96 dpi gives 1440 / 96 = 15. A DPI of zero or
// less falls back to 15.
double TwipsPerPixel(const QWidget& form) {
    const int dpi = form.logicalDpiX();
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

// The indicator rows: the captions take the width the widest of them needs in this language, and
// the bars, the frame and the activity word beside it move right by what that adds.
void LayOutIndicatorRows(QWidget& form) {
    const double tx = TwipsPerPixel(form);
    const auto px = [tx](int twips) { return qRound(twips / tx); };
    const QList<QLabel*> labels{Named<QLabel>(form, "Label15"), Named<QLabel>(form, "Label16"),
                                Named<QLabel>(form, "Label9")};
    auto* frame = Named<QWidget>(form, "Frame1");
    // If the frame or any caption is missing, nothing moves and the rows keep their design
    // positions.
    if (frame == nullptr || labels.contains(nullptr)) return;
    int widest = 0;
    for (const QLabel* label : labels) widest = std::max(widest, label->sizeHint().width());
    // At 96 dpi the design width is 1380 / 15 = 92 px. A widest caption of 100 px makes all three
    // captions 104 px wide and shifts the bars by 12 px.
    const IndicatorColumns columns = IndicatorRowsFor(widest, px(kIndicatorCaptionWidth));
    for (QLabel* label : labels) label->resize(columns.CaptionWidth, label->height());
    const struct {
        const char* bar;
        int left;
    } bars[] = {{"AntenneBar", 1455}, {"GPSBar", 1455}, {"TCUConnBar", 1455}, {"PCConnBar", 1875}};
    for (const auto& b : bars)
        if (auto* bar = Named<QWidget>(form, b.bar)) bar->move(px(b.left) + columns.Shift, bar->y());
    frame->resize(px(kIndicatorFrameWidth) + columns.Shift, frame->height());
    // This must come after the frame is resized, because it reads the frame's new width.
    if (auto* activity = Named<QLabel>(form, "Label1"))
        activity->move(frame->x() + frame->width() + px(kActivityGap), activity->y());
}

// The "Views:" column: as wide as its widest caption needs (never narrower than designed), its
// buttons as wide as their captions need, centred in it.
void LayOutViewButtons(QWidget& form) {
    auto* column = Named<QWidget>(form, "LogFrame");
    if (column == nullptr) return;
    const double tx = TwipsPerPixel(form);
    const int margin = qRound(kViewColumnMargin / tx);
    QList<QWidget*> buttons;
    int widest = 0;
    for (const char* name : {"EditorButton", "DistressEditorButton", "InboxButton", "OutboxButton", "EGCButton",
                             "FormsButton"})
        if (auto* button = Named<QWidget>(form, name)) {
            buttons.append(button);
            widest = std::max(widest, button->sizeHint().width());
        }
    // At 96 dpi the design width is 1185 / 15 = 79 px and the margin is 45 / 15 = 3 px, so a
    // widest caption of 90 px gives a 96 px column.
    column->resize(ViewColumnWidth(widest, qRound(kViewColumnWidth / tx), margin), column->height());
    for (QWidget* button : buttons) {
        // Each button is sized from its own caption, clamped between the 60 px design width and
        // the column's inner width. In a 96 px column, a 100 px caption gets 90 px and is centred
        // at x = 3.
        const int width = ViewButtonWidth(button->sizeHint().width(), qRound(kViewButtonWidth / tx), column->width(),
                                          margin);
        button->setGeometry((column->width() - width) / 2, button->y(), width, button->height());
    }
}

}  // namespace

IndicatorColumns IndicatorRowsFor(int widestCaptionPx, int designCaptionPx) {
    // Adds four pixels of air beyond the widest caption. While that still fits, the shift is zero:
    // 80 px needs 84, which fits in 92 and gives {92, 0}.
    const int needed = widestCaptionPx + 4;
    if (needed <= designCaptionPx) return {designCaptionPx, 0};
    return {needed, needed - designCaptionPx};
}

int ViewColumnWidth(int widestCaptionPx, int designPx, int marginPx) {
    return std::max(designPx, widestCaptionPx + 2 * marginPx);
}

int ViewButtonWidth(int captionPx, int designPx, int columnPx, int marginPx) {
    // If the column's inner width is below the design width, the design width wins, so a button is
    // never narrower than designed.
    return std::min(std::max(captionPx, designPx), std::max(designPx, columnPx - 2 * marginPx));
}

void ApplyMainFormOwnTexts(QWidget& form, const Foundation& f) {
    if (auto* distress = Named<QAbstractButton>(form, "DistressEditorButton"))
        distress->setText(MlText(f, 3624, QStringLiteral("Distress")));
    for (const SpokenName& n : kSpokenNames)
        if (auto* w = Named<QWidget>(form, n.control)) w->setAccessibleName(MlText(f, n.id, QString::fromLatin1(n.english)));
    // Only a label that carries an Activity property is translated. It is translated from that
    // stored English word, not from its current, possibly already translated, text.
    if (auto* activity = Named<QLabel>(form, "Label1"); activity && activity->property("Activity").isValid())
        activity->setText(ActivityText(f, activity->property("Activity").toString()));
    for (const BarLabel& b : kBarLabels) {
        auto* bar = Named<QWidget>(form, b.bar);
        const auto* label = Named<QLabel>(form, b.label);
        if (bar && label) bar->setAccessibleName(WithoutAccessKey(label->text()));
    }
    QList<QAbstractButton*> buttons;
    for (const char* name : kKeyedButtons)
        if (auto* button = Named<QAbstractButton>(form, name)) buttons.append(button);
    const QChar::Script script = AccessKeyScript(f.Strings.CurrentLanguageId);
    // Only menu bars whose top window is this form are handled, so bars in other windows parented
    // to it are left alone. Menus get their keys before the buttons do.
    for (QMenuBar* bar : form.findChildren<QMenuBar*>())
        if (bar->window() == &form) AssignMenuAccessKeys(bar, script);
    AssignAccessKeys(&form, buttons, script);
    // Layout runs last because it measures the size hints of the texts set above.
    LayOutIndicatorRows(form);
    LayOutViewButtons(form);
}

QString ActivityText(const Foundation& f, const QString& english) {
    for (const OwnText& t : kActivities)
        if (english == QLatin1String(t.english)) return MlText(f, t.id, english);
    return english;
}

}  // namespace tidepost
