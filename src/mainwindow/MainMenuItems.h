#pragma once
#include <QList>
#include <QMap>

#include "link/ILinkMenus.h"

class QAction;
class QMenu;

namespace tidepost {

// The main window's menu items that its own code checks, enables or fills; the others are found
// by name.
struct MainMenuItems {
    QAction* LogPCComm = nullptr;
    QAction* CompactMode = nullptr;
    QAction* ViewDistressEditor = nullptr;
    QAction* Cut = nullptr;
    QAction* Copy = nullptr;
    QAction* Paste = nullptr;
    // The Forms menu, listing the forms of the forms folder.
    QMenu* Forms = nullptr;
    // The items the identity and status replies show, hide and check.
    QMap<LinkMenu, QAction*> LinkMenus;
    // Further items that need the transceiver (AddTransceiverMenuItem).
    QList<QAction*> TransceiverItems;
};

}  // namespace tidepost
