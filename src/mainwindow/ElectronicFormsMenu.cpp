#include "mainwindow/ElectronicFormsMenu.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

#include "editor/MessageEditor.h"
#include "foundation/DataFiles.h"
#include "foundation/Foundation.h"
#include "foundation/IniFile.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/SettingKeys.h"
#include "foundation/ui/ShownControls.h"
#include "foundation/MlText.h"
#include "foundation/UsefullRoutines.h"
#include "mainwindow/FormView.h"
#include "mainwindow/HotListHooks.h"
#include "mainwindow/IWindowViews.h"
#include "mainwindow/MainFormControls.h"
#include "mainwindow/cMainForm.h"
#include "platform/IWebBrowser.h"
#include "remote/ui/FormsMenuScan.h"
#include "remote/FormsServer.h"

namespace tidepost {

namespace {
QString FormsFolderOf(Foundation& f) {
    return AddBackslash(f.gConfiguration.DataPath).replace(u'\\', u'/') + ReadSetting(f, kElectronicFormsDir);
}
}  // namespace

ElectronicFormsMenu::ElectronicFormsMenu(Foundation& f, QWidget& window, QMenu& menu, const MainFormControls& controls,
                                         IWindowViews& views, MessageEditor* editor, const HotListHooks& hotList)
    : QObject(&window), m_f(f), m_menu(menu), m_controls(controls), m_views(views), m_editor(editor),
      m_hotList(hotList) {
    cMainForm items(m_menu);
    for (int i = 0; i < cMainForm::kFormItems; ++i)
        if (QAction* item = items.mnuForm(i)) connect(item, &QAction::triggered, this, [this, i] { mnuForm_Click(i); });
    if (FormView* view = View())
        view->OpenInBrowser = [this] {
            if (!m_shownFormFile.isEmpty()) OpenFormInBrowser(m_shownFormFile);
        };
}

FormView* ElectronicFormsMenu::View() const { return qobject_cast<FormView*>(m_controls.oWebBrowser); }

void ElectronicFormsMenu::SetUp() {
    const QString folder = m_f.gConfiguration.DataPath + "/" + ReadSetting(m_f, kElectronicFormsDir);
    FolderExists = CheckDirExists(m_f, folder);
    m_menu.menuAction()->setEnabled(FolderExists);
    m_menu.menuAction()->setVisible(FolderExists);
    if (Update() > 0 && Server) Server->StartFormsServer();
}

qint16 ElectronicFormsMenu::Update() {
    Foundation& f = m_f;
    const QString folder = FormsFolderOf(f);
    QAction* menu = m_menu.menuAction();
    if (!QFileInfo(folder).isDir()) {
        menu->setEnabled(true);
        menu->setVisible(false);
        return 0;
    }
    cMainForm items(m_menu);
    bool more = false;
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
    if (more) {
        QueueMessageBox(f,
                        QStringLiteral("Not all electronic forms could be shown in the menu. Only 64 forms can be shown. "
                                       "Please delete unused forms from '") +
                            folder + u'\'',
                        QStringLiteral("Error '340'"), 3);
        return static_cast<qint16>(n);
    }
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
    menu->setEnabled(n > 0);
    menu->setVisible(n > 0);
    return static_cast<qint16>(n);
}

void ElectronicFormsMenu::PrepareBrowserView() {
    m_views.SetMessageLogShown(5);
    m_f.gSession.SetMessagePriority(0);
    if (m_editor) {
        // The distress editor's recipient gives way to the texts it had replaced.
        m_editor->RestoreSavedHeaderTexts();
        m_editor->EnableEditorGUI(false);
    }
    m_views.MainFormSetUp();
    SetControlShown(m_controls.oWebBrowser, true);
}

void ElectronicFormsMenu::mnuForm_Click(int Index) {
    Foundation& f = m_f;
    cMainForm items(m_menu);
    const QAction* item = items.mnuForm(Index);
    if (!item) return;
    SetIniValue(f, "[LastForm]", QString::number(Index), false);
    PrepareBrowserView();
    if (Server && !Server->IsListening()) Server->StartFormsServer();
    if (m_hotList.Add) m_hotList.Add(Index, 0);

    m_shownFormFile = item->data().toString();
    const QString address = Server && Server->IsListening() ? Server->FormAddress(m_shownFormFile) : QString();
    if (FormView* view = View()) {
        view->SetForm(item->text(), address);
        OpenFormInBrowser(m_shownFormFile);
        view->OpenButton()->setFocus();
    }
}

void ElectronicFormsMenu::OpenFormInBrowser(const QString& fileName) {
    FormView* view = View();
    const bool canOpen = Server && Server->IsListening() && !Server->RedirectFile().isEmpty() && m_f.Os.Browser != nullptr;
    // Until the desktop says otherwise, the browser is taken to start.
    if (view) view->SetBrowserStarted(canOpen);
    if (!canOpen) return;
    m_f.Os.Browser->OpenUrl(Server->BrowserAddress(fileName), [self = QPointer<ElectronicFormsMenu>(this), fileName] {
        if (self) self->BrowserNotStarted(fileName);
    });
}

void ElectronicFormsMenu::BrowserNotStarted(const QString& fileName) {
    if (FormView* view = View(); view && fileName == m_shownFormFile) view->SetBrowserStarted(false);
    if (!Server) return;
    // The operator may be looking elsewhere than at the view: the box says it and gives the address.
    QueueMessageBox(m_f,
                    MlText(m_f, 3604,
                           "No web browser could be started for the electronic form. Open this address in a web "
                           "browser:") +
                        "\r\n" + Server->FormAddress(fileName),
                    "Tidepost Info", 0);
}

}  // namespace tidepost
