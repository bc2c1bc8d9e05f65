#pragma once
#include <QString>

#include "platform/FileError.h"

namespace tidepost {

struct Foundation;
struct Link;
struct SettingKey;

// What the settings dialog keeps: the printer (the transceiver's, with its page, or a PC's),
// automatic printing, the new-message notice, remote configuration, the defaults of messages sent
// from electronic forms, and the in-harbour button.
struct GeneralSettings {
    bool UseMesPrinter = false;
    // The transceiver printer's page, digits as typed.
    QString PageLines;
    QString LineWidth;
    QString WrapMargin;
    bool NewMessageNotify = false;
    bool AllowRemoteConfig = false;
    bool PrintIncomingMsg = false;
    bool PrintEgcs = false;
    bool PrintMsgConf = false;
    QString DefaultMsgAddress;
    QString DefaultMsgType;
    QString DefaultMsgFormat;
    bool ShowInHarbourButton = false;
};

// Where storing the settings stopped. Nothing after it was stored and nothing was sent to the
// transceiver: its printer is not set up to values the program would not keep.
struct GeneralSettingsNotStored {
    enum Step {
        Nothing,          // all stored
        Setting,          // the settings store refused Key
        InHarbourButton,  // the settings file refused the in-harbour button (told by name already)
        SettingsFile,     // the settings file was refused its write (not loaded, not read whole): Error
    };
    Step What = Nothing;
    const SettingKey* Key = nullptr;
    FileError Error;
    explicit operator bool() const { return What != Nothing; }
};

// Stores every value in a fixed order, the in-harbour button into the settings file, and writes
// that file; stops at the first value not kept. With everything kept, the transceiver's printer
// is set up when it is chosen and the transceiver answers, and the menus follow the mobile type.
GeneralSettingsNotStored StoreGeneralSettings(Link& link, const GeneralSettings& settings);

}  // namespace tidepost
