#pragma once
#include <QByteArray>

namespace tidepost::test {

// An Atlantic East LES file: five stations, two of them named alike.
inline const QByteArray kAore = "101|Southbury\r\n102|Burum\r\n103|Yamaguchi\r\n105|Fucino\r\n112|Burum\r\n";

}  // namespace tidepost::test
