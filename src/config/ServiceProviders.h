#pragma once
#include <QString>
#include <array>

#include "foundation/IspFile.h"

class QWidget;

namespace tidepost {

struct Foundation;

// The sixteen fields of one provider as the provider dialog shows them, in file order: the
// text-start prefix (10) and the delimiter (13) with their line breaks written "<CRLF>".
using IspFields = std::array<QString, kIspFieldCount>;

// Stores the provider in the provider list, replacing the one of that name or adding one. False,
// nothing stored, when a field holds what isp.dat cannot keep: a character its code page lacks
// (said over `owner`), a "|" or a line break.
bool StoreServiceProvider(Foundation& f, const IspFields& fields, QWidget* owner = nullptr);

// What OK of the provider dialog came to.
enum class ServiceProvidersSaved {
    Saved,         // isp.dat written (a failed write told by the write) and the default provider applied
    NotRead,       // isp.dat could not be read when the dialog opened: nothing stored or written
    EntryRefused,  // the provider shown could not be stored (told): nothing written
};
// OK of the provider dialog: unless isp.dat could not be read at the dialog's opening, the
// provider shown (a name that is not blank) is stored, isp.dat written from the list, and the
// default provider's LESs set from it.
ServiceProvidersSaved SaveServiceProviders(Foundation& f, bool readFailed, const IspFields& shown,
                                           QWidget* owner = nullptr);

}  // namespace tidepost
