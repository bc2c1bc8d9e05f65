#pragma once
#include <QString>

namespace tidepost {

struct Foundation;

// One value of the program's settings store: its section, its key and what a missing key reads as.
// A value that more than one area reads or stores is spelled once, here, and all of them go through
// the functions below.
struct SettingKey {
    const char* Section;
    const char* Key;
    const char* Default;
};

// What the settings dialog stores and the printing, message and remote paths read.
inline constexpr SettingKey kUseMesPrinter{"Settings", "UseMesPrinter", "0"};
inline constexpr SettingKey kPageLines{"Settings", "PageLines", "53"};
inline constexpr SettingKey kLineWidth{"Settings", "LineWidth", "70"};
inline constexpr SettingKey kWrapMargin{"Settings", "WrapMargin", "3"};
inline constexpr SettingKey kPCPrnTopMargin{"Settings", "PCPrnTopMargin", "3"};
inline constexpr SettingKey kPCPrnLeftMargin{"Settings", "PCPrnLeftMargin", "5"};
inline constexpr SettingKey kNewMessageNotify{"Settings", "NewMessageNotify", "1"};
inline constexpr SettingKey kAllowRemoteConfig{"Settings", "AllowRemoteConfig", "1"};
inline constexpr SettingKey kPrintIncomingMsg{"Settings", "PrintIncomingMsg", "0"};
inline constexpr SettingKey kPrintEgcs{"Settings", "PrintEgcs", "0"};
inline constexpr SettingKey kPrintMsgConf{"Settings", "PrintMsgConf", "0"};
inline constexpr SettingKey kDefaultMsgAddress{"Settings", "DefaultMsgAddress", ""};
inline constexpr SettingKey kDefaultMsgType{"Settings", "DefaultMsgType", ""};
inline constexpr SettingKey kDefaultMsgFormat{"Settings", "DefaultMsgFormat", ""};
// The send dialogue's last choice of a delivery confirmation, offered again next time.
inline constexpr SettingKey kMsgConfirmation{"Settings", "MsgConfirmation", "1"};

// The vessel data, stored by its dialog and put into messages by the editor and the forms server.
inline constexpr SettingKey kVesselName{"Settings", "VesselName", ""};
inline constexpr SettingKey kVesselType{"Settings", "VesselType", ""};
inline constexpr SettingKey kVesselFlag{"Settings", "VesselFlag", ""};
inline constexpr SettingKey kVesselDestination{"Settings", "VesselDestination", ""};
inline constexpr SettingKey kVesselCargo{"Settings", "VesselCargo", ""};
inline constexpr SettingKey kVesselComment{"Settings", "VesselComment", ""};

// The stored passwords (encoded), set in the configuration and asked for elsewhere.
inline constexpr SettingKey kConfigPassword{"Config", "Config Password", ""};
inline constexpr SettingKey kTransmitPassword{"Config", "Transmit Password", ""};
inline constexpr SettingKey kRemotePassword{"Config", "Remote Password", ""};

// The electronic forms' folder under the data folder.
inline constexpr SettingKey kElectronicFormsDir{"ElectronicForms", "Dir", "html"};

// Where an earlier version kept the outbox file of the last submission that went out: read at the
// start only when the sent-items folder holds no note of its own (kSubmissionNoteName).
inline constexpr SettingKey kLastSubmission{"Outbox", "LastSubmission", ""};

// The setting's text, its default when the store holds none.
QString ReadSetting(Foundation& f, const SettingKey& key);
// The setting's leading number; a text that does not begin with a number counts as 0.
qint64 SettingValue(Foundation& f, const SettingKey& key);
// Stores the setting; false when it could not be stored (nothing is said: the caller tells it).
bool StoreSetting(Foundation& f, const SettingKey& key, const QString& value);

}  // namespace tidepost
