/*
 * Handles a message reporting reply. For a transceiver without the feature, it closes the wait
 * window and shows the notice. Otherwise each reply with rows fills the dialog. Once the reply is
 * complete, the address book's destinations are matched to the reply's address and the dialog is
 * shown.
 */
#include "reporting/MessageReportingHandler.h"

#include "foundation/Foundation.h"
#include "link/Link.h"
#include "messages/Messages.h"
#include "reporting/IReportingWindows.h"
#include "reporting/MessageReportingReply.h"
#include "reporting/Reporting.h"

namespace tidepost {

const QStringList& AddressBookLines(const Reporting& r) { return r.M.AddressBook.Lines(); }

void HandleMessageReportingReply(Reporting& r, const QString& reply) {
    const MessageReportingReply read = ReadMessageReportingReply(reply);
    if (read.Unsupported) {
        UnloadWaitForm(r.L);
        if (r.Windows) r.Windows->ShowNoMessageReporting();
        return;
    }
    // A reply with no rows read changes nothing and leaves the wait window open.
    if (read.Read == 0) return;
    if (r.Windows) r.Windows->FillMessageReporting(read);
    // An incomplete reply keeps the wait window open until a later reply completes it.
    if (!read.Complete()) return;
    const MessageReportingDestinations destinations =
        FindMessageReportingDestinations(AddressBookLines(r), read.Settings.Address);
    UnloadWaitForm(r.L);
    if (r.Windows) r.Windows->ShowMessageReporting(destinations);
}

}  // namespace tidepost
