#pragma once
#include "editor/IFolderViewsHost.h"

namespace tidepost {

struct Foundation;
class MainForm;
class cInfoLog;

// The main window as its folder views see it: the view switch and its layout, the editor's
// controls, the hot list, the message viewer, the info-log grid, the grids' popups and the
// editor's shortcut keys.
class MainFormFolderHost : public IFolderViewsHost {
public:
    MainFormFolderHost(MainForm& form, Foundation& f, cInfoLog& infoLog);

    void SetMessageLogShown(int mode) override;
    void MainFormSetUp() override;
    void EnableEditorGUI(bool enable) override;
    void HotListAdd(int menuId, int parentMenuId) override;
    // The viewer shows the message; true when it could not, or there is no viewer.
    bool LoadText(const QString& folder, const QString& file, bool next, bool previous, int type) override;
    void ShowInfoLogGrid() override;
    void ShowPopup(FolderGridKind kind, int x, int y) override;
    void HandleEditorShortcutKeys(int& keyCode, int shift) override;

private:
    MainForm& m_form;
    Foundation& m_f;
    cInfoLog& m_infoLog;
};

}  // namespace tidepost
