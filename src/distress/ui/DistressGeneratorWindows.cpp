#include "distress/ui/DistressGeneratorWindows.h"

#include <QComboBox>
#include <QPointer>
#include <QTimer>

#include "distress/Distress.h"
#include "distress/DistressGenerator.h"
#include "distress/ui/DistressGeneratorForm.h"
#include "distress/ui/DistressInfoForm.h"
#include "distress/ui/DistressUi.h"
#include "distress/ui/Option112Form.h"
#include "foundation/Foundation.h"
#include "foundation/LesLists.h"

namespace tidepost {

namespace {

void ShowGeneratorForm(DistressUi& ui) {
    auto& holder = ui.GeneratorWindows.DistressGeneratorForms;
    // Each opening loads the values afresh.
    holder.unload();
    DistressGeneratorForm& form = holder.get();
    form.show();
    form.raise();
    form.activateWindow();
}

}  // namespace

void DistressInfoOk(DistressUi& ui) {
    ui.GeneratorWindows.DistressInfoForms.unload();
    if (!DistressInfoReads(ui.D)) ShowGeneratorForm(ui);
}

DistressGeneratorWindows::DistressGeneratorWindows(DistressUi& ui)
    : DistressInfoForms([&ui] { return new DistressInfoForm(ui); }),
      DistressGeneratorForms([&ui] { return new DistressGeneratorForm(ui); }),
      Option112Forms([&ui] { return new Option112Form(ui); }) {}

DistressGeneratorWindows::~DistressGeneratorWindows() = default;

void ConnectDistressGeneratorWindows(DistressUi& ui) {
    Distress& d = ui.D;
    DistressGeneratorWindows& w = ui.GeneratorWindows;
    // Called from the reply dispatch: the dialog is built once the dialogue's tick has returned, so
    // nothing its loading may have to tell the operator holds up the transceiver.
    d.ShowDistressGenerator = [&ui] {
        QTimer::singleShot(0, &ui.GeneratorWindows.QueuedOpenings, [&ui] { ShowGeneratorForm(ui); });
    };
    d.CloseDistressGenerator = [&w] {
        if (DistressGeneratorForm* form = w.DistressGeneratorForms.loaded()) form->MarkClosing();
        w.DistressGeneratorForms.unload();
    };
    d.FillAlertLes = [&d, &w](const AlertLesReading& reading) {
        Option112Form& form = w.Option112Forms.get();
        for (int ocean = 0; ocean < 4; ++ocean)
            if (reading.les[ocean]) form.LesCombo(ocean)->setEditText(GetLesDisplayName(d.F, *reading.les[ocean]));
    };
    d.ShowLmAlertSettings = [&w] {
        Option112Form& form = w.Option112Forms.get();
        form.show();
        form.raise();
        form.activateWindow();
    };
    d.ShowLandMobileNature = [&w](int nature) {
        // The transceiver's nature in English, whatever the language of the list.
        w.Option112Forms.get().DistressNatureCombo->setEditText(QString::fromLatin1(kDistressNatures[nature].landMobile));
    };
}

void OpenDistressGenerator(DistressUi& ui) {
    if (DistressGeneratorMenuReads(ui.D)) return;
    DistressInfoForm& notice = ui.GeneratorWindows.DistressInfoForms.get();
    notice.show();
    notice.raise();
    notice.activateWindow();
}

void OpenLmAlertSettings(DistressUi& ui) {
    if (!ui.F.gSession.MesConnected()) return;
    // A window left from an earlier opening starts afresh too.
    ui.GeneratorWindows.Option112Forms.get().SetLists(LoadLmAlertLists(ui.F));
    LmAlertSettingsReads(ui.D);
}

}  // namespace tidepost
