/*
 * Implements the message editor's header and body handling on top of EditorControls, reaching the
 * main window through IEditorHost and the session's message priority. Switching to the editor view
 * resets the priority and restores saved header texts. Entering the distress editor asks first,
 * saves the To, Cc, Bcc and Subject texts into the Saved* members, then locks To to the
 * search-and-rescue address. The key handlers take virtual-key codes and a shift value and set a
 * handled key to 0. Address fields are rewritten through the address search when they lose focus
 * or on Ctrl/Alt+K.
 */
#include "editor/MessageEditor.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "messages/IDistressEditorDialogs.h"
#include "editor/IEditorHost.h"
#include "foundation/Definitions.h"
#include "foundation/Foundation.h"
#include "foundation/IMainForm.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/MlText.h"
#include "foundation/ui/ShownControls.h"
#include "foundation/UsefullRoutines.h"
#include "messages/IAddressBookWindows.h"
#include "messages/AddressSearch.h"
#include "messages/Messages.h"
#include "platform/IMessageBoxes.h"

namespace tidepost {

namespace {

// The distress editor's locked To field.
const QString kDistressToField = kSearchAndRescue + QLatin1Char(';');

// Values of `shift` that the handlers compare for equality, so a combination such as Ctrl+Alt (6)
// matches neither.
constexpr int kCtrl = 2;
constexpr int kAlt = 4;

// The header's controls can be hidden (the provider offers no Cc or Bcc, compact mode): one that
// is hidden stays disabled until it is shown.
void SetEnabled(QWidget* w, bool enabled) { SetControlAllowed(w, enabled); }

// Red for the distress editor, the window text colour otherwise.
void SetDistressColour(QWidget* w, bool distress) {
    if (!w) return;
    QPalette p = w->palette();
    // A default-constructed QPalette supplies the application's text colour, so leaving distress
    // drops the red rather than keeping an earlier custom colour.
    p.setColor(QPalette::Text, distress ? QColor(Qt::red) : QPalette().color(QPalette::Text));
    w->setPalette(p);
}

}  // namespace

MessageEditor::MessageEditor(Messages& m, EditorControls& controls, IEditorHost& host)
    : m_m(m), c(controls), m_host(host) {}

// Any value other than To, Cc or Bcc yields nullptr, which every caller checks.
QLineEdit* MessageEditor::FieldWidget(Field field) const {
    switch (field) {
        case To: return c.ToFieldText;
        case Cc: return c.CCFieldText;
        case Bcc: return c.BccFieldText;
    }
    return nullptr;
}

QString MessageEditor::AddressFieldText(int list) const {
    // Only 0 to 2 are cast to a Field; any other `list` reads as an empty string, and the setter
    // below ignores it.
    const QLineEdit* w = list >= 0 && list <= 2 ? FieldWidget(static_cast<Field>(list)) : nullptr;
    return w ? w->text() : QString();
}

void MessageEditor::SetAddressFieldText(int list, const QString& text) {
    QLineEdit* w = list >= 0 && list <= 2 ? FieldWidget(static_cast<Field>(list)) : nullptr;
    if (w) w->setText(text);
}

// To always counts as shown; Cc and Bcc depend on the host; any other value is false.
bool MessageEditor::AddressFieldShown(int list) const {
    if (list == To) return true;
    return (list == Cc || list == Bcc) && m_host.AddressRowShown(list);
}

QString MessageEditor::SubjectFieldText() const {
    return c.SubjectFieldText ? c.SubjectFieldText->text() : QString();
}

void MessageEditor::SetSubjectFieldText(const QString& text) {
    if (c.SubjectFieldText) c.SubjectFieldText->setText(text);
}

QString MessageEditor::EditorText() const { return BodyText(c); }

void MessageEditor::SetEditorText(const QString& text) { SetBodyText(c, text); }

// --- the view ---

bool MessageEditor::HeaderFieldsEditable() const {
    // The header is editable only in the editor view (log mode 0) and never under distress
    // priority.
    return m_host.MessageLogShown() == 0 && m_m.F.gSession.MessagePriority() != kDistressPriority;
}

void MessageEditor::EnableEditorGUI(bool bEnable) {
    for (QWidget* w : {static_cast<QWidget*>(c.ToButton), static_cast<QWidget*>(c.CCButton),
                       static_cast<QWidget*>(c.BccButton), static_cast<QWidget*>(c.CCFieldText),
                       static_cast<QWidget*>(c.BccFieldText), c.SubjectLabel.data(),
                       static_cast<QWidget*>(c.SubjectFieldText)})
        SetEnabled(w, bEnable);
    // These follow the priority whatever `bEnable` says: under distress, To and the body turn red,
    // To becomes read-only and the address book button is disabled.
    const bool distress = m_m.F.gSession.MessagePriority() == kDistressPriority;
    SetDistressColour(c.ToFieldText, distress);
    SetDistressColour(c.Editor, distress);
    if (c.ToFieldText) c.ToFieldText->setReadOnly(distress);
    SetEnabled(c.AddrbookButton, !distress);
}

void MessageEditor::ChangeViewEditor() {
    CSession& s = m_m.F.gSession;
    // The priority must be 0 before the restore, because the restore calls EnableEditorGUI, which
    // reads it. The view mode is only 0 after the next line, so the GUI is enabled again further
    // down.
    s.SetMessagePriority(0);
    RestoreSavedHeaderTexts();
    m_host.SetMessageLogShown(0);
    m_host.MainFormSetUp();
    EnableEditorGUI(HeaderFieldsEditable());
    m_host.ApplyIspCcBccAvailability();
    m_host.Form_Resize();
}

void MessageEditor::RestoreSavedHeaderTexts() {
    // Saved texts come back only while To still holds the distress address. Otherwise the fields
    // keep what they show, and the saved copies are cleared either way.
    if (c.ToFieldText && c.ToFieldText->text() == kDistressToField) {
        SetAddressFieldText(To, SavedToText);
        SetAddressFieldText(Cc, SavedCcText);
        SetAddressFieldText(Bcc, SavedBccText);
        if (c.SubjectFieldText) c.SubjectFieldText->setText(SavedSubjectText);
    }
    EnableEditorGUI(HeaderFieldsEditable());
    SavedToText.clear();
    SavedCcText.clear();
    SavedBccText.clear();
    SavedSubjectText.clear();
}

void MessageEditor::ChangeToEditor() {
    // Under distress priority the distress click skips the question and only moves the focus to
    // the body.
    if (m_m.F.gSession.MessagePriority() == kDistressPriority)
        DistressEditorButton_Click();
    else
        ChangeViewEditor();
}

void MessageEditor::EditorButton_Click() {
    ChangeViewEditor();
    m_host.HotListAdd(2001, 0);
}

void MessageEditor::DistressEditorButton_Click() {
    Foundation& f = m_m.F;
    if (f.gSession.MessagePriority() != kDistressPriority) {
        // Kept so that a No can put the view mode back to the view the window still shows.
        const int formerView = m_host.MessageLogShown();
        m_host.SetMessageLogShown(0);
        const QString title = MlText(f, 504, "Continue to Distress Message Editor ?");
        const QString text = MlText(f, 503,
                                    "A message with distress priority will automatically be sent to Maritime Rescue "
                                    "Coordination Centre (MRCC).") +
                             "\r\n\r\n" + title;
        IDistressEditorDialogs* dialogs = m_m.DistressEditorDialogs;
        // Without a dialogs object, `yes` is false and the call acts as a No.
        const bool yes = dialogs && dialogs->AskDistressEditorQuestion(m_host.Owner(), title, text);
        // After No the window still shows the former view, so the view mode must say so too.
        if (!yes) m_host.SetMessageLogShown(formerView);
        if (yes) {
            // ChangeViewEditor resets the priority to 0, so the distress priority must be set
            // after it; in the other order it would be lost.
            ChangeViewEditor();
            m_host.HotListAdd(2002, 0);
            f.gSession.SetMessagePriority(kDistressPriority);
            dialogs->ShowDistressEditorNotice(m_host.Owner(), MlText(f, 322, "Important"),
                                              MlText(f, 500, "Please make sure that the distress priority message is "
                                                             "written in English."));
            // A saved text is taken only while none is held, so an existing copy is never replaced
            // by the fields' current texts.
            if (SavedToText.isEmpty()) SavedToText = AddressFieldText(To);
            if (SavedCcText.isEmpty()) SavedCcText = AddressFieldText(Cc);
            if (SavedBccText.isEmpty()) SavedBccText = AddressFieldText(Bcc);
            if (SavedSubjectText.isEmpty() && c.SubjectFieldText) SavedSubjectText = c.SubjectFieldText->text();
            SetAddressFieldText(To, kDistressToField);
            SetAddressFieldText(Cc, QString());
            SetAddressFieldText(Bcc, QString());
            if (c.SubjectFieldText) c.SubjectFieldText->clear();
            // Run again now that the priority is distress: the header is disabled, and To turns
            // red and locked.
            EnableEditorGUI(HeaderFieldsEditable());
            if (c.Editor) {
                // The caret goes to position 0 before the three insert calls run.
                QTextCursor cursor = c.Editor->textCursor();
                cursor.setPosition(0);
                c.Editor->setTextCursor(cursor);
            }
            InsertPosition_Click();
            insertmobilenumber_Click();
            mnuInsertVesselData_Click();
        }
    }
    // The body takes the focus after a Yes, after a No and when the editor already was distress,
    // whenever it is visible.
    if (c.Editor && c.Editor->isVisible()) c.Editor->setFocus();
}

// --- header fields and keys ---

void MessageEditor::HandleEditorShortcutKeys(int& keyCode, int shift) {
    // The editor's keys belong to the editor view. In another view the key goes to the control
    // that has the focus: Ctrl+A selects a folder grid's rows, not the hidden body, and Alt+T, Alt+C
    // and Alt+B do not press address buttons that view disables.
    if (m_host.MessageLogShown() != 0) return;
    // 65, 67 and 66 are the letters A, C and B, and 84 is T. Setting `keyCode` to 0 tells the
    // caller the key was handled.
    if (keyCode == 65 && shift == kCtrl) {
        if (c.Editor) c.Editor->selectAll();
        keyCode = 0;
    } else if ((keyCode == 84 || keyCode == 190) && shift == kAlt) {
        keyCode = 0;
        ToButton_Click();
    } else if (keyCode == 67 && shift == kAlt) {
        keyCode = 0;
        CCButton_Click();
    } else if (keyCode == 66 && shift == kAlt && c.BccFieldText && c.BccFieldText->isVisible()) {
        keyCode = 0;
        BccButton_Click();
    }
}

void MessageEditor::AddressFieldKeyDown(Field field, int& keyCode, int shift) {
    QLineEdit* w = FieldWidget(field);
    // Codes 35 to 40 are End, Home and the four arrow keys. They are swallowed, so the caret
    // cannot move within the field.
    if (keyCode >= 35 && keyCode <= 40) {
        keyCode = 0;
        return;
    }
    // Backspace cuts from the last ';' onward. For example "A;B;" becomes "A;B", then "A", then
    // "".
    if (keyCode == 8) {
        // A locked field (the distress address) keeps its text.
        if (w && !w->isReadOnly()) {
            const QString text = w->text();
            const qsizetype at = text.lastIndexOf(QLatin1Char(';'));
            w->setText(at >= 0 ? text.left(at) : QString());
            CaretToEnd(field);
        }
        keyCode = 0;
        return;
    }
    // This only queues a notice; the key still goes on to the checks below.
    if (field != To && m_m.F.gSession.MessagePriority() == kDistressPriority)
        QueueMessageBox(m_m.F,
                        MlText(m_m.F, 2663, "Distress priority selected; modification of this field is not possible"),
                        "Info", 0);
    if (keyCode == 13 && shift == kCtrl) {
        keyCode = 0;
        m_host.SendButton_Click();
        return;
    }
    // Ctrl+K or Alt+K resolves the field at once, as losing the focus would, and leaves the caret
    // at the end.
    if (keyCode == 75 && (shift == kCtrl || shift == kAlt)) {
        keyCode = 0;
        AddressField_LostFocus(field);
        CaretToEnd(field);
        return;
    }
    HandleEditorShortcutKeys(keyCode, shift);
}

void MessageEditor::SubjectFieldText_KeyDown(int& keyCode, int shift) {
    // Keys other than Enter pass through untouched. Plain Enter moves to the body, and only while
    // the body is visible and enabled.
    if (keyCode != 13) return;
    keyCode = 0;
    if (shift == kCtrl) {
        m_host.SendButton_Click();
        return;
    }
    if (c.Editor && c.Editor->isVisible() && c.Editor->isEnabled()) c.Editor->setFocus();
}

void MessageEditor::NormaliseAddressField(Field field) {
    QLineEdit* w = FieldWidget(field);
    if (!w) return;
    const AddressSearchResult result = ResolveAddressField(m_m, w->text(), QStringLiteral(";"), true);
    if (!FieldWidget(field)) return;  // the window went away under the chooser
    QString text;
    // The field is rebuilt from the resolved names: each is trimmed, blanks are dropped, and each
    // ends with ';'. For example, names "a ", "" and "b" give "a;b;".
    for (const QString& name : result.Names) {
        const QString trimmed = TrimBlanks(name).toString();
        if (!trimmed.isEmpty()) text += trimmed + QLatin1Char(';');
    }
    w->setText(text);
}

void MessageEditor::AddressField_LostFocus(Field field) {
    // The locked distress address is never rewritten.
    if (field == To && m_m.F.gSession.MessagePriority() == kDistressPriority) return;
    NormaliseAddressField(field);
}

void MessageEditor::AddressField_DblClick(Field field) {
    // Under distress priority, double-clicking any address field opens no address book.
    if (m_m.F.gSession.MessagePriority() == kDistressPriority) return;
    ShowAddressBookDialog(field == To ? "TO" : field == Cc ? "CC" : "BCC");
}

void MessageEditor::CaretToEnd(Field field) {
    if (QLineEdit* w = FieldWidget(field)) w->setCursorPosition(static_cast<int>(w->text().size()));
}

void MessageEditor::ShowAddressBookDialog(const QString& field) {
    if (m_m.AddressBookWindows) m_m.AddressBookWindows->ShowAddressBookDialog(field);
}

void MessageEditor::AddrbookButton_Click() {
    ShowAddressBookDialog("TO");
    m_host.HotListAdd(2014, 0);
}

void MessageEditor::Editor_Change() {
    // Status panel 3 shows the body's length as QString code units.
    if (m_m.F.Windows.MainForm)
        m_m.F.Windows.MainForm->SetStatusPanelText(3, QString::number(BodyText(c).size()));
}

}  // namespace tidepost
