#include "distress/ui/DistressGeneratorWindows.h"

#include <QComboBox>
#include <QPointer>
#include <QTimer>

#include "distress/Distress.h"
#include "distress/DistressGenerator.h"
#include "distress/ui/DistressGeneratorForm.h"
#include "distress/ui/DistressInfoForm.h"
#include "distress/ui/DistressUiContext.h"
#include "distress/ui/Option112Form.h"
#include "foundation/Foundation.h"
#include "foundation/LesLists.h"

namespace tidepost {

DistressGeneratorWindows::DistressGeneratorWindows(DistressUiContext& context)
    : DistressInfoForms([&context] { return new DistressInfoForm(context); }),
      DistressGeneratorForms([&context] { return new DistressGeneratorForm(context); }),
      Option112Forms([&context] { return new Option112Form(context); }),
      m_context(context) {}

DistressGeneratorWindows::~DistressGeneratorWindows() = default;

void DistressGeneratorWindows::ShowGeneratorForm() {
    // Each opening loads the values afresh.
    DistressGeneratorForms.unload();
    DistressGeneratorForm& form = DistressGeneratorForms.get();
    form.show();
    form.raise();
    form.activateWindow();
}

void DistressGeneratorWindows::InfoOk() {
    DistressInfoForms.unload();
    if (!DistressInfoReads(m_context.D)) ShowGeneratorForm();
}

void DistressGeneratorWindows::ShowDistressGenerator() {
    // Called from the reply dispatch: the dialog is built once the dialogue's tick has returned, so
    // nothing its loading may have to tell the operator holds up the transceiver.
    QTimer::singleShot(0, &QueuedOpenings, [this] { ShowGeneratorForm(); });
}

void DistressGeneratorWindows::CloseDistressGenerator() {
    if (DistressGeneratorForm* form = DistressGeneratorForms.loaded()) form->MarkClosing();
    DistressGeneratorForms.unload();
}

void DistressGeneratorWindows::FillAlertLes(const AlertLesReading& reading) {
    Option112Form& form = Option112Forms.get();
    for (int ocean = 0; ocean < 4; ++ocean)
        if (reading.les[ocean]) form.LesCombo(ocean)->setEditText(GetLesDisplayName(m_context.F, *reading.les[ocean]));
}

void DistressGeneratorWindows::ShowLmAlertSettings() {
    Option112Form& form = Option112Forms.get();
    form.show();
    form.raise();
    form.activateWindow();
}

void DistressGeneratorWindows::ShowLandMobileNature(int natureIndex) {
    // The transceiver's nature in English, whatever the language of the list.
    Option112Forms.get().DistressNatureCombo->setEditText(
        QString::fromLatin1(kDistressNatures[natureIndex].landMobile));
}

void DistressGeneratorWindows::OpenDistressGenerator() {
    if (DistressGeneratorMenuReads(m_context.D)) return;
    DistressInfoForm& notice = DistressInfoForms.get();
    notice.show();
    notice.raise();
    notice.activateWindow();
}

void DistressGeneratorWindows::OpenLmAlertSettings() {
    if (!m_context.F.gSession.MesConnected()) return;
    // A window left from an earlier opening starts afresh too.
    Option112Forms.get().SetLists(LoadLmAlertLists(m_context.F));
    LmAlertSettingsReads(m_context.D);
}

}  // namespace tidepost
