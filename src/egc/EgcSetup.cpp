/*
 * Runs the EGC receiver setup and the ENID list over the transceiver link. OpenEGCSetup queues
 * "fx" with the stored fixed positions, then "se", "se -x" and "se -sn". The reply handlers, wired
 * into the link dispatch by RegisterEgcSetupHandlers, fold each reply into the dialog's values
 * through EditValues. HandleSpareNavareasReply and HandleEGCReceiverOnlyReply close the wait form
 * and bring the dialog up. SendEGCSettings writes values back only after a query, storing the
 * positions before it queues any command; "st -g" feeds the ENID list the same way.
 */
#include "egc/EgcSetup.h"

#include "egc/Egc.h"
#include "egc/EgcSetupReplies.h"
#include "egc/IEgcSetupWindows.h"
#include "foundation/AppSettings.h"
#include "foundation/Foundation.h"
#include "link/CommandQueue.h"
#include "link/ILinkWindow.h"
#include "link/Link.h"

namespace tidepost {

namespace {

// Changes the dialog's values: those of its window when one is loaded (keeping what the operator
// changed elsewhere in it), else the kept ones.
template <typename Change>
void EditValues(Egc& e, Change change) {
    EgcSetup& s = e.Setup;
    if (s.Windows && s.Windows->IsSetupDialogLoaded()) {
        EgcSetupValues v = s.Windows->SetupDialogValues();
        change(v);
        s.Windows->SetSetupDialogValues(v);
        // The kept copy follows the window, so a window loaded later starts from the same values.
        s.Values = v;
    } else {
        change(s.Values);
    }
}

void ShowEGCForm(Egc& e) {
    if (e.Setup.Windows) e.Setup.Windows->ShowSetupDialog();
}

bool SetupDialogLoaded(const Egc& e) { return e.Setup.Windows && e.Setup.Windows->IsSetupDialogLoaded(); }

void UnloadWaitForm(Egc& e) {
    if (e.L.Windows.Window) e.L.Windows.Window->UnloadWaitForm();
}

}  // namespace

void OpenEGCSetup(Egc& e) {
    EgcSetup& s = e.Setup;
    if (!e.F.gSession.MesConnected()) {
        // Nothing is read, so nothing will be written back: the dialog only shows its defaults.
        s.Queried = false;
        // A dialog already loaded keeps what it shows; otherwise earlier reads are dropped for the
        // defaults.
        if (!SetupDialogLoaded(e)) s.Values = EgcSetupValues();
        ShowEGCForm(e);
        return;
    }
    // The wait form stays up until HandleSpareNavareasReply or HandleEGCReceiverOnlyReply unloads
    // it.
    if (e.L.Windows.Window) e.L.Windows.Window->ShowWaitForm();
    const QString stored =
        GetAppSetting(e.F, e.F.gProductName, QStringLiteral("Config"), QStringLiteral("Fixed Positions"), QString()).trimmed();
    // With no stored positions the command is just "fx ".
    QueueCommand(e.L, "fx " + stored, true, false);
    // Every setting is grey until its reply has been read.
    EgcSetupValues v = EgcSetupValues::Unread();
    // The positions shown come from the stored setting; the "fx" reply only decides whether they
    // can be edited.
    v.Fixed = ParseFixedPositions(stored);
    s.Values = v;
    s.Queried = true;
    if (s.Windows) s.Windows->SetSetupDialogValues(v);
    // Three lines of the queue, each ended as every queued line is.
    QueueCommand(e.L, QStringLiteral("se\r\nse -x\r\nse -sn"), true, false);
}

void HandleFixedPositionsReply(Egc& e, const QString& reply) {
    e.Setup.FixedPositionsSupported = FixedPositionsAccepted(reply);
    if (e.Setup.Windows) e.Setup.Windows->SetFixedPositionsEnabled(e.Setup.FixedPositionsSupported);
}

void HandleEGCSettingsReply(Egc& e, const QString& reply) {
    // Each flag is found by its switch in the reply. Types are optional: without readable ones the
    // earlier Types stay, which are grey after Unread().
    const qint8 only = ReadSettingFlag(reply, QStringLiteral("-e "));
    const qint8 system = ReadSettingFlag(reply, QStringLiteral("-a "));
    const qint8 safety = ReadSettingFlag(reply, QStringLiteral("-w "));
    const auto types = ReadMessageTypes(reply);
    EditValues(e, [&](EgcSetupValues& v) {
        v.EGCOnly = only;
        v.SystemMessage = system;
        v.SafetyNET = safety;
        if (types) v.Types = *types;
    });
}

void HandleCoastalAreasReply(Egc& e, const QString& reply) {
    const auto areas = ReadCoastalAreas(reply, e.L.Dialogue.CurrentPrompt);
    // A reply that cannot be read leaves the areas, and whether they are known, as they were.
    if (!areas) return;
    EditValues(e, [&](EgcSetupValues& v) {
        v.CoastalAreas = *areas;
        v.CoastalKnown = true;
    });
}

void HandleSpareNavareasReply(Egc& e, const QString& reply) {
    const SpareNavareas spare = ReadSpareNavareas(reply);
    // This configuration flag also decides how many NAVAREA lists the form shows and what
    // BuildSettingSequence writes.
    e.F.gConfiguration.Support4ExtraNavAreas = spare.Header;
    EditValues(e, [&](EgcSetupValues& v) {
        if (spare.Header) {
            v.Navarea = spare.Values;
            // Ticked when the list holds any number, cleared when it holds none.
            v.AddNavarea = spare.AnyNumeric ? kBoxTicked : kBoxClear;
        } else {
            // An older unit without the list: whether it uses extra NAVAREAs is unknown.
            v.AddNavarea = kBoxGrey;
        }
    });
    UnloadWaitForm(e);
    ShowEGCForm(e);
}

void HandleEGCReceiverOnlyReply(Egc& e, const QString& reply) {
    const qsizetype at = reply.indexOf(QStringLiteral("value is "));
    // The character just after the nine characters of "value is ". For example, "value is 1" gives
    // ticked and "value is 0" gives cleared. Any other character, a missing phrase, or a reply
    // that ends there gives grey.
    const QChar c = at >= 0 && at + 9 < reply.size() ? reply[at + 9] : QChar();
    const qint8 value = c == '1' ? kBoxTicked : c == '0' ? kBoxClear : kBoxGrey;
    EditValues(e, [&](EgcSetupValues& v) { v.EGCOnly = value; });
    UnloadWaitForm(e);
    ShowEGCForm(e);
}

EgcSettingsSent SendEGCSettings(Egc& e, const EgcSetupValues& values) {
    // Without a query the dialog shows only defaults, and writing them would overwrite the
    // transceiver's settings.
    if (!e.F.gSession.MesConnected() || !e.Setup.Queried) return EgcSettingsSent::NoLink;
    const EgcSettingSequence seq =
        BuildSettingSequence(values, e.F.gConfiguration.Support4ExtraNavAreas, e.Setup.FixedPositionsSupported);
    // The next opening gives the transceiver the stored positions: sent without them stored, they
    // would be taken back then.
    if (!SaveAppSetting(e.F, e.F.gProductName, QStringLiteral("Config"), QStringLiteral("Fixed Positions"),
                        seq.Positions))
        return EgcSettingsSent::NotStored;
    // Commands are queued in the sequence's order.
    for (const QString& command : seq.Commands) QueueCommand(e.L, command, true, false);
    return EgcSettingsSent::Sent;
}

void OpenEnidList(Egc& e) {
    // Without the link nothing is queued and no wait form appears.
    if (!e.F.gSession.MesConnected()) return;
    if (e.L.Windows.Window) e.L.Windows.Window->ShowWaitForm();
    QueueCommand(e.L, QStringLiteral("st -g"), true, false);
}

void SaveEnidReply(Egc& e, const QString& reply) { e.gENID.SaveData(reply, e.L.Dialogue.EchoTerminator); }

void ShowENIDForm(Egc& e) {
    if (e.Setup.Windows) e.Setup.Windows->ShowEnidList();
}

// Every handler holds `e` by reference, so the Egc must outlive the dispatch entries.
void RegisterEgcSetupHandlers(Egc& e) {
    auto& d = e.L.Dispatch;
    d.HandleFixedPositionsReply = [&e](const QString& r) { HandleFixedPositionsReply(e, r); };
    d.HandleEGCReceiverOnlyReply = [&e](const QString& r) { HandleEGCReceiverOnlyReply(e, r); };
    d.HandleEGCSettingsReply = [&e](const QString& r) { HandleEGCSettingsReply(e, r); };
    d.HandleCoastalAreasReply = [&e](const QString& r) { HandleCoastalAreasReply(e, r); };
    d.HandleSpareNavareasReply = [&e](const QString& r) { HandleSpareNavareasReply(e, r); };
    d.cENID.SaveData = [&e](const QString& r) { SaveEnidReply(e, r); };
    d.cENID.ShowList = [&e] { ShowENIDForm(e); };
}

}  // namespace tidepost
