#pragma once
#include <QString>
#include <functional>

namespace tidepost {

enum class FolderGridKind;

// What the folder views need of the main window they sit in. The main window implements it;
// without one the views switch nothing and count nothing, and no message is shown.
class IFolderViewsHost {
public:
    virtual ~IFolderViewsHost() = default;
    virtual void SetMessageLogShown(int mode) = 0;
    virtual void MainFormSetUp() = 0;
    virtual void EnableEditorGUI(bool enable) = 0;
    virtual void HotListAdd(int menuId, int parentMenuId) = 0;
    // The message viewer: shows folder/file as message type 1 received, 2 sent, 3 EGC, with its
    // Next and Previous buttons enabled as asked; true when there is nothing to show it with. The
    // file is read off the window thread: `shown` hears later whether the message was shown (not
    // at all when another message was asked for first).
    virtual bool LoadText(const QString& folder, const QString& file, bool next, bool previous, int type,
                          std::function<void(bool shown)> shown) = 0;
    // Sets up and fills the info-log grid, then sorts it by the date, newest first.
    virtual void ShowInfoLogGrid() = 0;
    // Shows the grid's popup menu at a point of the grid.
    virtual void ShowPopup(FolderGridKind kind, int x, int y) = 0;
    virtual void HandleEditorShortcutKeys(int& keyCode, int shift) = 0;
};

}  // namespace tidepost
