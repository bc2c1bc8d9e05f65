/*
 * Holds the fixed table of Actions, status-query and mobile-number commands and the helpers that
 * look up a row by menu-item name, queue its line as its guard allows, and count its hot-list use.
 * The table is a function-local static built on first use and shared by every lookup. Callers run
 * RunActionsCommand first and CountActionsCommand after it, each looking the row up again by name.
 */
#include "mainwindow/ActionsCommandTable.h"

#include "foundation/Foundation.h"
#include "foundation/MenuItemNames.h"
#include "link/CommandQueue.h"
#include "link/Link.h"
#include "mainwindow/HotListHooks.h"

namespace tidepost {

namespace {
// Parent hot-list ids: the four login rows count under the first, the five preferred-ocean rows
// under the second.
constexpr int kLogin = 2048;
constexpr int kSetPreferredOcean = 2056;
}  // namespace

// Fields run in ActionsCommand's order: Item, Text, AtFront, AllowDuplicate, Guard, HotListId,
// ParentId, PreferredOcean. The rows for aborting a transmission and for the position have no
// hot-list id or parent and are never counted.
const QList<ActionsCommand>& ActionsCommandTable() {
    using G = ActionsGuard;
    // The login commands name the ocean's coordination station: ocean index times 100 plus 44.
    static const QList<ActionsCommand> table = {
        {MenuItems::LoginEastMenu, "li 144", true, true, G::Connected, 2049, kLogin, {}},
        {MenuItems::LoginPacificMenu, "li 244", true, true, G::Connected, 2050, kLogin, {}},
        {MenuItems::LoginIndianMenu, "li 344", true, true, G::Connected, 2051, kLogin, {}},
        {MenuItems::LoginWestMenu, "li 44", true, true, G::Connected, 2052, kLogin, {}},
        {MenuItems::LogoutMenu, "lo", true, true, G::Connected, 2053, 0, {}},
        {MenuItems::PreferredEastMenu, "se -o e", false, true, G::Connected, 2049, kSetPreferredOcean, "East"},
        {MenuItems::PreferredPacificMenu, "se -o p", false, true, G::Connected, 2050, kSetPreferredOcean, "Pacific"},
        {MenuItems::PreferredIndianMenu, "se -o i", false, true, G::Connected, 2051, kSetPreferredOcean, "Indian"},
        {MenuItems::PreferredWestMenu, "se -o w", false, true, G::Connected, 2052, kSetPreferredOcean, "West"},
        {MenuItems::PreferredNoneMenu, "se -o n", false, true, G::Connected, 2057, kSetPreferredOcean, "None"},
        {MenuItems::mnuAbortTransmission, "cl", false, true, G::None, 0, 0, {}},
        {MenuItems::TransceiverStatusMenu, "st -w", true, true, G::ConnectedElseWindow, 2007, 0, {}},
        {MenuItems::GPSStatusMenu, "ru -g", true, false, G::ConnectedElseWindow, 2008, 0, {}},
        {MenuItems::PositionInfoMenu, "se -p", false, false, G::None, 2009, 0, {}},
        {MenuItems::mnuLatestDistress, "st -a", true, false, G::None, 2023, 0, {}},
        {MenuItems::mobileNoMenu, {}, false, false, G::ConfigPassword, 2035, 0, {}},
    };
    return table;
}

// A linear scan where the first matching Item wins. An unknown name gets a default row with empty
// Text, Guard None and HotListId 0, so RunActionsCommand returns true without queuing anything and
// CountActionsCommand does nothing.
const ActionsCommand& ActionsCommandRow(const QString& item) {
    static const ActionsCommand none;
    for (const ActionsCommand& row : ActionsCommandTable())
        if (row.Item == item) return row;
    return none;
}

bool RunActionsCommand(Foundation& f, Link& link, const QString& item) {
    const ActionsCommand& row = ActionsCommandRow(item);
    // Only the Connected and ConnectedElseWindow guards are checked here. ConfigPassword and None
    // pass, and the ConfigPassword row has no line, so its password check is left to the caller.
    const bool connected = f.gSession.MesConnected();
    if ((row.Guard == ActionsGuard::Connected || row.Guard == ActionsGuard::ConnectedElseWindow) && !connected)
        return false;
    // A refused line (a waiting copy, or the exit waiting for a download) changes nothing else:
    // the other steps run as if it had been queued.
    if (!row.Text.isEmpty()) QueueCommand(link, row.Text, row.AllowDuplicate, row.AtFront);
    // True says only that the guard let the row through; the result of QueueCommand is not looked
    // at.
    return true;
}

void CountActionsCommand(const HotListHooks& hotList, const QString& item) {
    const ActionsCommand& row = ActionsCommandRow(item);
    // Rows without a parent pass ParentId 0.
    if (row.HotListId != 0) hotList.Count(row.HotListId, row.ParentId);
}

}  // namespace tidepost
