#pragma once
#include <QObject>
#include <QString>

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
// in the browser.
class ElectronicFormsMenu : public QObject {
public:
    // The form view is the window's control "oWebBrowser"; `views` switches the work area to it,
    // past the message editor (null without the message area); a chosen form counts in `hotList`.
    ElectronicFormsMenu(Foundation& f, QWidget& window, QMenu& menu, const MainFormControls& controls,
                        IWindowViews& views, MessageEditor* editor, const HotListHooks& hotList);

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
    QMenu& m_menu;
    const MainFormControls& m_controls;
    IWindowViews& m_views;
    MessageEditor* m_editor;
    const HotListHooks& m_hotList;
    QString m_shownFormFile;
};

}  // namespace tidepost
