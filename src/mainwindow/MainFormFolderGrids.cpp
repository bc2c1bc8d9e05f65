#include <QAction>
#include <QLayout>
#include <QMenu>

#include "editor/FlexGrid.h"
#include "editor/FolderViews.h"
#include "editor/MessageEditor.h"
#include "foundation/Foundation.h"
#include "foundation/MenuItemNames.h"
#include "foundation/ui/ShownControls.h"
#include "link/Link.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainFormControls.h"
#include "mainwindow/MainFormEditor.h"
#include "mainwindow/MainFormFolderViewCommands.h"

namespace tidepost {

namespace {

// The connection is tied to the owner's lifetime. A null owner or a missing action connects
// nothing, with no error.
void OnTriggered(QObject* owner, const char* name, std::function<void()> run) {
    if (!owner) return;
    if (auto* item = owner->findChild<QAction*>(QString::fromLatin1(name)))
        QObject::connect(item, &QAction::triggered, owner, [run = std::move(run)] { run(); });
}

}  // namespace

// Puts the grid where the layout placed a stand-in of that name, or at the end of the work area.
void PlaceViewWidget(QWidget* area, QWidget* grid) {
    QWidget* standIn = area->findChild<QWidget*>(grid->objectName());
    if (standIn && standIn != grid) {
        if (QWidget* parent = standIn->parentWidget(); parent && parent->layout()) {
            grid->setParent(parent);
            parent->layout()->replaceWidget(standIn, grid);
        } else {
            grid->setParent(standIn->parentWidget());
            grid->setGeometry(standIn->geometry());
        }
        SetControlShown(grid, standIn->isVisibleTo(standIn->parentWidget()));
        delete standIn;
        return;
    }
    grid->setParent(area);
    if (auto* layout = qobject_cast<QBoxLayout*>(area->layout()))
        layout->insertWidget(std::max(layout->count() - 2, 0), grid, 1);
    SetControlShown(grid, false);
}

void MainForm::CreateFolderGrids() {
    if (!m_messages) return;
    m_folderViews = std::make_unique<FolderViews>(m_foundation, *m_messages);
    FolderViews& views = *m_folderViews;
    QWidget* area = centralWidget();

    struct Grid {
        FolderGridKind kind;
        const char* accessibleName;
    };
    for (const Grid& g : {Grid{FolderGridKind::Inbox, "Inbox"}, Grid{FolderGridKind::SentItems, "Sent items"},
                          Grid{FolderGridKind::Egc, "EGC messages"}}) {
        // Parented to the work area, so Qt deletes each grid with it.
        auto* grid = new FlexGrid(area);
        views.Attach(g.kind, grid);
        grid->setAccessibleName(QString::fromLatin1(g.accessibleName));
        PlaceViewWidget(area, grid);
    }
    // The layout sizes and shows the grids from here on, in place of the stand-ins just removed.
    if (m_controls) {
        m_controls->InboxMSGrid = views.Grid(FolderGridKind::Inbox);
        m_controls->OutboxMSGrid = views.Grid(FolderGridKind::SentItems);
        m_controls->EGCMSGrid = views.Grid(FolderGridKind::Egc);
    }

    // The grids' popups are the menu tree's.
    QMenu* egcPopup = findChild<QMenu*>(QString::fromLatin1(MenuItems::EGCPopup));
    QMenu* sentPopup = findChild<QMenu*>(QString::fromLatin1(MenuItems::SentItemsPopup));
    // "Open" in a popup opens the current row, as Enter does.
    OnTriggered(egcPopup, MenuItems::OpenEgc, [&views] { views.Grid_DblClick(FolderGridKind::Egc); });
    OnTriggered(egcPopup, MenuItems::EGCMarkUnread, [&views] { views.EGCMarkUnread_Click(); });
    OnTriggered(egcPopup, MenuItems::EGCDelete, [&views] { views.EGCDelete_Click(); });
    OnTriggered(sentPopup, MenuItems::OpenSentMessage, [&views] { views.OpenSelectedSentItem(); });
    OnTriggered(sentPopup, MenuItems::ResubmitMessage, [&views] { views.ResubmitMessage_Click(); });
    OnTriggered(sentPopup, MenuItems::SentItemsDeleteMessage, [&views] { views.SentItemsDeleteMessage_Click(); });

    // The view buttons and menu items, where the layout and the menu tree have them.
    OnTriggered(this, MenuItems::EgcMenu, [&views] { views.EgcMenu_Click(); });
    OnTriggered(this, MenuItems::InboxMenu, [&views] { views.InboxMenu_Click(); });
    OnTriggered(this, MenuItems::mnuInfoLog, [&views] { views.mnuInfoLog_Click(); });
    // Hot-list ids 2005, 2003 and 2006 run the same handlers as the matching menu items.
    HotListCommands.Set(2005, [&views] { views.EgcMenu_Click(); });
    HotListCommands.Set(2003, [&views] { views.InboxMenu_Click(); });
    HotListCommands.Set(2006, [&views] { views.mnuInfoLog_Click(); });
    ConnectFolderViewCommands();
}

}  // namespace tidepost
