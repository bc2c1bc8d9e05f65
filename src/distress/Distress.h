#pragma once
#include "distress/DistressGeneratorReplies.h"
#include "distress/DistressTest.h"
#include "distress/LatestDistress.h"

namespace tidepost {

struct Foundation;
class IDistressGeneratorWindows;
struct Link;
struct Messages;

// The distress area's state: the distress buttons test mode, the distress alert generator's
// values and the replies that read them. One instance per program run, owned by the application
// object; RegisterDistressHandlers hands its parts to the link. Its windows (the alarms, the test
// window, the generator's and the latest distress window) are the desktop side's (DistressUi).
struct Distress {
    Distress(Foundation& foundation, Link& link, Messages& messages);
    Distress(const Distress&) = delete;
    Distress& operator=(const Distress&) = delete;

    Foundation& F;
    Link& L;
    Messages& M;

    // The distress buttons test: its machine, and its window once the desktop side has plugged one in.
    DistressTest Test{L};
    // "Latest distress info", registered by the desktop side; null without it.
    ILatestDistressWindow* LatestDistressWindow = nullptr;

    // What the transceiver's distress alert generator holds, as its last "se -g" reply gave it.
    DistressGeneratorValues GeneratorValues;
    // The next parsed "se -g" reply opens the maritime generator window (set by that window's
    // menu and OK, cleared once it is opened).
    bool ShowDistressGeneratorOnReply = false;
    // The next "se -m ALL_OCEANS" reply in the land-mobile or LES-id form opens the land mobile
    // alert settings window.
    bool ShowLmAlertSettingsOnReply = false;
    // The generator and alert-settings windows, plugged in by whoever builds them; null, nothing
    // is shown and nothing is closed.
    IDistressGeneratorWindows* GeneratorWindows = nullptr;
};

// Registers the distress area with the link (the "se -q" and "st -a" rows, the test window, the
// test-mode flag). The alarm windows are registered with the message store by the desktop side.
void RegisterDistressHandlers(Distress& d);

// `HandleLatestDistressReply`: fills the latest distress window from an "st -a" reply, closes the
// busy window and shows it.
void HandleLatestDistressReply(Distress& d, const QString& reply);

// `HandleDistressGeneratorReply`: the "se -g" reply read into DistressGeneratorValues and the
// configuration's alert LES, with the busy window, the generator window and the error boxes.
void HandleDistressGeneratorReply(Distress& d, const QString& reply);
// `ExtractOption112Les`: the "se -m ALL_OCEANS" reply.
void ExtractOption112Les(Distress& d, const QString& reply);
// `ExtractNatureOfDistress`: the "se -m " reply.
void ExtractNatureOfDistress(Distress& d, const QString& reply);

}  // namespace tidepost
