#pragma once
#include <QString>
#include <QStringList>

namespace tidepost {

struct Reporting;

// The lines of address.dat as the address book's owner keeps them in memory; none before the book
// has been read.
const QStringList& AddressBookLines(const Reporting& r);

// The reply to a bare "rs": the notice when the transceiver has no message reporting; otherwise
// the listing fills the dialog, its destination list comes from the address book, and the dialog
// is shown. A listing that cannot be read whole shows nothing.
void HandleMessageReportingReply(Reporting& r, const QString& reply);

}  // namespace tidepost
