#pragma once
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>

#include "foundation/Definitions.h"

namespace tidepost {

// One list of stations per ocean region 0 to 3 (West, East, Pacific, Indian).
using LesListsByOcean = std::array<QStringList, kOceanCount>;

// The configuration area's dialogs as the main window's menus, status strip and Send command open
// them, and the default provider's rule for the editor's address rows. Every dialog is shown
// modeless: a call returns at once, and a dialog already open comes to the front. ConfigUi
// implements it; the application hands it to the main window.
class IConfigDialogs {
public:
    virtual ~IConfigDialogs() = default;

    // Openings that query the transceiver first when it answers.
    virtual void OpenRoutingSetup() = 0;
    // Lists the providers, copies isp.dat to newisp.dat and shows the provider dialog.
    virtual void OpenEMailServices() = 0;
    virtual void ShowMobileNoChangeForm() = 0;

    // The configuration password dialog for the guarded command `purpose`, its box emptied: after
    // the right password its OK runs that command's action (IConfigMainWindow::RunConfigPasswordAction).
    virtual void ShowVerifyConfigPasswordForm(qint32 purpose) = 0;
    // The transmit password check before sending, its box emptied: its OK opens the send dialogue
    // once the right password is given.
    virtual void ShowVerifyTransmitPasswordForm() = 0;
    virtual void ShowConfigPasswordForm() = 0;
    virtual void ShowTransmitPasswordForm() = 0;
    virtual void ShowSettingsForm() = 0;
    virtual void ShowVesselDataForm() = 0;
    virtual void ShowTestSoundForm() = 0;
    virtual void ShowCommandForm() = 0;
    virtual void ShowSystemInfoForm() = 0;
    virtual void ShowSetLocalTimeForm() = 0;
    virtual void ShowDefaultISPForm() = 0;
    // The first-start question of the PC clock.
    virtual void ShowSetTimeForm() = 0;
    // The signature dialog with `signature` in its box `SignatureText`.
    virtual void ShowDefineSignatureForm(const QString& signature) = 0;
    // The LES lists dialog: each list `LesList(ocean)` cleared and filled with `lists` in order,
    // `EditButton(0)` to `EditButton(3)` disabled.
    virtual void ShowLESConfigForm(const LesListsByOcean& lists) = 0;
    // The default LES dialog: its lists filled as above and each ocean's stored station shown as
    // `shown` has it.
    virtual void ShowDefaultLESForm(const LesListsByOcean& lists, const std::array<QString, kOceanCount>& shown) = 0;

    // The default provider's rule for the editor's Cc and Bcc rows (and the address book's copies).
    virtual void ApplyIspCcBccAvailability() = 0;
};

}  // namespace tidepost
