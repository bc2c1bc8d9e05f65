#include "distress/ui/DistressUi.h"

#include <QLabel>

#include "distress/Distress.h"
#include "messages/Messages.h"

namespace tidepost {

DistressUi::DistressUi(Distress& d)
    : D(d),
      F(d.F),
      L(d.L),
      Alarms(d.F),
      DistressMessageForm(*this),
      EGC_DistressMsgForm(*this),
      TestWindow(*this),
      LatestDistressForms([this] { return new LatestDistressForm(*this); }) {
    D.M.DistressMessageForm = &DistressMessageForm;
    D.LatestDistressWindow = this;
}

DistressUi::~DistressUi() {
    // The generator's hooks lead into these windows: once they go, a later reply shows nothing.
    D.ShowDistressGenerator = nullptr;
    D.CloseDistressGenerator = nullptr;
    D.FillAlertLes = nullptr;
    D.ShowLmAlertSettings = nullptr;
    D.ShowLandMobileNature = nullptr;
    if (D.M.DistressMessageForm == &DistressMessageForm) D.M.DistressMessageForm = nullptr;
    if (D.LatestDistressWindow == this) D.LatestDistressWindow = nullptr;
}

void DistressUi::ShowLatestDistress(const LatestDistressValues& values) {
    LatestDistressForm& form = LatestDistressForms.get();
    form.LatestDistressField->setText(values.Alert);
    form.LatestDistressTestField->setText(values.Test);
    form.show();
    form.raise();
}

void DistressUi::OpenDistressGenerator() { tidepost::OpenDistressGenerator(*this); }

void DistressUi::OpenLmAlertSettings() { tidepost::OpenLmAlertSettings(*this); }

}  // namespace tidepost
