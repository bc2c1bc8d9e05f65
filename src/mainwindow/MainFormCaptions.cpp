/*
 * Builds one fixed table of main-window texts and writes each row's text, in the current language,
 * to the control found by object name. The table holds menu entries that have a string id, a
 * hand-listed set of buttons, labels, frames and tooltips, and status-bar panels. Controls are
 * looked up through FormControls, which indexes the window's named descendants in one walk. Among
 * objects that share a name, the lookup prefers an action, then a widget, and only one whose
 * parent chain reaches the window without passing through another non-menu window.
 * ApplyCaptionsTable reports the names that found no control. ApplyLanguageFonts changes font
 * families for two language ids, plus a fixed height for two buttons.
 */
#include "mainwindow/MainFormCaptions.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QHash>
#include <QFont>
#include <QFontDatabase>
#include <QLabel>
#include <QMenu>
#include <QWidget>

#include "foundation/MlStrings.h"
#include "foundation/ui/WindowPlacement.h"
#include "mainwindow/MainMenuTree.h"

namespace tidepost {

namespace {

using P = CaptionAssignment::Property;

QList<CaptionAssignment> BuildTable() {
    QList<CaptionAssignment> table;
    // Menu rows come first, in the menu tree's order, with panel 0; entries with stringId 0 carry
    // no translatable text and are left out.
    for (const MainMenuEntry& e : MainMenuTree())
        if (e.stringId != 0) table.append({e.name, P::Caption, 0, e.stringId, e.english});

    // Every row added through this helper has panel 0; the control name is read as Latin-1 and the
    // English text as UTF-8.
    const auto add = [&](const char* control, P property, int id, const char* english) {
        table.append({QString::fromLatin1(control), property, 0, id, QString::fromUtf8(english)});
    };
    add("LogFrame", P::Caption, 1926, "Views:");
    add("EditorButton", P::Caption, 1930, "Editor");
    add("EditorButton", P::ToolTipText, 1931, "Click to see Editor");
    add("DistressEditorButton", P::ToolTipText, 1929, "Click for Distress Editor");
    add("InboxButton", P::Caption, 1932, "Inbox");
    add("InboxButton", P::ToolTipText, 1933, "Click to see Inbox");
    add("OutboxButton", P::Caption, 1934, "Outbox");
    add("OutboxButton", P::ToolTipText, 1935, "Click to see Sent items");
    add("EGCButton", P::Caption, 1936, "EGC");
    add("EGCButton", P::ToolTipText, 1937, "Click to see EGC log");
    add("FormsButton", P::Caption, 1927, "Forms");
    add("FormsButton", P::ToolTipText, 1928, "Click to see last shown form");
    add("ToButton", P::Caption, 1945, "To...");
    add("ToButton", P::ToolTipText, 1946, "Insert TO addresses");
    // The three address fields share string 1940; each row is looked up and applied on its own, so
    // a repeated id is harmless.
    add("ToFieldText", P::ToolTipText, 1940, "Click to enter addresses or double-click to choose from address book");
    add("CCButton", P::Caption, 1943, "Cc...");
    add("CCButton", P::ToolTipText, 1944, "Insert CC addresses");
    add("CCFieldText", P::ToolTipText, 1940, "Click to enter addresses or double-click to choose from address book");
    add("BccButton", P::Caption, 1941, "Bcc...");
    add("BccButton", P::ToolTipText, 1942, "Insert BCC addresses");
    add("BccFieldText", P::ToolTipText, 1940, "Click to enter addresses or double-click to choose from address book");
    add("SubjectLabel", P::Caption, 1948, "Subject:");
    add("AddrbookButton", P::Caption, 1900, "Contacts");
    add("AddrbookButton", P::ToolTipText, 1938, "Open Address Book");
    add("SendButton", P::Caption, 1939, "Send");
    add("SendButton", P::ToolTipText, 1400, "Send message");
    add("Label9", P::Caption, 1920, "PC connection");
    add("Label16", P::Caption, 1917, "GPS");
    // A control may have two rows, such as Caption and ToolTipText here; Apply decides between
    // setText and setToolTip by the row's property.
    add("Label16", P::ToolTipText, 1916, "Click for GPS Status");
    add("Label15", P::Caption, 1918, "Antenna signal");
    add("Label15", P::ToolTipText, 1919, "Click for Modem Status");
    add("StatusFrame", P::Caption, 1921, "Mobile status:");
    add("MobileNumberLabel", P::Caption, 1923, "IMN:");
    add("InHarbourButton", P::Caption, 1914, "Harbour");
    add("Infofield", P::Caption, 105,
        "Automatic test mode: Normal communication disabled. Do not press any distress button unless you are in "
        "distress.");

    const QString bar = QStringLiteral("MainFormStatusBar");
    // A panel number n selects the status bar's child QLabel named "Panel<n>", so 1 gives
    // "Panel1"; panel 1 takes string 1924 for both its text and its tooltip.
    table.append({bar, P::PanelText, 1, 1924, QStringLiteral("No GPS info")});
    table.append({bar, P::PanelToolTipText, 1, 1924, QStringLiteral("No GPS info")});
    table.append({bar, P::PanelText, 2, 1925, QStringLiteral("No infos received")});
    table.append({bar, P::PanelText, 3, 2161, QStringLiteral("0")});
    return table;
}

// Only the parents are checked, not the control itself, so an object with no parent gives false.
// Example: an action in a popup menu whose chain is QMenu, then the menu bar, then the form passes
// the QMenu even though it is a window, and reaches the form: true. An action inside a dialog
// stops at the dialog window: false.
bool BelongsTo(const QObject* control, const QWidget& form) {
    for (const QObject* o = control->parent(); o != nullptr; o = o->parent()) {
        if (o == &form) return true;
        const auto* widget = qobject_cast<const QWidget*>(o);
        if (widget && widget->isWindow() && !qobject_cast<const QMenu*>(widget)) return false;
    }
    return false;
}

// Of the controls of one name, the one of the window itself (see FindFormControl).
QObject* PickFormControl(const QWidget& form, const QList<QObject*>& named) {
    // A menu and its entry share the name: the entry carries the text.
    for (QObject* o : named)
        if (qobject_cast<QAction*>(o) && BelongsTo(o, form)) return o;
    // Second pass: widgets only, so an object that is neither an action nor a widget is never
    // returned.
    for (QObject* o : named)
        if (o->isWidgetType() && BelongsTo(o, form)) return o;
    return nullptr;
}

// The control of a row: the status bar's panel, a menu item (or a menu's own entry), any widget.
QObject* FindControl(const FormControls& controls, const CaptionAssignment& row) {
    // Panel rows look up the bar by name and then search its whole subtree for the panel label. If
    // the bar is missing or is not a widget, the result is null and the row is reported as skipped
    // under the bar's name.
    if (row.panel > 0) {
        auto* bar = qobject_cast<QWidget*>(controls.Find(row.control));
        return bar ? bar->findChild<QLabel*>(QStringLiteral("Panel%1").arg(row.panel)) : nullptr;
    }
    return controls.Find(row.control);
}

// For text rows, a separator action keeps its text, and any widget other than a label, a button or
// a group box receives nothing. Tooltip rows go to any action or widget.
void Apply(QObject* control, const CaptionAssignment& row, const QString& text) {
    auto* action = qobject_cast<QAction*>(control);
    auto* widget = qobject_cast<QWidget*>(control);
    switch (row.property) {
    case P::Caption:
    case P::PanelText:
        if (action) {
            if (!action->isSeparator()) action->setText(text);
        } else if (auto* label = qobject_cast<QLabel*>(widget)) label->setText(text);
        else if (auto* button = qobject_cast<QAbstractButton*>(widget)) button->setText(text);
        else if (auto* frame = qobject_cast<QGroupBox*>(widget)) frame->setTitle(text);
        break;
    case P::ToolTipText:
    case P::PanelToolTipText:
        if (action) action->setToolTip(text);
        else if (widget) widget->setToolTip(text);
        break;
    }
}

}  // namespace

QObject* FindFormControl(QWidget& form, const QString& name) {
    // findChildren is recursive, so each call walks the whole window; FormControls avoids
    // repeating that walk for many names.
    return PickFormControl(form, form.findChildren<QObject*>(name));
}

FormControls::FormControls(QWidget& form) : m_form(form) {
    // In the order findChildren gives them, as FindFormControl sees them.
    for (QObject* o : form.findChildren<QObject*>()) {
        const QString name = o->objectName();
        // Unnamed objects are not indexed. Each name's list keeps findChildren order, so Find
        // picks the same object that FindFormControl would.
        if (!name.isEmpty()) m_byName[name].append(o);
    }
}

QObject* FormControls::Find(const QString& name) const { return PickFormControl(m_form, m_byName.value(name)); }

const QList<CaptionAssignment>& MainFormCaptionsTable() {
    // Function-local static: the table is built on the first call only, and its initialisation is
    // thread-safe under C++11.
    static const QList<CaptionAssignment> table = BuildTable();
    return table;
}

QStringList ApplyCaptionsTable(QWidget& form, const MlStrings& strings) {
    QStringList skipped;
    // Built once per call, so a single walk of the window serves every row.
    const FormControls controls(form);
    for (const CaptionAssignment& row : MainFormCaptionsTable()) {
        QObject* control = FindControl(controls, row);
        if (control == nullptr) {
            // Each name is listed once. Example: both "EditorButton" rows missing yield one entry.
            // A missing panel label is reported as "MainFormStatusBar".
            if (!skipped.contains(row.control)) skipped.append(row.control);
            continue;
        }
        const QString text = strings.GetMlString(row.stringId);
        // An empty look-up leaves the control's current text in place.
        if (!text.isEmpty()) Apply(control, row, text);
    }
    return skipped;
}

bool ApplyLanguageFonts(QWidget& form, int languageId) {
    struct Rule {
        const char* button;
        const char* family;
    };
    QList<Rule> rules;
    // Only these two ids have rules; any other id returns false before fonts or heights are
    // touched.
    if (languageId == 1033)
        rules = {{"SendButton", "Arial"}, {"BccButton", "Arial"}, {"OutboxButton", "Arial"}, {"FormsButton", "Arial"}};
    else if (languageId == 1049)
        rules = {{"FormsButton", "Arial"},
                 {"SendButton", "Arial Narrow"},
                 {"BccButton", "Arial Narrow"},
                 {"OutboxButton", "Arial Narrow"}};
    else
        return false;
    // Only the family changes; size and style stay as designed. A family this computer lacks is
    // left out: its stand-in draws smaller than the designed font, not narrower.
    // Each family is asked for once: the question goes through the font configuration each time.
    QHash<QString, bool> installed;
    for (const Rule& rule : rules) {
        const QString family = QString::fromLatin1(rule.family);
        // Each family is queried once. For 1049, "Arial Narrow" appears in three rules but
        // hasFamily runs for it only once.
        if (!installed.contains(family)) installed.insert(family, QFontDatabase::hasFamily(family));
        if (!installed.value(family)) continue;
        // A missing button, or an object that is not a widget, is passed over silently.
        if (auto* button = qobject_cast<QWidget*>(FindFormControl(form, QString::fromLatin1(rule.button)))) {
            QFont font = button->font();
            font.setFamily(family);
            button->setFont(font);
        }
    }
    // The fixed height is set only when one of the two language ids matched, after the font rules.
    for (const char* name : {"InboxButton", "OutboxButton"})
        if (auto* button = qobject_cast<QWidget*>(FindFormControl(form, QString::fromLatin1(name))))
            button->setFixedHeight(Twips(800));
    return true;
}

}  // namespace tidepost
