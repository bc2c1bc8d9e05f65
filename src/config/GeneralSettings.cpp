#include "config/GeneralSettings.h"

#include <utility>

#include "foundation/Foundation.h"
#include "foundation/IniFile.h"
#include "foundation/SettingKeys.h"
#include "link/CommandQueue.h"
#include "link/CommonDialogs.h"
#include "link/Link.h"
#include "link/TransceiverIdentity.h"

namespace tidepost {

namespace {

QString Flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

void QueueMesPrinterSetUp(Link& link, const GeneralSettings& s) {
    const QString setUp = MesPrinterSetUp(s.PageLines, s.LineWidth, s.WrapMargin);
    // Only a set-up that is on its way counts: a refused one must not keep the printing routine
    // from sending its own.
    if (QueueCommand(link, setUp, false, true) || link.Dialogue.CommandQueue.contains(setUp))
        link.Transceiver.MesPrinterConfigured = true;
}

}  // namespace

GeneralSettingsNotStored StoreGeneralSettings(Link& link, const GeneralSettings& s) {
    Foundation& f = link.F;
    const std::pair<const SettingKey&, QString> values[] = {
        {kUseMesPrinter, s.UseMesPrinter ? "True" : "False"},
        {kPageLines, s.PageLines},
        {kLineWidth, s.LineWidth},
        {kWrapMargin, s.WrapMargin},
        {kNewMessageNotify, Flag(s.NewMessageNotify)},
        {kAllowRemoteConfig, Flag(s.AllowRemoteConfig)},
        {kPrintIncomingMsg, Flag(s.PrintIncomingMsg)},
        {kPrintEgcs, Flag(s.PrintEgcs)},
        {kPrintMsgConf, Flag(s.PrintMsgConf)},
        {kDefaultMsgAddress, s.DefaultMsgAddress},
        {kDefaultMsgType, s.DefaultMsgType},
        {kDefaultMsgFormat, s.DefaultMsgFormat},
    };
    GeneralSettingsNotStored failed;
    for (const auto& [key, value] : values) {
        if (!StoreSetting(f, key, value)) {
            failed.What = GeneralSettingsNotStored::Setting;
            failed.Key = &key;
            return failed;
        }
    }
    if (!SetIniValue(f, "[InHarbourButton]", Flag(s.ShowInHarbourButton), false)) {
        failed.What = GeneralSettingsNotStored::InHarbourButton;
        return failed;
    }
    // Handed to the settings file's writer: OK does not wait for the disk, and a write that fails
    // is told once it is known (the values stay in memory for the next save).
    if (const FileError error = WriteIniFileChecked(f)) {
        failed.What = GeneralSettingsNotStored::SettingsFile;
        failed.Error = error;
        return failed;
    }
    if (s.UseMesPrinter && f.gSession.MesConnected()) QueueMesPrinterSetUp(link, s);
    UpdateMenusForMobileType(link);
    return failed;
}

}  // namespace tidepost
