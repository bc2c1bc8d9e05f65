/*
 * Gathers the main window's busy and notice windows, each held by a FormHolder and unloaded
 * through the close callback handed to it. The object also serves as the link's upload progress
 * window: it registers itself in the constructor and withdraws in the destructor.
 */
#include "mainwindow/BusyWindows.h"

#include <QProgressBar>

#include "link/Link.h"

namespace tidepost {

BusyWindows::BusyWindows(Foundation& f, Link& link, QWidget* mainWindow)
    : Wait([&f, mainWindow, this] { return new WaitForm(f, mainWindow, [this] { Wait.unload(); }); }),
      Working([&f, &link, mainWindow, this] {
          auto* window = new PleaseWait(f, mainWindow, [this] { Working.unload(); });
          // Closing the busy window by hand gives up waiting: the exit is cancelled.
          window->OnUserClose = [&link] { link.Dialogue.ClosingDown = false; };
          return window;
      }),
      Transfer([&f, mainWindow] { return new MSG_Transfer(f, mainWindow); }),
      OceanRegionNotFound([&f, mainWindow, this] {
          return NewMsgOceanRegionNotFound(f, mainWindow, [this] { OceanRegionNotFound.unload(); });
      }),
      NewMessage([&f, mainWindow, this] { return NewNewMessageForm(f, mainWindow, [this] { NewMessage.unload(); }); }),
      m_link(link) {
    link.Windows.UploadProgress = this;
}

BusyWindows::~BusyWindows() {
    // The pointer is cleared only while it still names this object, so a window registered later
    // is left in place.
    if (m_link.Windows.UploadProgress == this) m_link.Windows.UploadProgress = nullptr;
}

void BusyWindows::ShowUploadProgress() { Transfer.get().show(); }

void BusyWindows::HideUploadProgress() {
    // The isLoaded check stops a hide from creating the window only to hide it; the setters below
    // go through get() and so do create it.
    if (Transfer.isLoaded()) Transfer.get().hide();
}

void BusyWindows::SetUploadProgressMinimum(int value) { Transfer.get().ProgressBar1()->setMinimum(value); }
void BusyWindows::SetUploadProgressMaximum(int value) { Transfer.get().ProgressBar1()->setMaximum(value); }
void BusyWindows::SetUploadProgressValue(int value) { Transfer.get().ProgressBar1()->setValue(value); }

}  // namespace tidepost
