#pragma once
#include <QString>
#include <QStringList>

namespace tidepost {

struct Foundation;
struct Reporting;

// The lines of address.dat; none when it is missing or cannot be read.
QStringList AddressBookLines(Foundation& f);

// The reply to a bare "rs": the notice when the transceiver has no message reporting; otherwise
// the listing fills the dialog, its destination list comes from the address book, and the dialog
// is shown. A listing that cannot be read whole shows nothing.
void HandleMessageReportingReply(Reporting& r, const QString& reply);

}  // namespace tidepost
