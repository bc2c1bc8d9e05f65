#pragma once
#include "editor/IFolderViewsHost.h"

class QWidget;

namespace tidepost {

class cInfoLog;
class FolderViews;
struct HotListHooks;
class InfoLogView;
class IWindowViews;
class IWorkAreaCommands;
class MessageEditor;
struct MessageViewerSlot;

// The parts of the main window the folder views reach through their host.
struct FolderHostParts {
    IWindowViews& Views;
    // The message editor (null without the message area).
    MessageEditor* Editor;
    const HotListHooks& HotList;
    const MessageViewerSlot& Viewer;
    // The info-log view (null without the message area) and the log it shows.
    InfoLogView* InfoLog;
    cInfoLog& InfoLogFile;
    // The key map's steps, for the editor's shortcut keys.
    IWorkAreaCommands& WorkArea;
};

// The main window as its folder views see it: the view switch and its layout, the editor's
// controls, the hot list, the message viewer, the info-log grid, the grids' popups and the
// editor's shortcut keys.
class MainFormFolderHost : public IFolderViewsHost {
public:
    // The grids' popups are the window's menus of their names.
    MainFormFolderHost(QWidget& window, FolderViews& views, const FolderHostParts& parts);

    void SetMessageLogShown(int mode) override;
    void MainFormSetUp() override;
    void EnableEditorGUI(bool enable) override;
    void HotListAdd(int menuId, int parentMenuId) override;
    // The viewer shows the message; true when it could not, or there is no viewer.
    bool LoadText(const QString& folder, const QString& file, bool next, bool previous, int type,
                  std::function<void(bool shown)> shown) override;
    void ShowInfoLogGrid() override;
    void ShowPopup(FolderGridKind kind, int x, int y) override;
    void HandleEditorShortcutKeys(int& keyCode, int shift) override;

private:
    QWidget& m_window;
    FolderViews& m_views;
    FolderHostParts m_parts;
};

}  // namespace tidepost
