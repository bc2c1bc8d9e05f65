#include "config/ServiceProviders.h"

#include <QStringList>

#include "foundation/CodePageText.h"
#include "foundation/Foundation.h"
#include "foundation/UsefullRoutines.h"

namespace tidepost {

bool StoreServiceProvider(Foundation& f, const IspFields& v, QWidget* owner) {
    // Said over the dialog, before SetISPData would say it over the main window.
    if (!FitsCodePage(f, QStringList(v.begin(), v.end()).join(QString()), CodePageUse::Save, owner)) return false;
    // SetISPData turns "<CRLF>" in the prefix and the delimiter back into line breaks.
    return SetISPData(f, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12], v[13],
                      v[14], v[15]) >= 0;
}

ServiceProvidersSaved SaveServiceProviders(Foundation& f, bool readFailed, const IspFields& shown, QWidget* owner) {
    // Writing now would replace the providers of isp.dat by a list that never held them.
    if (readFailed) return ServiceProvidersSaved::NotRead;
    if (!TrimBlanks(shown[0]).isEmpty() && !StoreServiceProvider(f, shown, owner))
        return ServiceProvidersSaved::EntryRefused;
    WriteIspFile(f);
    ApplyDefaultIsp(f);
    return ServiceProvidersSaved::Saved;
}

}  // namespace tidepost
