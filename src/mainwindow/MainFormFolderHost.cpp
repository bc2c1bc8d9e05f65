/*
 * Implements the folder views' host interface by passing each request on to the window part that
 * handles it, all held in m_parts. The editor, the info-log view and the hot-list add hook may be
 * absent, so they are checked first, and requests for a missing part are dropped. ShowInfoLogGrid
 * fills the info-log view from the log's keeper; if the keeper has not finished reading, it
 * registers a handler that repeats the fill once reading is done. ShowPopup finds a menu by object
 * name among the window's children and opens it at a point given in a grid's viewport coordinates.
 */
#include "mainwindow/MainFormFolderHost.h"

#include <QMenu>
#include <QPointer>

#include "editor/FlexGrid.h"
#include "editor/FolderViews.h"
#include "editor/MessageEditor.h"
#include "foundation/MenuItemNames.h"
#include "link/cInfoLog.h"
#include "mainwindow/HotListHooks.h"
#include "mainwindow/IWindowViews.h"
#include "mainwindow/IWorkAreaCommands.h"
#include "mainwindow/InfoLogView.h"
#include "mainwindow/MessageViewerSlot.h"

namespace tidepost {

MainFormFolderHost::MainFormFolderHost(QWidget& window, FolderViews& views, const FolderHostParts& parts)
    : m_window(window), m_views(views), m_parts(parts) {}

void MainFormFolderHost::SetMessageLogShown(int mode) { m_parts.Views.SetMessageLogShown(mode); }

void MainFormFolderHost::MainFormSetUp() { m_parts.Views.MainFormSetUp(); }

void MainFormFolderHost::EnableEditorGUI(bool enable) {
    if (m_parts.Editor) m_parts.Editor->EnableEditorGUI(enable);
}

void MainFormFolderHost::HotListAdd(int menuId, int parentMenuId) {
    if (m_parts.HotList.Add) m_parts.HotList.Add(menuId, parentMenuId);
}

bool MainFormFolderHost::LoadText(const QString& folder, const QString& file, bool next, bool previous, int type,
                                  std::function<void(bool shown)> shown) {
    // The viewer slot's result is returned unchanged, and the callback is moved on to it.
    return m_parts.Viewer.LoadText(folder, file, next, previous, type, std::move(shown));
}

void MainFormFolderHost::ShowInfoLogGrid() {
    InfoLogView* info = m_parts.InfoLog;
    if (!info) return;
    info->SetUpInfoLogGridColumns();
    // The log's keeper knows what is still on its way to the file. Shown before it has read the
    // log, the view is shown again once it has.
    info->LoadInfoLogGrid(m_parts.InfoLogFile.ReadInfoLog());
    if (!m_parts.InfoLogFile.Loaded())
        m_parts.InfoLogFile.SetLoadedHandler([this, window = QPointer<QWidget>(&m_window)] {
            if (window && m_parts.InfoLog && m_parts.InfoLog->Shown()) ShowInfoLogGrid();
        });
    // The tag is set before the header click on column 1, so that click finds it already in place.
    info->SetTag(1, QStringLiteral("DESC"));
    info->MessageGrid_HeaderClick(1);
}

void MainFormFolderHost::ShowPopup(FolderGridKind kind, int x, int y) {
    // Egc and SentItems have their own popups; every other kind falls back to the inbox popup.
    const char* name = kind == FolderGridKind::Egc         ? MenuItems::EGCPopup
                       : kind == FolderGridKind::SentItems ? MenuItems::SentItemsPopup
                                                           : MenuItems::InboxPopup;
    FlexGrid* grid = m_views.Grid(kind);
    // Nothing opens if the named menu or the grid is missing. The x and y values are viewport
    // coordinates, mapped to the screen for exec, which blocks until the menu closes.
    if (auto* popup = m_window.findChild<QMenu*>(QString::fromLatin1(name)); popup && grid)
        popup->exec(grid->viewport()->mapToGlobal(QPoint(x, y)));
}

void MainFormFolderHost::HandleEditorShortcutKeys(int& keyCode, int shift) {
    m_parts.WorkArea.HandleEditorShortcutKeys(keyCode, shift);
}

}  // namespace tidepost
