/*
 * Finds the message editor's fields, buttons and menu actions by object name under one root, and
 * moves body text between the plain-text widget and CRLF strings. FindIn gathers the pointers
 * once; the free functions then read or write through them, returning an empty string or doing
 * nothing when no editor widget was found. Text going into the widget is normalized and its CRLF
 * pairs become LF, the line end the widget holds; text coming out goes through ToCrLf.
 */
#include "editor/EditorControls.h"

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "foundation/MenuItemNames.h"
#include "foundation/UsefullRoutines.h"

namespace tidepost {

namespace {

// The root itself counts when it bears the name and is a T; otherwise the first descendant of that
// name and type that findChild finds, or null when there is none.
template <typename T>
T* Find(QObject* root, const char* name) {
    if (root == nullptr) return nullptr;
    if (root->objectName() == QLatin1String(name)) {
        if (auto* self = qobject_cast<T*>(root)) return self;
    }
    return root->findChild<T*>(QLatin1String(name));
}

// The widget holds LF line ends (and paragraph separators for a line break typed in it).
QString ToCrLf(QString text) {
    // Both separators become LF before normalizing, so they end up as ordinary line ends like any
    // typed LF.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n')).replace(QChar::LineSeparator, QLatin1Char('\n'));
    return NormalizeCrLf(text);
}

}  // namespace

// A control that is not found stays null; every function below checks the editor before using it.
EditorControls EditorControls::FindIn(QObject* root) {
    EditorControls c;
    c.ToFieldText = Find<QLineEdit>(root, "ToFieldText");
    c.CCFieldText = Find<QLineEdit>(root, "CCFieldText");
    c.BccFieldText = Find<QLineEdit>(root, "BccFieldText");
    c.SubjectFieldText = Find<QLineEdit>(root, "SubjectFieldText");
    c.Editor = Find<QPlainTextEdit>(root, "Editor");
    c.ToButton = Find<QAbstractButton>(root, "ToButton");
    c.CCButton = Find<QAbstractButton>(root, "CCButton");
    c.BccButton = Find<QAbstractButton>(root, "BccButton");
    c.AddrbookButton = Find<QAbstractButton>(root, "AddrbookButton");
    c.EditorButton = Find<QAbstractButton>(root, "EditorButton");
    c.SubjectLabel = Find<QWidget>(root, "SubjectLabel");
    c.mnuNewMsg = Find<QAction>(root, MenuItems::mnuNewMsg);
    c.mnuNewMessage = Find<QAction>(root, MenuItems::mnuNewMessage);
    c.mnuMergeMsg = Find<QAction>(root, MenuItems::mnuMergeMsg);
    c.mnuOpenMsg = Find<QAction>(root, MenuItems::mnuOpenMsg);
    c.InsertPosition = Find<QAction>(root, MenuItems::InsertPosition);
    c.InsertSignature = Find<QAction>(root, MenuItems::InsertSignature);
    c.insertmobilenumber = Find<QAction>(root, MenuItems::insertmobilenumber);
    c.Insertutcdatetime = Find<QAction>(root, MenuItems::Insertutcdatetime);
    c.InsertLocalDateTime = Find<QAction>(root, MenuItems::InsertLocalDateTime);
    c.mnuSaveMsg = Find<QAction>(root, MenuItems::mnuSaveMsg);
    c.mnuPrintEditor = Find<QAction>(root, MenuItems::mnuPrintEditor);
    c.mnuCut = Find<QAction>(root, MenuItems::mnuCut);
    c.mnuCopy = Find<QAction>(root, MenuItems::mnuCopy);
    c.mnuPaste = Find<QAction>(root, MenuItems::mnuPaste);
    c.mnuInsertSpeedCourse = Find<QAction>(root, MenuItems::mnuInsertSpeedCourse);
    c.mnuInsertVesselName = Find<QAction>(root, MenuItems::mnuInsertVesselName);
    c.mnuInsertVesselData = Find<QAction>(root, MenuItems::mnuInsertVesselData);
    c.mnuDos866Cyrillic = Find<QAction>(root, MenuItems::mnuDos866Cyrillic);
    c.mnuWindows1251Cyrillic = Find<QAction>(root, MenuItems::mnuWindows1251Cyrillic);
    c.mnuDontSendMsg = Find<QAction>(root, MenuItems::mnuDontSendMsg);
    c.mnuContacts = Find<QAction>(root, MenuItems::mnuContacts);
    c.mnuMsgTextSizeInc = Find<QAction>(root, MenuItems::mnuMsgTextSizeInc);
    c.mnuMsgTextSizeDec = Find<QAction>(root, MenuItems::mnuMsgTextSizeDec);
    return c;
}

QString BodyText(const EditorControls& c) { return c.Editor ? ToCrLf(c.Editor->toPlainText()) : QString(); }

void SetBodyText(EditorControls& c, const QString& text) {
    // Normalized first, then each CRLF pair becomes a single LF, the line end the widget keeps.
    if (c.Editor) c.Editor->setPlainText(NormalizeCrLf(text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
}

QString SelectedBodyText(const EditorControls& c) {
    // selectedText marks line breaks with paragraph separators, which ToCrLf turns back into line
    // ends.
    return c.Editor ? ToCrLf(c.Editor->textCursor().selectedText()) : QString();
}

void InsertToEditor(EditorControls& c, const QString& text) {
    if (!c.Editor) return;
    QTextCursor cursor = c.Editor->textCursor();
    // insertText replaces any selection; handing the cursor back moves the visible caret past the
    // inserted text.
    cursor.insertText(NormalizeCrLf(text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    c.Editor->setTextCursor(cursor);
}

// The length the text has in the form BodyText returns, so each line end counts as its CRLF pair.
int CrLfLength(const QString& plainText) { return static_cast<int>(ToCrLf(plainText).size()); }

}  // namespace tidepost
