/*
 * Reads and stores the product's own settings by SettingKey, turning the key's Latin-1 section,
 * key and default into QStrings.
 */
#include "foundation/SettingKeys.h"

#include "foundation/AppSettings.h"
#include "foundation/Foundation.h"
#include "foundation/UsefullRoutines.h"

namespace tidepost {

QString ReadSetting(Foundation& f, const SettingKey& key) {
    return GetAppSetting(f, f.gProductName, QString::fromLatin1(key.Section), QString::fromLatin1(key.Key),
                         QString::fromLatin1(key.Default));
}

// A missing key reads as its default first, so kPageLines gives 53 when nothing is stored.
qint64 SettingValue(Foundation& f, const SettingKey& key) { return LeadingNumber(ReadSetting(f, key)); }

bool StoreSetting(Foundation& f, const SettingKey& key, const QString& value) {
    return SaveAppSetting(f, f.gProductName, QString::fromLatin1(key.Section), QString::fromLatin1(key.Key), value);
}

}  // namespace tidepost
