#include <QAction>
#include <QKeyEvent>
#include <QTimer>

#include "editor/EditorWiring.h"
#include "foundation/Foundation.h"
#include "foundation/IniFile.h"
#include "foundation/UsefullRoutines.h"
#include "mainwindow/ElectronicFormsMenu.h"
#include "mainwindow/HarbourPulse.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/cMainForm.h"

namespace tidepost {

void MainForm::FormsButton_Click() {
    const QString stored = GetIniValue(m_foundation, "[LastForm]");
    const qint64 position = stored.isEmpty() ? 0 : LeadingNumber(stored);
    // A position the Forms menu cannot hold opens nothing.
    if (position < 0 || position >= cMainForm::kFormItems || !m_hotList->FormsLookup()) return;
    const QAction* item = m_hotList->FormsLookup()->mnuForm(static_cast<int>(position));
    if (item && item->isVisible()) m_forms->mnuForm_Click(static_cast<int>(position));
}

namespace {
// The key codes the key map takes; 0 for keys it does not handle. Of the letters it takes only
// the editor's shortcuts (Ctrl+A, Alt+B, Alt+C, Alt+T) and Ctrl+K; the others are typed.
int KeyCodeOf(int key) {
    if (key >= Qt::Key_F1 && key <= Qt::Key_F8) return 112 + (key - Qt::Key_F1);
    if (key == Qt::Key_F11) return 122;
    if (key == Qt::Key_F12) return 123;
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key == Qt::Key_A || key == Qt::Key_B || key == Qt::Key_C || key == Qt::Key_K || key == Qt::Key_T ? key : 0;
    return EditorKeyCode(key);
}
}  // namespace

bool MainForm::eventFilter(QObject* watched, QEvent* event) {
    // A key the control leaves passes on to its parents as the same event: the map sees it once.
    if (event->type() == QEvent::KeyRelease) m_keySeen = nullptr;
    if (event->type() != QEvent::KeyPress || m_ended || event == m_keySeen)
        return QMainWindow::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() != this) return QMainWindow::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    int code = KeyCodeOf(key->key());
    if (code == 0) return QMainWindow::eventFilter(watched, event);
    const int shift = EditorShiftMask(key->modifiers());
    m_keySeen = event;
    Form_KeyDown(code, shift);
    if (code != 0) return QMainWindow::eventFilter(watched, event);
    // Taken: it goes no further. Its release may have come during a box the key opened, so the
    // mark goes now; the next press may well reuse this event's address.
    m_keySeen = nullptr;
    return true;
}

void MainForm::Form_KeyDown(int& KeyCode, int Shift) {
    WorkArea().HandleEditorShortcutKeys(KeyCode, Shift);
    // One send per key press: the key goes no further. Only the editor view offers the Send
    // button; in another view the key is the focused control's.
    if (KeyCode == 13 && (Shift & 7) == 2 && MessageLogShown == 0 && WorkArea().SendButton_Click()) KeyCode = 0;
    WorkArea().HandleFunctionKey(KeyCode, Shift & 7);
    if (KeyCode == 122 && GetIniValue(m_foundation, "[InHarbourButton]") == QLatin1String("1")) m_harbour->Press();
    if (KeyCode == 123 && !m_ended) m_hotList->Timer()->start();
}

bool MainForm::ResetHotList() { return m_hotList->Reset(); }

int MainForm::GetMnuFomsIndex(const QString& fileName) const {
    const cMainForm* lookup = m_hotList->FormsLookup();
    return lookup ? lookup->GetMnuFomsIndex(fileName) : -1;
}

QString MainForm::GetMnuFomsFileName(int index) const {
    const cMainForm* lookup = m_hotList->FormsLookup();
    return lookup ? lookup->GetMnuFomsFileName(index) : QString();
}

QString MainForm::GetMnuFomsName(int index) const {
    const cMainForm* lookup = m_hotList->FormsLookup();
    return lookup ? lookup->GetMnuFomsName(index) : QString();
}

}  // namespace tidepost
