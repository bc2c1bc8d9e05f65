#pragma once
#include "config/ConfigCore.h"
#include "platform/ISettingsStore.h"

namespace tidepost::test {

// The configuration area with the two passwords as the settings store holds them.
struct StoredPasswords : ConfigCore {
    QString Stored(const char* key) { return f.Os.Settings->Get(f.gProductName, "Config", key, "<none>"); }
    void Store(const char* key, const QString& value) { f.Os.Settings->Save(f.gProductName, "Config", key, value); }
};

}  // namespace tidepost::test
