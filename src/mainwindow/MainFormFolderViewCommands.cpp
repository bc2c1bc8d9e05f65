/*
 * Wires the folder views into the main window. Menu and popup actions, found by object name, are
 * connected to FolderViews handlers, and the hot list gets the Sent Items command. The info-log
 * tree is created and put in the work area, and the message area gets an IMessagesWindow adapter.
 * That adapter passes each request either to the MainForm (view mode, editor switch, forms menu)
 * or to the FolderViews. ConnectFolderViewCommands dereferences m_folderViews, so it must run
 * after that exists; its lambdas keep a reference to the views, so the views must outlive the
 * actions.
 */
#include "mainwindow/MainFormFolderViewCommands.h"

#include <QAction>
#include <QMenu>
#include <QTreeWidget>

#include "editor/FolderViews.h"
#include "foundation/Foundation.h"
#include "foundation/MenuItemNames.h"
#include "mainwindow/InfoLogView.h"
#include "mainwindow/ElectronicFormsMenu.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainFormControls.h"
#include "mainwindow/MainFormEditorWindows.h"
#include "messages/IMessagesWindow.h"
#include "messages/Messages.h"

namespace tidepost {

namespace {

// The id under which the Sent Items command is registered in HotListCommands.
constexpr int kSentMenuId = 2004;

// Connects the action with the given object name, searched among owner's descendants; a missing
// action is skipped. Owner is the connection's context, so the connection ends when owner is
// destroyed.
void OnItem(QObject* owner, const char* name, std::function<void()> run) {
    if (auto* item = owner->findChild<QAction*>(QString::fromLatin1(name)))
        QObject::connect(item, &QAction::triggered, owner, [run = std::move(run)] { run(); });
}

// What the message area asks of the main window, answered by its views.
class MainFormMessagesWindow : public IMessagesWindow {
public:
    MainFormMessagesWindow(MainForm& form, FolderViews& views) : m_form(form), m_views(views) {}
    // The form's view mode as an int: 0 is the editor view, the only one with a Send button. In
    // the language switch, 1 to 4 reload the inbox, outbox, EGC and info-log views.
    int MessageLogShown() const override { return static_cast<int>(m_form.MessageLogShown); }
    void InboxMSGrid_AddRow(const QStringList& cells, int foreColor) override {
        m_views.InboxMSGrid_AddRow(cells, foreColor);
    }
    void InBox_SetAllColumnsSelected() override { m_views.InBox_SetAllColumnsSelected(); }
    // Switching to the editor goes through the work area's editor-button handler, the same path as
    // a click.
    void ChangeViewEditor() override {
        m_form.WorkArea().EditorButton_Click();
    }
    void OutboxButton_Click() override { m_views.OutboxButton_Click(); }
    void ShowSentItemsLoading(bool loading) override { m_views.ShowSentItemsLoading(loading); }
    void OutBox_SetAllColumnsSelected() override { m_views.OutBox_SetAllColumnsSelected(); }
    void RestoreSentItemsGridWidths() override { m_views.RestoreSentItemsGridWidths(); }
    bool ChangeSentItemsRows(const std::vector<SentItemsRowChange>& changes) override {
        return m_views.ChangeSentItemsRows(changes);
    }
    bool AddSentItemsRow(const FlexRow& row) override { return m_views.AddSentItemsRow(row); }
    // A packet may have saved a form: the folder is read again on the writer, after the save.
    void UpdateElectronicFormsMenu() override { m_form.ElectronicForms().FolderWritten(); }

private:
    MainForm& m_form;
    FolderViews& m_views;
};

}  // namespace

void MainForm::ConnectFolderViewCommands() {
    FolderViews& views = *m_folderViews;
    OnItem(this, MenuItems::SentItemsMenu, [&views] { views.OutboxButton_Click(); });
    // The same Sent Items handler is registered with the hot list, so the hot-list popup can run
    // it by id.
    HotListCommands.Set(kSentMenuId, [&views] { views.OutboxButton_Click(); });

    // "Open Message" of both popups opens the current row as a double-click does.
    if (QMenu* inbox = findChild<QMenu*>(QString::fromLatin1(MenuItems::InboxPopup))) {
        OnItem(inbox, MenuItems::OpenMessage, [&views] { views.OpenSelectedInboxMessage(); });
        OnItem(inbox, MenuItems::InSortColumn, [&views] { views.InSortColumn_Click(); });
        OnItem(inbox, MenuItems::InboxMarkUnread, [&views] { views.InboxMarkUnread_Click(); });
        OnItem(inbox, MenuItems::InboxDeleteMessage, [&views] { views.InboxDeleteMessage_Click(); });
    }
    // A missing popup leaves its items unconnected; the sent-items popup gets only its sort
    // command.
    if (QMenu* sent = findChild<QMenu*>(QString::fromLatin1(MenuItems::SentItemsPopup)))
        OnItem(sent, MenuItems::SentItemsSortColumn, [&views] { views.SentItemsSortColumn_Click(); });

    // The info-log list takes the place of its stand-in in the work area.
    auto* list = new QTreeWidget(centralWidget());
    // The tree is parented to the central widget, which owns it. The view gets the foundation and
    // the form's MessageLogShown.
    m_infoLog = std::make_unique<InfoLogView>(list, m_foundation, MessageLogShown);
    PlaceViewWidget(centralWidget(), list);
    // From here on, code that reaches the grid through the controls' MessageGrid field gets the
    // new tree.
    if (m_controls) m_controls->MessageGrid = list;

    // An adapter is installed only when the message area has none, so a second call keeps the
    // first. m_messagesWindow owns it, and the raw pointer given to m_messages->Window is valid
    // only as long as that member holds it.
    if (m_messages && !m_messages->Window) {
        m_messagesWindow = std::make_unique<MainFormMessagesWindow>(*this, views);
        m_messages->Window = m_messagesWindow.get();
    }
}

}  // namespace tidepost
