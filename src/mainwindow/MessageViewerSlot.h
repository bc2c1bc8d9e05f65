#pragma once
#include <QString>
#include <functional>

namespace tidepost {

struct MessageViewer;

// The window's one message viewer, plugged in by ConnectEditorWindows (none until then, and none
// in tests of the window alone), and what the window's parts ask of it.
struct MessageViewerSlot {
    MessageViewer* Viewer = nullptr;

    // The viewer shows the message (see IFolderViewsHost::LoadText); true when it could not, or
    // there is no viewer.
    bool LoadText(const QString& folder, const QString& file, bool next, bool previous, int type,
                  std::function<void(bool shown)> shown = {}) const;
    // The open viewer takes the editor's new text size.
    void ApplyTextSize(int size) const;
};

}  // namespace tidepost
