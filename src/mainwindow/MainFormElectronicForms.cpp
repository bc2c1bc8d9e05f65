// The Forms menu and the electronic-form view.
#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

#include "editor/MessageEditor.h"
#include "foundation/Foundation.h"
#include "foundation/IniFile.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/SettingKeys.h"
#include "foundation/ui/ShownControls.h"
#include "foundation/MlText.h"
#include "foundation/UsefullRoutines.h"
#include "mainwindow/FormView.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainFormControls.h"
#include "mainwindow/MainFormEditor.h"
#include "mainwindow/cMainForm.h"
#include "platform/IWebBrowser.h"
#include "remote/ui/FormsMenuScan.h"
#include "remote/FormsServer.h"

namespace tidepost {

namespace {
// Backslashes in the data path become forward slashes before the electronic-forms directory
// setting is appended.
QString FormsFolderOf(Foundation& f) {
    return AddBackslash(f.gConfiguration.DataPath).replace(u'\\', u'/') + ReadSetting(f, kElectronicFormsDir);
}
}  // namespace

// Null when the browser control is absent or is not a FormView; m_controls itself must be set.
FormView* MainForm::FormsView() const { return qobject_cast<FormView*>(m_controls->oWebBrowser); }

void MainForm::ConnectElectronicForms() {
    cMainForm items(*m_menuItems.Forms);
    for (int i = 0; i < cMainForm::kFormItems; ++i)
        if (QAction* item = items.mnuForm(i)) connect(item, &QAction::triggered, this, [this, i] { mnuForm_Click(i); });
    if (FormView* view = FormsView())
        view->OpenInBrowser = [this] {
            if (!m_shownFormFile.isEmpty()) OpenFormInBrowser(m_shownFormFile);
        };
}

qint16 MainForm::UpdateElectronicFormsMenu() {
    Foundation& f = m_foundation;
    const QString folder = FormsFolderOf(f);
    QAction* menu = m_menuItems.Forms->menuAction();
    // With no forms folder, the menu is hidden but left enabled, and the function returns 0.
    if (!QFileInfo(folder).isDir()) {
        menu->setEnabled(true);
        menu->setVisible(false);
        return 0;
    }
    cMainForm items(*m_menuItems.Forms);
    bool more = false;
    // The scan returns up to kFormItems entries and sets more when it flags others.
    const QList<FormsMenuEntry> forms = ScanFormsFolder(f.Os.Codec, folder, cMainForm::kFormItems, more);
    const int n = static_cast<int>(forms.size());
    for (int i = 0; i < n; ++i) {
        QAction* item = items.mnuForm(i);
        if (!item) continue;
        item->setText(forms[i].Caption);
        item->setData(forms[i].FileName);
        item->setEnabled(true);
        item->setVisible(true);
    }
    // On overflow, a message box is queued and the function returns early. The unused items are
    // not cleared, and the menu's enabled and visible state is not changed.
    if (more) {
        QueueMessageBox(f,
                        QStringLiteral("Not all electronic forms could be shown in the menu. Only 64 forms can be shown. "
                                       "Please delete unused forms from '") +
                            folder + u'\'',
                        QStringLiteral("Error '340'"), 3);
        return static_cast<qint16>(n);
    }
    // Leftover items are cleared only while the menu is visible. Example: 5 forms before and 3 now
    // means items 3 and 4 are hidden and their text and data emptied.
    if (menu->isVisible()) {
        for (int i = n; i < cMainForm::kFormItems; ++i) {
            QAction* item = items.mnuForm(i);
            if (!item) continue;
            item->setEnabled(true);
            item->setVisible(false);
            item->setText(QString());
            item->setData(QString());
        }
    }
    // With zero forms, the menu ends up hidden and disabled.
    menu->setEnabled(n > 0);
    menu->setVisible(n > 0);
    return static_cast<qint16>(n);
}

void MainForm::PrepareBrowserView() {
    // View 5 is the one ViewControl maps to oWebBrowser.
    MessageLogShown = 5;
    m_foundation.gSession.SetMessagePriority(0);
    MessageEditor* editor = m_editorGlue ? m_editorGlue->Editor() : nullptr;
    if (editor) {
        // The distress editor's recipient gives way to the texts it had replaced.
        editor->RestoreSavedHeaderTexts();
        editor->EnableEditorGUI(false);
    }
    MainFormSetUp();
    SetControlShown(m_controls->oWebBrowser, true);
}

void MainForm::mnuForm_Click(int Index) {
    Foundation& f = m_foundation;
    cMainForm items(*m_menuItems.Forms);
    const QAction* item = items.mnuForm(Index);
    if (!item) return;
    // The chosen index is stored under [LastForm] before the view changes.
    SetIniValue(f, "[LastForm]", QString::number(Index), false);
    PrepareBrowserView();
    // The forms server is started on first use; if it is still not listening, the address below
    // stays empty.
    if (Forms && !Forms->IsListening()) Forms->StartFormsServer();
    if (HotList.Add) HotList.Add(Index, 0);

    // The file name comes from the item's data, set when the menu was filled.
    m_shownFormFile = item->data().toString();
    const QString address = Forms && Forms->IsListening() ? Forms->FormAddress(m_shownFormFile) : QString();
    if (FormView* view = FormsView()) {
        view->SetForm(item->text(), address);
        OpenFormInBrowser(m_shownFormFile);
        view->OpenButton()->setFocus();
    }
}

void MainForm::OpenFormInBrowser(const QString& fileName) {
    FormView* view = FormsView();
    // Opening needs a listening server, a non-empty redirect file and a browser object; without
    // all three, the view is marked as not started.
    const bool canOpen =
        Forms && Forms->IsListening() && !Forms->RedirectFile().isEmpty() && m_foundation.Os.Browser != nullptr;
    // Until the desktop says otherwise, the browser is taken to start.
    if (view) view->SetBrowserStarted(canOpen);
    if (!canOpen) return;
    // The QPointer guards the failure callback in case the window is gone by the time the callback
    // runs.
    m_foundation.Os.Browser->OpenUrl(Forms->BrowserAddress(fileName), [form = QPointer<MainForm>(this), fileName] {
        if (form) form->BrowserNotStarted(fileName);
    });
}

void MainForm::BrowserNotStarted(const QString& fileName) {
    // The view is updated only if the failed form is still the one shown. The message box is
    // queued whatever form failed, as long as a forms server exists.
    if (FormView* view = FormsView(); view && fileName == m_shownFormFile) view->SetBrowserStarted(false);
    if (!Forms) return;
    // The operator may be looking elsewhere than at the view: the box says it and gives the address.
    QueueMessageBox(m_foundation,
                    MlText(m_foundation, 3604,
                           "No web browser could be started for the electronic form. Open this address in a web "
                           "browser:") +
                        "\r\n" + Forms->FormAddress(fileName),
                    "Tidepost Info", 0);
}

}  // namespace tidepost
