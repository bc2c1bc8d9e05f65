/*
 * Implements the link's status-window interface by keeping three windows in FormHolders, each made
 * by its lambda the first time get() asks for it and let go again by unload(). The constructor
 * registers this object with the link, so reply handlers reach the windows through
 * Link::Windows.StatusWindows; the destructor withdraws it and unloads all three. Setters and Show
 * calls go through get() and so create a window when needed, while the text query uses loaded(),
 * which gives null for a window not yet made.
 */
#include "link/ui/LinkUi.h"

#include "link/Link.h"
#include "link/ui/StatusWindows.h"

namespace tidepost {

LinkUi::LinkUi(Link& link)
    : L(link),
      F(link.F),
      TransceiverStatusForm([this] { return new tidepost::TransceiverStatusForm(*this); }),
      GPSStatusForm([this] { return new tidepost::GPSStatusForm(*this); }),
      LinkTestForm([this] { return new tidepost::LinkTestForm(*this); }) {
    L.Windows.StatusWindows = this;
}

LinkUi::~LinkUi() {
    // Cleared only while it still points here, so a LinkUi registered later stays reachable.
    if (L.Windows.StatusWindows == this) L.Windows.StatusWindows = nullptr;
    UnloadAll();
}

void LinkUi::UnloadAll() {
    TransceiverStatusForm.unload();
    GPSStatusForm.unload();
    LinkTestForm.unload();
}

bool LinkUi::IsTransceiverStatusVisible() const { return TransceiverStatusForm.isShown(); }

QString LinkUi::TransceiverStatusOutput() const {
    // A window not loaded would load empty.
    const auto* form = TransceiverStatusForm.loaded();
    return form ? form->StatusOutput() : QString();
}

void LinkUi::SetTransceiverStatusOutput(const QString& text) { TransceiverStatusForm.get().SetStatusOutput(text); }
void LinkUi::SetTransceiverStatusCaption(const QString& caption) { TransceiverStatusForm.get().setWindowTitle(caption); }
void LinkUi::ShowTransceiverStatus() { TransceiverStatusForm.get().ShowForm(); }

bool LinkUi::IsGpsStatusVisible() const { return GPSStatusForm.isShown(); }
void LinkUi::SetGpsStatusOutput(const QString& text) { GPSStatusForm.get().SetStatusOutput(text); }
void LinkUi::SetGpsStatusCaption(const QString& caption) { GPSStatusForm.get().setWindowTitle(caption); }
void LinkUi::ShowGpsStatus() { GPSStatusForm.get().ShowForm(); }

void LinkUi::SetLinkTestResult(const QString& text) { LinkTestForm.get().SetLinkTestResult(text); }
void LinkUi::ShowLinkTest() { LinkTestForm.get().ShowForm(); }

}  // namespace tidepost
