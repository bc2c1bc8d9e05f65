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
    D.GeneratorWindows = &GeneratorWindows;
}

DistressUi::~DistressUi() {
    // Once the generator's windows go, a later reply shows nothing.
    if (D.GeneratorWindows == &GeneratorWindows) D.GeneratorWindows = nullptr;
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

void DistressUi::OpenDistressGenerator() { GeneratorWindows.OpenDistressGenerator(); }

void DistressUi::OpenLmAlertSettings() { GeneratorWindows.OpenLmAlertSettings(); }

}  // namespace tidepost
