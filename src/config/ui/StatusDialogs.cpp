#include "config/ui/StatusDialogs.h"

#include "config/ui/CommandForm.h"
#include "config/Config.h"
#include "config/ui/ConfigUi.h"
#include "config/ui/MobileNoChangeForm.h"
#include "config/ui/StatusWindows.h"
#include "config/ui/SystemInfoForm.h"
#include "config/ui/TestSoundForm.h"
#include "link/Link.h"

namespace tidepost {

StatusDialogs::StatusDialogs(ConfigUi& ui)
    : SystemInfoForm([&ui] { return new tidepost::SystemInfoForm(ui); }),
      TransceiverStatusForm([&ui] { return new tidepost::TransceiverStatusForm(ui); }),
      GPSStatusForm([&ui] { return new tidepost::GPSStatusForm(ui); }),
      LinkTestForm([&ui] { return new tidepost::LinkTestForm(ui); }),
      MobileNoChangeForm([&ui] { return new tidepost::MobileNoChangeForm(ui); }),
      TestSoundForm([&ui] { return new tidepost::TestSoundForm(ui); }),
      CommandForm([&ui] { return new tidepost::CommandForm(ui); }) {}

StatusDialogs::~StatusDialogs() = default;

void StatusDialogs::UnloadAll() {
    SystemInfoForm.unload();
    TransceiverStatusForm.unload();
    GPSStatusForm.unload();
    LinkTestForm.unload();
    MobileNoChangeForm.unload();
    TestSoundForm.unload();
    CommandForm.unload();
}

namespace {

template <typename Form>
bool IsShown(FormHolder<Form>& holder) {
    Form* form = holder.loaded();
    return form && form->isVisible();
}

}  // namespace

void RegisterStatusWindows(ConfigUi& ui) {
    Config& c = ui.C;
    StatusDialogs& d = ui.Status;
    LinkWindows& w = c.L.Windows;

    w.TransceiverStatusForm.IsVisible = [&d] { return IsShown(d.TransceiverStatusForm); };
    w.TransceiverStatusForm.StatusOutput = [&d] {
        // A window not loaded would load empty.
        const auto* form = d.TransceiverStatusForm.loaded();
        return form ? form->StatusOutput() : QString();
    };
    w.TransceiverStatusForm.SetStatusOutput = [&d](const QString& text) { d.TransceiverStatusForm.get().SetStatusOutput(text); };
    w.TransceiverStatusForm.SetCaption = [&d](const QString& text) { d.TransceiverStatusForm.get().setWindowTitle(text); };
    w.TransceiverStatusForm.Show = [&d] { d.TransceiverStatusForm.get().ShowForm(); };

    w.GPSStatusForm.IsVisible = [&d] { return IsShown(d.GPSStatusForm); };
    w.GPSStatusForm.SetStatusOutput = [&d](const QString& text) { d.GPSStatusForm.get().SetStatusOutput(text); };
    w.GPSStatusForm.SetCaption = [&d](const QString& text) { d.GPSStatusForm.get().setWindowTitle(text); };
    w.GPSStatusForm.Show = [&d] { d.GPSStatusForm.get().ShowForm(); };

    w.LinkTestForm.SetLinkTestResult = [&d](const QString& text) { d.LinkTestForm.get().SetLinkTestResult(text); };
    w.LinkTestForm.Show = [&d] { d.LinkTestForm.get().ShowForm(); };

    // Only a loaded dialog follows the replies; its load reads the session itself.
    w.SystemInfoForm.Update = [&d] {
        if (auto* form = d.SystemInfoForm.loaded()) form->Update();
    };
}

void UnregisterStatusWindows(Config& c) {
    LinkWindows& w = c.L.Windows;
    w.TransceiverStatusForm = {};
    w.GPSStatusForm = {};
    w.LinkTestForm = {};
    w.SystemInfoForm = {};
}

void ShowSystemInfoForm(ConfigUi& ui) { ui.Status.SystemInfoForm.get().ShowForm(); }
void ShowMobileNoChangeForm(ConfigUi& ui) { ui.Status.MobileNoChangeForm.get().ShowForm(); }
void ShowTestSoundForm(ConfigUi& ui) { ui.Status.TestSoundForm.get().ShowForm(); }
void ShowCommandForm(ConfigUi& ui) { ui.Status.CommandForm.get().ShowForm(); }

}  // namespace tidepost
