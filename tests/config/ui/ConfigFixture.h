#pragma once
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "config/ConfigCore.h"
#include "config/Config.h"
#include "config/ui/ConfigUi.h"
#include "config/ui/DefaultISPForm.h"
#include "config/ui/DefaultLESForm.h"
#include "config/ui/EMailServicesForm.h"
#include "config/ui/LESConfigForm.h"
#include "config/ui/LesEditForm.h"
#include "config/ui/LesServicesForm.h"
#include "config/Routing.h"
#include "config/ui/RoutingForm.h"
#include "config/ui/SettingsForm.h"
#include "config/ui/SetupDialogs.h"
#include "config/ui/StatusDialogs.h"
#include "messages/ui/MessagesUi.h"

namespace tidepost::test {

// The windows of the configuration area over one of its core fixtures: the message area's
// windows (the address book the provider's Cc and Bcc reach) and the area's own, all let go at
// the end.
template <typename Core>
struct WithConfigWindows : Core {
    MessagesUi ui{this->m};
    ConfigUi cu{this->c};

    ~WithConfigWindows() override {
        cu.UnloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// The configuration area with its windows.
using ConfigFixture = WithConfigWindows<ConfigCore>;

}  // namespace tidepost::test
