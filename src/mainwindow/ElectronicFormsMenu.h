#pragma once
#include <QObject>
#include <QString>
#include <functional>

#include "remote/FormsFolderCopy.h"

class QMenu;
class QWidget;

namespace tidepost {

struct Foundation;
class FormsServer;
class FormView;
struct HotListHooks;
class IWindowViews;
class MessageEditor;
struct MainFormControls;

// The Forms menu and the electronic-form view of the main window: the forms of the forms folder
// listed as items, a chosen form shown in the view, served by the local forms server and opened
// in the browser. The items come from the forms as last read (FormsFolderCopy), never from the
// disk: a folder that does not answer holds its read on the data disk's writer, and the menu shows
// what it had meanwhile (nothing before the first read).
class ElectronicFormsMenu : public QObject {
public:
    // The form view is the window's control "oWebBrowser"; `views` switches the work area to it,
    // past the message editor (null without the message area); a chosen form counts in `hotList`.
    ElectronicFormsMenu(Foundation& f, QWidget& window, QMenu& menu, const MainFormControls& controls,
                        IWindowViews& views, MessageEditor* editor, const HotListHooks& hotList);

    ~ElectronicFormsMenu() override;

    // The local forms server the forms open from; set by the application (none: no server). From
    // SetUp on it answers the forms folder's pages from the menu's copy.
    FormsServer* Server = nullptr;
    // The electronic-forms folder exists, as its last read found; the Forms menu is offered only
    // then.
    bool FolderExists = false;
    // Told once after SetUp, when the menu first lists the forms (the hot list finds its form
    // entries in it).
    std::function<void()> Listed;
    // Start-up: the forms folder is read; once the read comes, the menu is offered while the folder
    // exists, its forms listed, and the server started when there are forms and a server.
    void SetUp();
    // The menu update: lists the forms as last read in the Forms menu, and has the folder read
    // again where it may have changed since (another folder setting, a change its watch saw); the
    // number listed.
    qint16 Update();
    // The program wrote into the forms folder: it is read again, and listed when the read comes.
    void FolderWritten();
    // The forms as last read.
    const FormsFolderCopy& Forms() const { return m_copy; }
    // Shows the form of item Index: the form view, the server, the browser.
    void mnuForm_Click(int Index);
    // Switches the work area to the electronic-form view.
    void PrepareBrowserView();
    FormView* View() const;

private:
    // The forms folder as the settings name it now.
    QString Folder() const;
    // A read of the folder came: the menu lists it (and, the first time, the start-up goes on).
    void FormsCame();
    // Lists the forms of `read` in the menu; the number listed.
    qint16 List(const FormsFolderRead& read);
    // Opens the form in the browser without waiting for it; the form view says when none started.
    void OpenFormInBrowser(const QString& fileName);
    // The desktop could start no browser for the form: the view (while it shows that form) and a
    // queued box say so, the box with the address to open by hand.
    void BrowserNotStarted(const QString& fileName);

    Foundation& m_f;
    QMenu& m_menu;
    const MainFormControls& m_controls;
    IWindowViews& m_views;
    MessageEditor* m_editor;
    const HotListHooks& m_hotList;
    QString m_shownFormFile;
    FormsFolderCopy m_copy;
    // SetUp waits for the first read.
    bool m_setUpWaits = false;
    // The forms the menu lists now.
    qint16 m_listed = 0;
};

}  // namespace tidepost
