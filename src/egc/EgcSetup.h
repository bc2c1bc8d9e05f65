#pragma once
#include "egc/EgcSetupValues.h"

namespace tidepost {

struct Egc;
class IEgcSetupWindows;

// The EGC receiver setup and the ENID list: what was read from the transceiver, and the windows
// that show it.
struct EgcSetup {

    // False while the last "fx" reply carried the shell's "ERROR 120" (and before the first).
    bool FixedPositionsSupported = false;
    // The setup dialog's values while it has no window; the window starts from them.
    EgcSetupValues Values;
    // The dialog's values were asked of the transceiver: only then does OK write them back.
    bool Queried = false;

    // The setup dialog and the ENID list, registered by the desktop side; null without it.
    IEgcSetupWindows* Windows = nullptr;
};

// Opens the setup: with the transceiver answering, reads its settings (the window opens on the
// last reply); without, shows the dialog at once.
void OpenEGCSetup(Egc& e);
void HandleFixedPositionsReply(Egc& e, const QString& reply);
void HandleEGCSettingsReply(Egc& e, const QString& reply);
void HandleCoastalAreasReply(Egc& e, const QString& reply);
void HandleSpareNavareasReply(Egc& e, const QString& reply);
void HandleEGCReceiverOnlyReply(Egc& e, const QString& reply);
enum class EgcSettingsSent {
    Sent,
    NoLink,     // without the link, or the values were never read: nothing sent, nothing stored
    NotStored,  // the positions could not be stored (the next opening sends them): nothing sent
};
// The positions stored, then the setting commands for the dialog's values queued at the end.
EgcSettingsSent SendEGCSettings(Egc& e, const EgcSetupValues& values);

// Asks the transceiver for its ENIDs when it answers; the reply opens the list.
void OpenEnidList(Egc& e);
// Row 10 of the dispatch: the list as read, then the window.
void SaveEnidReply(Egc& e, const QString& reply);
void ShowENIDForm(Egc& e);

void RegisterEgcSetupHandlers(Egc& e);

}  // namespace tidepost
