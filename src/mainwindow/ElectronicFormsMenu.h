#pragma once
#include <QObject>
#include <QString>

class QMenu;

namespace tidepost {

struct Foundation;
class FormsServer;
class FormView;
class MainForm;
struct MainFormControls;

// The Forms menu and the electronic-form view of the main window: the forms of the forms folder
// listed as items, a chosen form shown in the view, served by the local forms server and opened
// in the browser.
class ElectronicFormsMenu : public QObject {
public:
    ElectronicFormsMenu(Foundation& f, MainForm& window, QMenu& menu, const MainFormControls& controls);

    // The local forms server the forms open from; set by the application (none: no server).
    FormsServer* Server = nullptr;
    // The electronic-forms folder exists (start-up); the Forms menu is offered only then.
    bool FolderExists = false;
    // Start-up: the menu offered while the folder exists, its forms listed, and the server started
    // when there is one.
    void SetUp();
    // Lists the forms of the forms folder in the Forms menu; the number listed.
    qint16 Update();
    // Shows the form of item Index: the form view, the server, the browser.
    void mnuForm_Click(int Index);
    // Switches the work area to the electronic-form view.
    void PrepareBrowserView();
    FormView* View() const;

private:
    // Opens the form in the browser without waiting for it; the form view says when none started.
    void OpenFormInBrowser(const QString& fileName);
    // The desktop could start no browser for the form: the view (while it shows that form) and a
    // queued box say so, the box with the address to open by hand.
    void BrowserNotStarted(const QString& fileName);

    Foundation& m_f;
    MainForm& m_window;
    QMenu& m_menu;
    const MainFormControls& m_controls;
    QString m_shownFormFile;
};

}  // namespace tidepost
