#include "reporting/MessageReportingHandler.h"

#include "foundation/DataFileText.h"
#include "foundation/Foundation.h"
#include "foundation/UsefullFileRoutines.h"
#include "link/Link.h"
#include "messages/AddressBookFile.h"
#include "reporting/IReportingWindows.h"
#include "reporting/MessageReportingReply.h"
#include "reporting/Reporting.h"

namespace tidepost {

QStringList AddressBookLines(Foundation& f) {
    const QString path = AddressBookFilePath(f);
    if (!CheckFileExists(f, path)) return {};
    QByteArray bytes;
    if (ReadFileBytes(path, bytes)) return {};
    return SplitFileLines(f.Os.Codec.Decode(bytes));
}

void HandleMessageReportingReply(Reporting& r, const QString& reply) {
    const MessageReportingReply read = ReadMessageReportingReply(reply);
    if (read.Unsupported) {
        UnloadWaitForm(r.L);
        if (r.Windows) r.Windows->ShowNoMessageReporting();
        return;
    }
    if (read.Read == 0) return;
    if (r.Windows) r.Windows->FillMessageReporting(read);
    if (!read.Complete()) return;
    const MessageReportingDestinations destinations =
        FindMessageReportingDestinations(AddressBookLines(r.F), read.Settings.Address);
    UnloadWaitForm(r.L);
    if (r.Windows) r.Windows->ShowMessageReporting(destinations);
}

}  // namespace tidepost
