#include "mainwindow/MainFormFolderHost.h"

#include <QMenu>

#include "editor/FlexGrid.h"
#include "editor/FolderViews.h"
#include "editor/MessageEditor.h"
#include "editor/MessageViewer.h"
#include "foundation/MenuItemNames.h"
#include "link/cInfoLog.h"
#include "mainwindow/InfoLogView.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainFormEditor.h"

namespace tidepost {

MainFormFolderHost::MainFormFolderHost(MainForm& form, Foundation& f, cInfoLog& infoLog)
    : m_form(form), m_f(f), m_infoLog(infoLog) {}

void MainFormFolderHost::SetMessageLogShown(int mode) { m_form.MessageLogShown = mode; }

void MainFormFolderHost::MainFormSetUp() { m_form.MainFormSetUp(); }

void MainFormFolderHost::EnableEditorGUI(bool enable) {
    MainFormEditor* glue = m_form.EditorGlue();
    if (glue && glue->Editor()) glue->Editor()->EnableEditorGUI(enable);
}

void MainFormFolderHost::HotListAdd(int menuId, int parentMenuId) {
    if (m_form.HotList.Add) m_form.HotList.Add(menuId, parentMenuId);
}

bool MainFormFolderHost::LoadText(const QString& folder, const QString& file, bool next, bool previous, int type) {
    MessageViewer* viewer = m_form.Viewer;
    if (!viewer) return true;
    return viewer->Form.get().LoadText(folder, file, next, previous, type);
}

void MainFormFolderHost::ShowInfoLogGrid() {
    InfoLogView* info = m_form.InfoLog();
    if (!info) return;
    info->SetUpInfoLogGridColumns();
    // The log's keeper knows what is still on its way to the file.
    info->LoadInfoLogGrid(m_infoLog.ReadInfoLog());
    info->SetTag(1, QStringLiteral("DESC"));
    info->MessageGrid_HeaderClick(1);
}

void MainFormFolderHost::ShowPopup(FolderGridKind kind, int x, int y) {
    const char* name = kind == FolderGridKind::Egc         ? MenuItems::EGCPopup
                       : kind == FolderGridKind::SentItems ? MenuItems::SentItemsPopup
                                                           : MenuItems::InboxPopup;
    FolderViews* views = m_form.Folders();
    FlexGrid* grid = views ? views->Grid(kind) : nullptr;
    if (auto* popup = m_form.findChild<QMenu*>(QString::fromLatin1(name)); popup && grid)
        popup->exec(grid->viewport()->mapToGlobal(QPoint(x, y)));
}

void MainFormFolderHost::HandleEditorShortcutKeys(int& keyCode, int shift) {
    m_form.WorkArea().HandleEditorShortcutKeys(keyCode, shift);
}

}  // namespace tidepost
