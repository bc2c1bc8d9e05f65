/*
 * Carries out the editor's menu commands on the body and header fields held in the shared
 * EditorControls. Clipboard, message boxes, position and settings come from the Foundation reached
 * through Messages, and the host is told of each finished command through HotListAdd with a text
 * id and, for Insert menu items, that menu's id 1989. The code page commands convert the body
 * between 866 and 1251 and remember the choice in the ini file. The text size commands step cFont,
 * apply the size to the editor and, through the host, to the viewer, keep the two menu items'
 * enabled states in line and store the size.
 */
#include <QAction>
#include <algorithm>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "editor/IEditorHost.h"
#include "editor/MessageEditor.h"
#include "foundation/AppSettings.h"
#include "foundation/Definitions.h"
#include "foundation/Foundation.h"
#include "foundation/IniFile.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/MlText.h"
#include "foundation/SettingKeys.h"
#include "foundation/UsefullCodePages.h"
#include "foundation/UsefullRoutines.h"
#include "link/CommonDialogs.h"
#include "messages/Messages.h"
#include "platform/IClipboard.h"
#include "platform/IMessageBoxes.h"

namespace tidepost {

namespace {


// Hundredths follow a decimal point, so they take two digits: 7.03' is not 7.3'.
QString Hundredths(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

}  // namespace

// The editor view is shown first so that the question and the cleared fields concern what the
// operator sees. An empty body, or no message box service, returns here without asking, and then
// the header fields are left as they are.
void MessageEditor::mnuNewMessage_Click() {
    Foundation& f = m_m.F;
    ChangeViewEditor();
    m_host.HotListAdd(2013, 0);
    if (BodyText(c).isEmpty() || f.Os.Boxes == nullptr) return;
    MessageBoxRequest ask;
    ask.text = MlText(f, 2871, "Clear Editor?");
    ask.title = MlText(f, 2872, "Confirm!");
    ask.buttons = MsgButtons::YesNo;
    ask.icon = MsgIcon::Question;
    // No by default, as the exit question: Return alone must not throw the draft away.
    ask.defaultButton = 1;
    // Any answer but Yes, including a closed box, keeps the draft.
    if (f.Os.Boxes->Show(ask, m_host.Owner()) != MsgAnswer::Yes) return;
    SetBodyText(c, QString());
    // Lists 0 to 2 are the To, Cc and Bcc fields of the Field enum.
    for (int list = 0; list < 3; ++list) SetAddressFieldText(list, QString());
    if (c.SubjectFieldText) c.SubjectFieldText->clear();
}

void MessageEditor::ClipboardFailed(const QString& title) {
    QueueMessageBox(m_m.F,
                    MlText(m_m.F, 2690, "Error occurred getting Clipboard. Another program may be accessing it."),
                    title, 0);
}

void MessageEditor::mnuCut_Click() {
    IClipboard* clipboard = m_m.F.Os.Clipboard;
    // The selection is removed only after the clipboard has accepted it, so a failed cut loses no
    // text.
    if (clipboard == nullptr || !clipboard->SetText(SelectedBodyText(c))) return ClipboardFailed(MlText(m_m.F, 2544, "Error"));
    if (c.Editor) {
        QTextCursor cursor = c.Editor->textCursor();
        cursor.removeSelectedText();
        c.Editor->setTextCursor(cursor);
    }
    m_host.HotListAdd(986, 0);
}

void MessageEditor::mnuCopy_Click() {
    IClipboard* clipboard = m_m.F.Os.Clipboard;
    if (clipboard == nullptr || !clipboard->SetText(SelectedBodyText(c))) return ClipboardFailed(MlText(m_m.F, 2544, "Error"));
    m_host.HotListAdd(987, 0);
}

void MessageEditor::mnuPaste_Click() {
    IClipboard* clipboard = m_m.F.Os.Clipboard;
    QString text;
    // The body is changed only when the clipboard gave its text.
    if (clipboard == nullptr || !clipboard->Text(text)) return ClipboardFailed("Error");
    tidepost::InsertToEditor(c, text);
    m_host.HotListAdd(988, 0);
}

void MessageEditor::InsertSpeedCourseText() {
    Foundation& f = m_m.F;
    // With no valid fix, a "not available" line is inserted instead, so the command always adds
    // exactly one line.
    const PositionRecord p = f.gSession.GetPos();
    if (p.Valid)
        tidepost::InsertToEditor(c, MlText(f, 2898, "Speed: ") + QString::number(p.Speed) + MlText(f, 2899, " knots, Course: ") +
                              QString::number(p.Course) + MlText(f, 2900, " deg.") + kCrLf);
    else
        tidepost::InsertToEditor(c, MlText(f, 2901, "Speed: not available") + kCrLf);
}

// With the default texts, degrees 12, minutes 34, hundredths 5 north and 45, 6, 70 west give
// "Position: 12,34.05N , 45,6.70W" followed by CR LF.
void MessageEditor::InsertPositionText() {
    Foundation& f = m_m.F;
    const PositionRecord p = f.gSession.GetPos();
    if (!p.Valid) {
        tidepost::InsertToEditor(c, MlText(f, 2897, "Position: not available") + kCrLf);
        return;
    }
    const QString lat = QString::number(p.LatDeg) + "," + QString::number(p.LatMin) + "." + Hundredths(p.LatHund) +
                        (p.South ? MlText(f, 2893, "S") : MlText(f, 2892, "N"));
    const QString lon = QString::number(p.LonDeg) + "," + QString::number(p.LonMin) + "." + Hundredths(p.LonHund) +
                        (p.West ? MlText(f, 2895, "W") : MlText(f, 2894, "E"));
    tidepost::InsertToEditor(c, MlText(f, 2896, "Position: ") + lat + " , " + lon + kCrLf);
}

void MessageEditor::mnuInsertSpeedCourse_Click() {
    InsertSpeedCourseText();
    m_host.HotListAdd(1991, 1989);
}

void MessageEditor::mnuInsertVesselName_Click() {
    Foundation& f = m_m.F;
    const QString name = ReadSetting(f, kVesselName);
    // An empty vessel name inserts nothing, but the command is still reported to the host.
    if (!name.isEmpty()) tidepost::InsertToEditor(c, MlText(f, 2873, "Vessel name: ") + name + kCrLf);
    m_host.HotListAdd(1996, 1989);
}

void MessageEditor::mnuInsertVesselData_Click() {
    Foundation& f = m_m.F;
    // Each row's label is looked up by its text id, and a setting that is empty is left out, so
    // only the filled rows appear, in this order.
    static const struct {
        const SettingKey& key;
        int id;
        const char* label;
    } rows[] = {
        {kVesselName, 2873, "Vessel name: "}, {kVesselType, 2874, "Vessel type: "},
        {kVesselFlag, 2875, "Flag: "},        {kVesselDestination, 2876, "Destination: "},
        {kVesselCargo, 2877, "Cargo: "},      {kVesselComment, 2878, "Comment: "},
    };
    QString text;
    for (const auto& row : rows) {
        const QString value = ReadSetting(f, row.key);
        if (!value.isEmpty()) text += MlText(f, row.id, row.label) + value + kCrLf;
    }
    // When no vessel setting is filled, the body is left untouched.
    if (!text.isEmpty()) tidepost::InsertToEditor(c, text);
    m_host.HotListAdd(1997, 1989);
}

void MessageEditor::ChooseCodePage(bool to866) {
    Foundation& f = m_m.F;
    // Qt has already flipped the item's check mark on the click: the stored choice says what was
    // in force.
    const bool was866 = GetIniValue(f, "[CodePage]") == QLatin1String("866");
    // Both marks are set explicitly, so the two items always behave as a pair, whatever Qt
    // toggled.
    if (c.mnuDos866Cyrillic) c.mnuDos866Cyrillic->setChecked(to866);
    if (c.mnuWindows1251Cyrillic) c.mnuWindows1251Cyrillic->setChecked(!to866);
    // Clicking the choice already in force only puts the marks back; the body is not converted
    // again.
    if (was866 == to866) return;
    const QString body = BodyText(c);
    // For example, with "1251" stored, choosing 866 runs the body through Cp866ToCp1251 and then
    // stores "866".
    SetBodyText(c, to866 ? Cp866ToCp1251(body) : Cp1251ToCp866(body));
    SetIniValue(f, "[CodePage]", to866 ? "866" : "1251", true);
}

void MessageEditor::mnuDos866Cyrillic_Click() { ChooseCodePage(true); }
void MessageEditor::mnuWindows1251Cyrillic_Click() { ChooseCodePage(false); }

void MessageEditor::mnuSaveMsg_Click() {
    // The editor is made current, so what is saved or printed is the body the operator sees.
    ChangeToEditor();
    SaveToFile(m_m.L, m_host.Owner(), m_host.Owner(), BodyText(c), "Editor.txt",
               MlText(m_m.F, 4124, "Save Editor to file"), m_m.F.gSavedFilesDir);
    m_host.HotListAdd(1980, 0);
}

void MessageEditor::mnuPrintEditor_Click() {
    ChangeToEditor();
    PrintText(m_m.L, m_host.Owner(), BodyText(c), 0);
    m_host.HotListAdd(1983, 0);
}

void MessageEditor::mnuDontSendMsg_Click() {
    // A checkable item has flipped its mark itself; an item that is not checkable gets it here.
    if (c.mnuDontSendMsg && !c.mnuDontSendMsg->isCheckable()) {
        c.mnuDontSendMsg->setCheckable(true);
        c.mnuDontSendMsg->setChecked(true);
    }
}

// --- text size ---

void MessageEditor::ApplyTextSize() {
    // Only the point size changes; the editor's family and other font attributes stay as they are.
    if (c.Editor) {
        QFont font = c.Editor->font();
        font.setPointSize(cFont.Size());
        c.Editor->setFont(font);
    }
}

void MessageEditor::ApplyStoredTextSize() {
    Foundation& f = m_m.F;
    // The stored text's leading number is used, "11" when nothing is stored, and it is clamped to
    // -1 through 1000 before cFont takes it, so the narrowing to int cannot overflow.
    const qint64 stored = LeadingNumber(GetAppSetting(f, f.gProductName, "Settings", "MsgFontSize", "11"));
    int size = static_cast<int>(std::clamp<qint64>(stored, -1, 1000));
    cFont.Size(size);
    ApplyTextSize();
}

void MessageEditor::mnuMsgTextSizeInc_Click() {
    // The viewer follows the editor's size, so both show the same text size after each step.
    cFont.Increase();
    ApplyTextSize();
    m_host.ApplyViewerTextSize(cFont.Size());
    // At the largest size the increase item is greyed out; otherwise, once above the smallest
    // size, the decrease item is made available again.
    if (cFont.Size() == cFont.MaxSize()) {
        if (c.mnuMsgTextSizeInc) c.mnuMsgTextSizeInc->setEnabled(false);
    } else if (cFont.MinSize() < cFont.Size() && c.mnuMsgTextSizeDec) {
        c.mnuMsgTextSizeDec->setEnabled(true);
    }
    // Both size handlers store under one key and one reporting name, so a failing save is told
    // once for the two of them.
    SaveAppSettingOrTellOnce(m_m.F, "MessageEditor.mnuMsgTextSize_Click", m_m.F.gProductName, "Settings",
                             "MsgFontSize", QString::number(cFont.Size()));
}

void MessageEditor::mnuMsgTextSizeDec_Click() {
    cFont.Decrease();
    ApplyTextSize();
    m_host.ApplyViewerTextSize(cFont.Size());
    // This mirrors the increase handler: at the smallest size the decrease item is greyed out, and
    // below the largest the increase item is enabled again.
    if (cFont.Size() == cFont.MinSize()) {
        if (c.mnuMsgTextSizeDec) c.mnuMsgTextSizeDec->setEnabled(false);
    } else if (cFont.Size() < cFont.MaxSize() && c.mnuMsgTextSizeInc) {
        c.mnuMsgTextSizeInc->setEnabled(true);
    }
    SaveAppSettingOrTellOnce(m_m.F, "MessageEditor.mnuMsgTextSize_Click", m_m.F.gProductName, "Settings",
                             "MsgFontSize", QString::number(cFont.Size()));
}

}  // namespace tidepost
