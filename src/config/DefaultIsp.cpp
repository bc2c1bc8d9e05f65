/*
 * Keeps the default provider in the settings file and derives the Cc and Bcc rows, the dialog's
 * provider list and the default LES of each ocean from it. LoadDefaultIspChoices filters the
 * in-memory provider list by the current ocean and clears a default that is no longer listed.
 * StoreDefaultIsp writes the chosen name back and, when asked, copies the provider's four LES
 * fields into the settings file and the configuration.
 */
#include "config/DefaultIsp.h"

#include "config/Config.h"
#include "config/IConfigMainWindow.h"
#include "messages/IAddressBookWindows.h"
#include "messages/Messages.h"
#include "foundation/Foundation.h"
#include "foundation/IniFile.h"
#include "foundation/IspFile.h"

namespace tidepost {

namespace {

// Ocean indexes 0 to 3 map to the West, East, Pacific and Indian LES fields; any other index gives
// an empty string.
QString OceanLes(const IspRecord& r, int ocean) {
    switch (ocean) {
    case 0: return r.LesAorW;
    case 1: return r.LesAorE;
    case 2: return r.LesPor;
    case 3: return r.LesIor;
    default: return {};
    }
}

}  // namespace

void ApplyIspCcBccAvailability(Config& c) {
    Foundation& f = c.F;
    IConfigMainWindow* main = c.MainWindow;
    const QString name = GetIniValue(f, "[Default ISP]");
    if (name.isEmpty()) {
        if (main) {
            main->CcFieldVisible(false);
            main->BCcFieldVisible(false);
        }
        return;
    }
    // Element 8 drives the Bcc row and element 7 the Cc row, and each shows only when it is
    // non-empty.
    const bool bcc = !GetISPElement(f, name, 8).isEmpty();
    if (main) main->BCcFieldVisible(bcc);
    const bool cc = !GetISPElement(f, name, 7).isEmpty();
    if (main) main->CcFieldVisible(cc);
    if (c.M.AddressBookWindows) c.M.AddressBookWindows->EnableAddressBookCopies(cc, bcc);
}

DefaultIspChoices LoadDefaultIspChoices(Foundation& f) {
    DefaultIspChoices choices;
    QString name = GetIniValue(f, "[Default ISP]");
    // The providers are the owner's list in memory. Where the start could not read isp.dat (or the
    // operator kept an old one), nothing of it is known: the default stays as the program has it,
    // and a list the start could not read is read again for the next opening.
    if (!f.Isp.Read()) {
        f.Isp.ReadAgain();
        choices.ReadFailed = true;
    }
    const int ocean = f.gSession.CurrentOcean();
    bool listed = false;
    for (const IspRecord& r : f.gIspList) {
        if (r.Name.isEmpty()) continue;
        // An ocean above 3 means no ocean is known, so every named provider is offered; otherwise
        // only those with a LES there, e.g. ocean 2 keeps providers whose LesPor is set.
        if (ocean > 3 || !OceanLes(r, ocean).isEmpty()) choices.Names.append(r.Name);
        if (r.Name == name) listed = true;
    }
    if (!choices.ReadFailed) {
        // This runs only after a good read, so a failed read never clears the stored default.
        if (!listed) name.clear();
        SetIniValue(f, "[Default ISP]", name, true);
    }
    choices.Current = name;
    return choices;
}

void StoreDefaultIsp(Config& c, const QString& name, bool setDefaultLes) {
    Foundation& f = c.F;
    SetIniValue(f, "[Default ISP]", name, true);
    SetDefaultIspLesFromProvider(f, name);
    if (setDefaultLes) {
        const int index = GetISPData(f, name);
        if (index >= 0) {
            const IspRecord r = f.gIspList.at(index);
            const char* const keys[4] = {"[Default LES West]", "[Default LES East]", "[Default LES Pacific]",
                                         "[Default LES Indian]"};
            // Only ocean 3 passes true, so the settings file is written once, after all four keys
            // are set.
            for (int ocean = 0; ocean < 4; ++ocean) SetIniValue(f, keys[ocean], OceanLes(r, ocean), ocean == 3);
            for (int ocean = 0; ocean < 4; ++ocean)
                f.gConfiguration.SetDefaultLes(OceanIndex(ocean), OceanLes(r, ocean).left(3));
        }
    }
    if (c.MainWindow) c.MainWindow->MainFormSetUp();
}

}  // namespace tidepost
