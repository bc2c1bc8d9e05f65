/*
 * Enables, disables and hides menu items and hot-list entries. They follow whether the transceiver
 * link is up, the session's SOLAS and mobile types, the screen size and whether a vessel name is
 * stored. UpdateMenu sets the menu actions, found by object name, and then calls
 * EnableHotListItems, which applies the same state to hot-list ids. Both refresh the electronic
 * forms menu when its folder exists.
 */
#include <QAction>
#include <QScreen>

#include "foundation/Foundation.h"
#include "foundation/HotList.h"
#include "foundation/MenuItemNames.h"
#include "foundation/SettingKeys.h"
#include "mainwindow/ElectronicFormsMenu.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainFormCaptions.h"

namespace tidepost {

namespace {

// Compact mode needs room for the layout it drops to.
bool CompactModeFits(const QSize& screen) { return screen.width() >= 800 && screen.height() >= 600; }

// The two distress-setup items are for transceivers with distress alerting.
bool HasDistressAlerting(const CSession& s) {
    // For example, SOLAS type 2 or 3 qualifies whatever the mobile type, mobile type 5 qualifies
    // under any SOLAS type, and SOLAS type 1 with mobile type 4 does not.
    return s.SolasType() == 2 || s.SolasType() == 3 || s.MobileType() == 5;
}

}  // namespace

// With no screen, this returns an invalid QSize of -1 by -1, so CompactModeFits then returns
// false.
QSize MainForm::CurrentScreenSize(const MainForm& form) {
    const QScreen* s = form.screen();
    return s != nullptr ? s->size() : QSize();
}

// Only ever enables an item; an unknown name is ignored.
void MainForm::EnableMenuItem(const QString& objectName) {
    if (auto* item = findChild<QAction*>(objectName)) item->setEnabled(true);
}

// The link came up or went down (or another transceiver answers): the items of the commands
// that talk to the transceiver follow it, and so do their hot-list entries.
void MainForm::UpdateMenu(bool bEnable) {
    const FormControls controls(*this);
    // Null when the name is not found or the control found is not a QAction.
    const auto item = [&controls](const char* name) {
        return qobject_cast<QAction*>(controls.Find(QString::fromLatin1(name)));
    };
    const auto enable = [&](std::initializer_list<const char*> names, bool value) {
        for (const char* name : names)
            if (QAction* a = item(name)) a->setEnabled(value);
    };
    const CSession& s = m_foundation.gSession;

    enable({MenuItems::InsertPosition, MenuItems::insertmobilenumber, MenuItems::Insertutcdatetime}, bEnable);
    UpdateMnuInsertVesselName();
    enable({MenuItems::SendMessage, MenuItems::DistressGeneratorMenu, MenuItems::mnuLatestDistress}, bEnable);
    // The two items are shown only while the link is up and the transceiver has distress alerting.
    // DistressGeneratorMenu is first enabled above, then shown or hidden here.
    const bool distressSetup = HasDistressAlerting(s) && bEnable;
    for (const char* name : {MenuItems::DistressTestModeMenu, MenuItems::DistressGeneratorMenu})
        if (QAction* a = item(name)) a->setVisible(distressSetup);
    // The position item's check mark is cleared on every call, whether the link comes up or goes
    // down.
    if (QAction* position = item(MenuItems::PositionInfoMenu)) {
        position->setEnabled(bEnable);
        position->setChecked(false);
    }
    enable(
        {MenuItems::LoginMenu, MenuItems::LogoutMenu, MenuItems::ScanMenu, MenuItems::SetPreferredOceanMenu,
         MenuItems::TransceiverStatusMenu, MenuItems::GPSStatusMenu, MenuItems::LinktestMenu, MenuItems::ConfigEGCMenu,
         MenuItems::RoutingMenu, MenuItems::DNID, MenuItems::DNIDMenu, MenuItems::ENIDMenu, MenuItems::LMAlertSetting,
         MenuItems::TerminalModeMenu, MenuItems::LESMenu, MenuItems::mobileNoMenu, MenuItems::SetPcTimeMenu},
        bEnable);
    // Transceiver items kept outside the named list follow the link the same way.
    for (QAction* extra : m_menuItems.TransceiverItems) extra->setEnabled(bEnable);
    for (const char* name : {MenuItems::mnuDebug, MenuItems::mnuTest})
        if (QAction* a = item(name)) a->setVisible(false);
    // Depends on the screen only, not on the link: 1024 by 768 enables it, while 800 by 599 does
    // not.
    enable({MenuItems::mnuCompactMode}, CompactModeFits(CurrentScreenSize(*this)));
    if (m_forms->FolderExists) m_forms->Update();
    EnableHotListItems(bEnable);
}

void MainForm::EnableHotListItems(bool bEnable) {
    // Without a hot list there is nothing to update.
    if (!m_hotList->List()) return;
    cHotList& list = *m_hotList->List();
    for (int id : {1990, 1993, 1994, 2020, 2022, 2023}) list.Enable(id, bEnable);
    // The hot list withholds the distress setup from SOLAS type 1 only, whatever the mobile type.
    const bool distress = m_foundation.gSession.SolasType() == 1 ? false : bEnable;
    // 2022 was already set above; this later call wins, so with SOLAS type 1 and the link up, 2022
    // ends disabled.
    for (int id : {2024, 2022}) list.Enable(id, distress);
    for (int id : {2009, 2049, 2050, 2051, 2052, 2053, 2055, 2007, 2008, 2058, 2028, 2031,
                   2017, 2029, 2030, 2032, 2010, 2033, 2035, 2037, 2038, 2039, 2040, 2041})
        list.Enable(id, bEnable);
    // Like the compact-mode menu item, 2011 follows the screen size, not the link.
    list.Enable(2011, CompactModeFits(CurrentScreenSize(*this)));
    if (m_forms->FolderExists) m_forms->Update();
}

void MainForm::UpdateMnuInsertVesselName() {
    Foundation& f = m_foundation;
    // The insert-vessel-name item and its hot-list entry 1996 are enabled exactly when a non-empty
    // vessel name is stored, whatever the link state.
    const bool stored = !ReadSetting(f, kVesselName).isEmpty();
    if (auto* item =
            qobject_cast<QAction*>(FindFormControl(*this, QString::fromLatin1(MenuItems::mnuInsertVesselName))))
        item->setEnabled(stored);
    if (cHotList* list = m_hotList->List()) list->Enable(1996, stored);
}

}  // namespace tidepost
