#pragma once
#include <QByteArray>

#include "config/ConfigCore.h"
#include "foundation/IspFile.h"

namespace tidepost::test {

inline QByteArray IniText(const TestPlatform& p) { return p.ReadDataFile("Tidepost.ini"); }

// Providers: A has every LES and both prefixes, B only a Pacific LES and a Bcc prefix, C no LES.
inline const QByteArray kIsp = "VERSION 100\r\n"
                               "Alpha|001|101|201|301|TO:|CC:|BCC:|SU:|STX:|SAC|28|;||||\r\n"
                               "Bravo||||2045|TO:||BCC:|SU:|STX:|SAC|28|;||||\r\n"
                               "Charlie|||||TO:|CC:||SU:|STX:|SAC|28|;||||\r\n";

// Bravo's Pacific LES moved to its Indian Ocean column, isp.dat read.
struct DefaultProviderCore : ConfigCore {
    DefaultProviderCore() {
        platform.WriteDataFile("isp.dat", QByteArray(kIsp).replace("Bravo||||2045", "Bravo|||2045|"));
        ReadIspFile(f);
    }
};

}  // namespace tidepost::test
