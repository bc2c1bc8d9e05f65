/*
 * Handles the Insert menu and the opening or merging of text files into the editor body. Each
 * insert builds a line from the session, the ini file or the clock and passes it to the shared
 * InsertToEditor, then reports the item to the host under the Insert menu's id. Opening a file
 * takes two asynchronous steps: the foundation's dialog start is awaited before the open dialog is
 * shown, and the chosen file is then read in the background. The body is replaced or merged, and
 * the working directory is updated, only in the read's callback.
 */
#include <QAction>
#include <QDateTime>
#include <QPlainTextEdit>

#include "editor/IEditorHost.h"
#include "editor/MessageEditor.h"
#include "foundation/Definitions.h"
#include "foundation/ErrorHandling.h"
#include "foundation/FileDialogStart.h"
#include "foundation/FileReadSoon.h"
#include "foundation/Foundation.h"
#include "foundation/IniFile.h"
#include "foundation/LanguageLocale.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/MlText.h"
#include "foundation/UsefullCodePages.h"
#include "link/CommandQueue.h"
#include "link/ILinkWindow.h"
#include "link/Link.h"
#include "messages/Messages.h"
#include "platform/IClock.h"
#include "platform/IMessageBoxes.h"

namespace tidepost {

namespace {

// The Insert menu's id, passed as the second argument of HotListAdd.
constexpr int kInsertMenu = 1989;

}  // namespace

void MessageEditor::InsertToEditor(const QString& strText) { tidepost::InsertToEditor(c, strText); }

void MessageEditor::InsertPosition_Click() {
    // Without a transceiver connection, nothing is inserted and the command is not reported.
    if (!m_m.F.gSession.MesConnected()) return;
    InsertPositionText();
    m_host.HotListAdd(1990, kInsertMenu);
}

void MessageEditor::InsertSignature_Click() {
    // The signature text is inserted as stored, with no line end added.
    InsertToEditor(GetIniValue(m_m.F, QStringLiteral("[Signature]")));
    m_host.HotListAdd(1992, kInsertMenu);
}

void MessageEditor::insertmobilenumber_Click() {
    InsertToEditor(MlText(m_m.F, 2711, "Mobile No.: ") + QString::number(m_m.F.gSession.MobileNumber()) + kCrLf);
    m_host.HotListAdd(1993, kInsertMenu);
}

// Only the wait form and the queued command are started here; the time text arrives later with the
// transceiver's reply. The item is reported even when there is no connection.
void MessageEditor::Insertutcdatetime_Click() {
    if (m_m.F.gSession.MesConnected()) {
        if (m_m.L.Windows.Window) m_m.L.Windows.Window->ShowWaitForm();
        QueueCommand(m_m.L, QStringLiteral("ti u"), true, true);
    }
    m_host.HotListAdd(1994, kInsertMenu);
}

void MessageEditor::InsertLocalDateTime_Click() {
    // The platform clock is used when present, otherwise the system's local time. Day, year, hour
    // and minute are passed as zero-padded strings and the month as a number.
    const QDateTime now = m_m.F.Os.Clock ? m_m.F.Os.Clock->Now() : QDateTime::currentDateTime();
    const QString when = DateTimeInWords(m_m.F, now.toString(QStringLiteral("dd")), now.date().month(),
                                         now.toString(QStringLiteral("yyyy")), now.toString(QStringLiteral("hh")),
                                         now.toString(QStringLiteral("mm")));
    InsertToEditor(MlText(m_m.F, 2712, "Local Time: ") + when + kCrLf);
    m_host.HotListAdd(1995, kInsertMenu);
}

void MessageEditor::mnuOpenMsg_Click() {
    OpenTextFileIntoEditor(false, QString());
    m_host.HotListAdd(1979, 0);
}

void MessageEditor::mnuMergeMsg_Click() { OpenTextFileIntoEditor(true, QString()); }

QString MessageEditor::EncodeText(const QString& strText) const {
    const bool dos866 = c.mnuDos866Cyrillic && c.mnuDos866Cyrillic->isChecked();
    // Conversion applies only when the interface language id is 1049 and the 866 item is checked;
    // every other text is returned unchanged.
    if (m_m.F.Strings.CurrentLanguageId == 1049 && dos866) return Cp866ToCp1251(strText);
    return strText;
}

void MessageEditor::OpenTextFileIntoEditor(bool merge, const QString& initialName) {
    Foundation& f = m_m.F;
    // The editor view is shown before the dialog, so the file lands in the body that is visible.
    ChangeToEditor();
    OpenFileRequest request;
    request.title = MlText(f, 4122, "Open text file");
    request.filters = {AllFilesFilter(f)};
    request.fileName = initialName;
    request.defaultSuffix = QStringLiteral("txt");
    // The dialog opens once its folder was found answering, off the window thread.
    if (!c.Editor) return;
    // The editor is the context object of the dialog request, and the request is copied into the
    // mutable lambda so that the folder and note found can be filled in when it runs.
    f.DialogStarts.Ask(f.gWorkingDir, c.Editor.data(), [this, &f, request, merge](const DialogStart& start) mutable {
        request.folder = start.Folder;
        request.note = start.Note;
        const QString chosen = f.Os.Boxes ? f.Os.Boxes->GetOpenFileName(request, m_host.Owner()) : QString();
        // Surrounding white space is trimmed from the chosen name; an empty name means the dialog
        // was cancelled, and nothing is read.
        if (!chosen.isEmpty()) ReadTextFileIntoEditor(chosen.trimmed(), merge);
    });
}

void MessageEditor::ReadTextFileIntoEditor(const QString& path, bool merge) {
    Foundation& f = m_m.F;

    // Read by the foundation's writer, so that a file of a folder that does not answer (the data
    // folder's drafts on a sleeping disk) never holds the window. The whole file is read before the
    // body changes, so a file that cannot be read leaves the draft as it was.
    if (!c.Editor) return;
    ReadFileSoon(f, path, c.Editor.data(), [this, &f, path, merge](const FileRead& read) {
        // A file that does not exist is turned into a file-not-found error, so it is reported
        // through the same box as a read failure.
        const FileError error = read.Exists ? read.Error : FileError{kErrFileNotFound, QStringLiteral("File not found")};
        if (error) {
            // Told through the queue: the read's outcome comes whenever the disk answers.
            QueueMessageBox(f,
                            WithFileErrorText(f,
                                              ComposeErrorText("MainForm.OpenTextFileIntoEditor", error.number,
                                                               error.description),
                                              error.number, path),
                            MlErrorTitle(f, error.number));
            return;
        }
        const QString text = EncodeText(f.Os.Codec.Decode(read.Bytes));
        // Replacing clears the body first, so the insert at the caret then fills an empty body;
        // merging inserts at the current caret.
        if (!merge) SetBodyText(c, QString());
        InsertToEditor(text);

        // Either separator counts, so "C:\mail\a.txt" and "/mail/a.txt" give "C:\mail\" and
        // "/mail/" as the new working directory, which is then stored in the ini file.
        const qsizetype slash = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
        f.gWorkingDir = path.left(slash + 1);
        SetIniValue(f, QStringLiteral("[working dir]"), f.gWorkingDir, true);
    });
}

}  // namespace tidepost
