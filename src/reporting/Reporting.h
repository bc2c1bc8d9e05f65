#pragma once
#include <QtGlobal>
#include <memory>

#include "reporting/cDnid.h"
#include "reporting/cInHarbourButton.h"

namespace tidepost {

struct Foundation;
struct Link;
struct Messages;
class IReportingWindows;

// The reporting area's state: the transceiver's position and data reporting programs, its DNID
// list and the in-harbour signal. One instance per program run, owned by the application object.
// Its windows are the desktop side's (ReportingUi). Members keep the names the rest of the program
// knows them by.
struct Reporting {
    Reporting(Foundation& foundation, Link& link, Messages& messages);
    ~Reporting();
    Reporting(const Reporting&) = delete;
    Reporting& operator=(const Reporting&) = delete;

    Foundation& F;
    Link& L;
    // The address book, whose lines the message-reporting set-up looks its destinations up in.
    Messages& M;

    // Who gets the next DNID list reply ("st -d"): 0 the DNID list, 1 the set-up of a new
    // reporting program (the New buttons of the programs dialog ask for that).
    qint16 DnidReplyTarget = 0;

    // The DNID list of the last reply that went to the DNID list dialog; made on first use
    // (DnidStore) and kept until the program ends.
    std::unique_ptr<cDnid> Dnid;
    // The in-harbour signal's output, made at the first press and let go when the program ends.
    std::unique_ptr<cInHarbourButton> InHarbourButton;

    // The area's windows, registered by the desktop side; null without it.
    IReportingWindows* Windows = nullptr;
};

// The DNID store, made when first asked for.
cDnid& DnidStore(Reporting& r);

}  // namespace tidepost
