/*
 * Owns the distress area's windows and plugs them into the area's state. The constructor hands
 * Distress its message alarm, its latest-distress window and the generator's windows. The
 * destructor takes each one back only if it is still the one registered. Windows built from
 * Context reach each other through the IDistressWindows methods here, which mostly forward to
 * GeneratorWindows or unload a holder.
 */
#include "distress/ui/DistressUi.h"

#include <QLabel>

#include "distress/Distress.h"
#include "distress/ui/DistressGeneratorForm.h"
#include "distress/ui/DistressInfoForm.h"
#include "distress/ui/Option112Form.h"
#include "messages/Messages.h"

namespace tidepost {

// Context is declared first, so it is built before the windows that take it.
DistressUi::DistressUi(Distress& d)
    : Context(d, *this),
      DistressMessageForm(Context),
      EGC_DistressMsgForm(Context),
      TestWindow(Context),
      LatestDistressForms([this] { return new LatestDistressForm(Context); }) {
    d.M.DistressMessageForm = &DistressMessageForm;
    d.LatestDistressWindow = this;
    d.GeneratorWindows = &GeneratorWindows;
}

DistressUi::~DistressUi() {
    Distress& d = Context.D;
    // Once the generator's windows go, a later reply shows nothing.
    if (d.GeneratorWindows == &GeneratorWindows) d.GeneratorWindows = nullptr;
    if (d.M.DistressMessageForm == &DistressMessageForm) d.M.DistressMessageForm = nullptr;
    if (d.LatestDistressWindow == this) d.LatestDistressWindow = nullptr;
}

void DistressUi::ShowLatestDistress(const LatestDistressValues& values) {
    // Created on first use; show and raise bring an already open window to the front with the new
    // values.
    LatestDistressForm& form = LatestDistressForms.get();
    form.LatestDistressField->setText(values.Alert);
    form.LatestDistressTestField->setText(values.Test);
    form.show();
    form.raise();
}

void DistressUi::OpenDistressGenerator() { GeneratorWindows.OpenDistressGenerator(); }

void DistressUi::OpenLmAlertSettings() { GeneratorWindows.OpenLmAlertSettings(); }

void DistressUi::AlarmConfirmed(const AlarmForm& form) {
    // Matched by address; a form belonging to neither alarm is ignored.
    if (&form == DistressMessageForm.Form()) DistressMessageForm.Confirmed();
    else if (&form == EGC_DistressMsgForm.Form()) EGC_DistressMsgForm.Confirmed();
}

void DistressUi::CloseLatestDistress() { LatestDistressForms.unload(); }

void DistressUi::DistressInfoOk() { GeneratorWindows.InfoOk(); }

void DistressUi::CloseDistressInfo() { GeneratorWindows.DistressInfoForms.unload(); }

void DistressUi::CloseGeneratorDialog() { GeneratorWindows.DistressGeneratorForms.unload(); }

void DistressUi::CloseLmAlertSettings() { GeneratorWindows.Option112Forms.unload(); }

}  // namespace tidepost
