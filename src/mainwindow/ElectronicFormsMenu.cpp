/*
 * Fills the Electronic Forms menu from a shared copy of the forms folder, and opens a chosen form
 * in the view and in the desktop browser. SetUp hides the menu and requests a read. FormsCame,
 * called by the copy when a read arrives, decides the menu's visibility and starts the forms
 * server the first time; after that it only relists. List writes each form's caption and file name
 * into the fixed item slots. A click prepares the browser view, starts the server if needed, and
 * asks the browser to open the form, reporting back when none starts.
 */
#include "mainwindow/ElectronicFormsMenu.h"

#include <QAction>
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
#include "mainwindow/HotListHooks.h"
#include "mainwindow/IWindowViews.h"
#include "mainwindow/MainFormControls.h"
#include "mainwindow/cMainForm.h"
#include "platform/IWebBrowser.h"
#include "remote/ui/FormsMenuCaption.h"
#include "remote/FormsServer.h"

namespace tidepost {

namespace {
QString FormsFolderOf(Foundation& f) {
    // Backslashes in the data path, including any AddBackslash adds, become forward slashes before
    // the forms directory setting is appended.
    return AddBackslash(f.gConfiguration.DataPath).replace(u'\\', u'/') + ReadSetting(f, kElectronicFormsDir);
}
}  // namespace

ElectronicFormsMenu::ElectronicFormsMenu(Foundation& f, QWidget& window, QMenu& menu, const MainFormControls& controls,
                                         IWindowViews& views, MessageEditor* editor, const HotListHooks& hotList)
    : QObject(&window), m_f(f), m_menu(menu), m_controls(controls), m_views(views), m_editor(editor),
      m_hotList(hotList), m_copy(f, cMainForm::kFormItems) {
    m_copy.Came = [this] { FormsCame(); };
    cMainForm items(m_menu);
    for (int i = 0; i < cMainForm::kFormItems; ++i)
        if (QAction* item = items.mnuForm(i)) connect(item, &QAction::triggered, this, [this, i] { mnuForm_Click(i); });
    if (FormView* view = View())
        view->OpenInBrowser = [this] {
            if (!m_shownFormFile.isEmpty()) OpenFormInBrowser(m_shownFormFile);
        };
}

ElectronicFormsMenu::~ElectronicFormsMenu() {
    // The server is unhooked only if it still points at this object's copy, which is destroyed
    // with this object.
    if (Server && Server->Folder == &m_copy) Server->Folder = nullptr;
}

FormView* ElectronicFormsMenu::View() const { return qobject_cast<FormView*>(m_controls.oWebBrowser); }

QString ElectronicFormsMenu::Folder() const { return FormsFolderOf(m_f); }

void ElectronicFormsMenu::SetUp() {
    // Nothing is known of the folder until its first read comes.
    FolderExists = false;
    m_menu.menuAction()->setEnabled(false);
    m_menu.menuAction()->setVisible(false);
    // This flag makes the next FormsCame the one that sets the menu's visibility and may start the
    // server.
    m_setUpWaits = true;
    // One copy of the folder serves the menu and the pages alike.
    if (Server) Server->Folder = &m_copy;
    m_copy.ReadAgain(Folder());
}

qint16 ElectronicFormsMenu::Update() {
    const QString folder = Folder();
    m_copy.Refresh(folder);
    const FormsFolderRead* read = m_copy.Of(folder);
    // Nothing read of this folder yet: the menu stays as it is until its read comes.
    return read ? List(*read) : m_listed;
}

void ElectronicFormsMenu::FolderWritten() { m_copy.ReadAgain(Folder()); }

void ElectronicFormsMenu::FormsCame() {
    const FormsFolderRead* read = m_copy.Of(Folder());
    if (!read) return;
    FolderExists = read->FolderExists;
    if (!m_setUpWaits) {
        // The folder may have come or gone since the start.
        List(*read);
        return;
    }
    m_setUpWaits = false;
    m_menu.menuAction()->setEnabled(FolderExists);
    m_menu.menuAction()->setVisible(FolderExists);
    // The server starts only when that first read lists at least one form; Listed is told
    // afterwards either way.
    if (List(*read) > 0 && Server) Server->StartFormsServer();
    if (Listed) Listed();
}

qint16 ElectronicFormsMenu::List(const FormsFolderRead& read) {
    Foundation& f = m_f;
    QAction* menu = m_menu.menuAction();
    // A missing folder hides the menu but leaves it enabled, and m_listed drops to 0, so Update
    // then reports no forms.
    if (!read.FolderExists) {
        menu->setEnabled(true);
        menu->setVisible(false);
        m_listed = 0;
        return 0;
    }
    cMainForm items(m_menu);
    const QList<FormsMenuEntry> forms = FormsMenuEntries(read);
    const int n = static_cast<int>(forms.size());
    m_listed = static_cast<qint16>(n);
    for (int i = 0; i < n; ++i) {
        QAction* item = items.mnuForm(i);
        if (!item) continue;
        item->setText(forms[i].Caption);
        item->setData(forms[i].FileName);
        item->setEnabled(true);
        item->setVisible(true);
    }
    // When the folder holds more forms than are shown, the box is queued and List returns.
    // Leftover slots and the menu's enabled state are then left untouched.
    if (read.More) {
        QueueMessageBox(f,
                        QStringLiteral("Not all electronic forms could be shown in the menu. Only 64 forms can be shown. "
                                       "Please delete unused forms from '") +
                            read.Folder + u'\'',
                        QStringLiteral("Error '340'"), 3);
        return static_cast<qint16>(n);
    }
    // Slots left over from a longer earlier list are hidden and emptied, but only while the menu
    // action is visible: with 5 forms before and 3 now, slots 3 and 4 are hidden.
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
    // No forms means the menu is hidden, even when the folder exists.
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
    // Starting the server here covers a first read that found no forms, when FormsCame did not
    // start it.
    if (Server && !Server->IsListening()) Server->StartFormsServer();
    if (m_hotList.Add) m_hotList.Add(Index, 0);

    // The file name List stored as item data picks the form. The address stays empty when the
    // server is not listening.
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
    // Opening needs a listening server with a redirect file and a desktop browser service;
    // otherwise the view is marked not started at once.
    const bool canOpen = Server && Server->IsListening() && !Server->RedirectFile().isEmpty() && m_f.Os.Browser != nullptr;
    // Until the desktop says otherwise, the browser is taken to start.
    if (view) view->SetBrowserStarted(canOpen);
    if (!canOpen) return;
    // The callback holds a QPointer, so a failure reported after this object is gone is dropped.
    m_f.Os.Browser->OpenUrl(Server->BrowserAddress(fileName), [self = QPointer<ElectronicFormsMenu>(this), fileName] {
        if (self) self->BrowserNotStarted(fileName);
    });
}

void ElectronicFormsMenu::BrowserNotStarted(const QString& fileName) {
    // The view is corrected only if the failed form is still the one shown; a late failure for an
    // earlier form leaves the current view alone.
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
