/*
 * Forwards requests to show a message and to change the text size to the plugged-in message
 * viewer, and does nothing when there is no viewer.
 */
#include "mainwindow/MessageViewerSlot.h"

#include "editor/MessageViewer.h"

namespace tidepost {

bool MessageViewerSlot::LoadText(const QString& folder, const QString& file, bool next, bool previous, int type,
                                 std::function<void(bool shown)> shown) const {
    // With no viewer it returns true, the same answer as a viewer that could not show the message.
    if (!Viewer) return true;
    return Viewer->Form.get().LoadText(folder, file, next, previous, type, std::move(shown));
}

void MessageViewerSlot::ApplyTextSize(int size) const {
    // A viewer whose form is not loaded yet gets no call, so a size change does not bring that
    // form into being.
    if (Viewer && Viewer->Form.isLoaded()) Viewer->Form.loaded()->ApplyTextSize(size);
}

}  // namespace tidepost
