/*
 * Reads the transceiver's distress replies into stored values, configuration entries, the closing
 * of the busy window and calls on the distress windows. RegisterDistressHandlers fills the link's
 * dispatch slots with lambdas that hold the Distress by reference, so it must outlive the link's
 * use of them. The ShowDistressGeneratorOnReply and ShowLmAlertSettingsOnReply flags are set
 * elsewhere and cleared here once a reply has acted on them. Every window call is skipped while
 * GeneratorWindows is null; the reply is still read and stored.
 */
#include "distress/Distress.h"

#include "distress/IDistressGeneratorWindows.h"
#include "distress/TestModeReplies.h"
#include "foundation/ErrorHandling.h"
#include "foundation/Foundation.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/MlText.h"
#include "foundation/UsefullRoutines.h"
#include "foundation/cErrorLog.h"
#include "link/Link.h"
#include "messages/Messages.h"

namespace tidepost {

Distress::Distress(Foundation& foundation, Link& link, Messages& messages)
    : F(foundation), L(link), M(messages) {}

void RegisterDistressHandlers(Distress& d) {
    Link& link = d.L;
    link.DistressTest = &d.Test;
    // Each lambda captures d by reference; only the reply text comes from the link.
    link.Dispatch.HandleDistressTestModeReply = [&d](const QString& reply) {
        HandleDistressTestModeReply(d.L, d.Test.Machine, reply);
    };
    link.Dispatch.HandleLatestDistressReply = [&d](const QString& reply) { HandleLatestDistressReply(d, reply); };
    link.Notifications.SetDistressTestModeActive = [&link](bool active) { SetDistressTestModeActive(link, active); };
    link.Dispatch.HandleDistressGeneratorReply = [&d](const QString& reply) { HandleDistressGeneratorReply(d, reply); };
    link.Dispatch.ExtractOption112Les = [&d](const QString& reply) { ExtractOption112Les(d, reply); };
    link.Dispatch.ExtractNatureOfDistress = [&d](const QString& reply) { ExtractNatureOfDistress(d, reply); };
}

void HandleDistressGeneratorReply(Distress& d, const QString& reply) {
    using Outcome = DistressGeneratorReading::Outcome;
    Foundation& f = d.F;
    // Without a connected transceiver the reply is dropped: nothing is stored and the busy window
    // is not closed here.
    if (!f.gSession.MesConnected()) {
        ErrorLog(f).AddLine(QStringLiteral("DistressGenerator was NULL"));
        return;
    }
    const DistressGeneratorReading reading =
        ReadDistressGeneratorReply(reply, d.L.Dialogue.EchoTerminator, d.GeneratorValues);
    if (reading.outcome == Outcome::ErrorLine) {
        // The busy window would otherwise stay for good; the open request stays for the next read.
        UnloadWaitForm(d.L);
        // An error line starting "ERROR 550" only closes the busy window; any other error line is
        // shown in a box and also closes the generator dialog.
        if (!reading.errorLine.startsWith(QStringLiteral("ERROR 550"))) {
            QueueMessageBox(f, reading.errorLine, QStringLiteral("Error"));
            if (d.GeneratorWindows) d.GeneratorWindows->CloseDistressGenerator();
        }
        return;
    }
    // The LES sets the last ocean and that ocean's alert LES, whether or not the values load.
    if (reading.les) {
        const OceanIndex ocean = GetOceanOfLes(*reading.les);
        f.gConfiguration.SetLastOcean(ocean);
        f.gConfiguration.SetDistressGenLes(ocean, std::int16_t(*reading.les));
    }
    // Stored before the Failed check, so a failed reading replaces the previous values too.
    d.GeneratorValues = reading.values;
    if (reading.outcome == Outcome::Failed) {
        UnloadWaitForm(d.L);
        // A failure from an illegal argument shows the error box without reopening the dialog; the
        // open flag stays set on this path.
        if (d.ShowDistressGeneratorOnReply && !reading.illegalArgument && d.GeneratorWindows)
            d.GeneratorWindows->ShowDistressGenerator();
        QueueMessageBox(f, MlText(f, 2806, "Error: Distress generator values could not be loaded"),
                        MlText(f, 2544, "Error"));
        return;
    }
    const int type = f.gSession.MobileType();
    // For mobile types 1 and 4 the handler stops here, leaving the busy window and the open flag
    // as they are.
    if (type == 1 || type == 4) return;
    UnloadWaitForm(d.L);
    if (d.ShowDistressGeneratorOnReply && d.GeneratorWindows) d.GeneratorWindows->ShowDistressGenerator();
    d.ShowDistressGeneratorOnReply = false;
}

void ExtractOption112Les(Distress& d, const QString& reply) {
    const AlertLesReading reading = ReadAlertLesReply(reply);
    if (reading.form == AlertLesReading::Form::Maritime) {
        // Oceans 0 to 3; an ocean the reply leaves out keeps its stored LES, and text that is not
        // a number stores 0 by QString::toInt.
        for (int n = 0; n < 4; ++n)
            if (reading.les[n]) d.F.gConfiguration.SetDistressGenLes(OceanIndex(n), std::int16_t(reading.les[n]->toInt()));
    } else if (reading.form != AlertLesReading::Form::None && d.GeneratorWindows) {
        d.GeneratorWindows->FillAlertLes(reading);
    }
    // An error still leaves the LES already stored or filled above, but nothing is opened.
    if (reading.errorNumber != 0) {
        QueueMessageBox(d.F, ComposeErrorText(QStringLiteral("ExtractOption112Les"), reading.errorNumber,
                                              reading.errorDescription),
                        ErrorTitle(reading.errorNumber));
        return;
    }
    // The maritime form only stores; just the land-mobile and LES-id forms may open the settings
    // window.
    const bool opens = reading.form == AlertLesReading::Form::LandMobile || reading.form == AlertLesReading::Form::LesIds;
    if (opens && d.ShowLmAlertSettingsOnReply) {
        UnloadWaitForm(d.L);
        if (d.GeneratorWindows) d.GeneratorWindows->ShowLmAlertSettings();
        d.ShowLmAlertSettingsOnReply = false;
    }
}

void ExtractNatureOfDistress(Distress& d, const QString& reply) {
    const std::optional<int> nature = ReadNatureOfDistressReply(reply);
    if (nature && d.GeneratorWindows) d.GeneratorWindows->ShowLandMobileNature(*nature);
    // Only units with an alert LES per ocean are asked for the reply that opens the settings; for
    // the others this is the last reply, and the busy window must not stay for good.
    const int type = d.F.gSession.ProductType();
    if (type != 5 && type != 4 && d.ShowLmAlertSettingsOnReply) {
        UnloadWaitForm(d.L);
        d.ShowLmAlertSettingsOnReply = false;
    }
}

void HandleLatestDistressReply(Distress& d, const QString& reply) {
    const LatestDistressValues values = ReadLatestDistressReply(d.F, reply);
    // The busy window closes before the window is filled, even when there is no window to fill.
    UnloadWaitForm(d.L);
    if (d.LatestDistressWindow) d.LatestDistressWindow->ShowLatestDistress(values);
}

}  // namespace tidepost
