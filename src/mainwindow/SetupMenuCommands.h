#pragma once
#include <QObject>

namespace tidepost {

struct AreaDialogs;
struct Foundation;
struct HotListHooks;
class IMenuWindow;

// The Setup menu's commands and their kin (signature, position reporting, test sound, system
// information): each opens its dialog through the interface of the area that owns it, behind the
// configuration password where it changes the transceiver's settings, and counts its use in the
// hot list.
class SetupMenuCommands : public QObject {
public:
    SetupMenuCommands(Foundation& f, const AreaDialogs& dialogs, const HotListHooks& hotList, IMenuWindow& window);

    void ConfigEGCMenu_Click();
    void ConfigPasswordMenu_Click();
    void DefineSignature_Click();
    void DNID_Click();
    void DNIDMenu_Click();
    void ENIDMenu_Click();
    void EMailServicesMenu_Click();
    void LESMenu_Click();
    void mnuRemoteConfigPassword_Click();
    void mnuSettings_Click();
    void mnuTestSound_Click();
    void mnuVesselData_Click();
    void RoutingMenu_Click();
    void SetDefaultISPMenu_Click();
    void SetDefaultLESMenu_Click();
    void SetPcTimeMenu_Click();
    void SystemInfoMenu_Click();
    void TransmitPasswordMenu_Click();

private:
    Foundation& m_f;
    const AreaDialogs& m_dialogs;
    const HotListHooks& m_hotList;
    IMenuWindow& m_window;
};

}  // namespace tidepost
