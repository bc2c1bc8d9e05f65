/*
 * Builds the main window and the editor's windows on top of the shared areas fixture, and lists in
 * kWindows one opener for each window a test can visit. Each opener returns a widget. Some are
 * held by a fixture area and reached through get(). Others are created with new and no parent, so
 * the caller owns them. Drop releases any opened window by the path its holder uses: an unload, an
 * alarm's OK button, or a plain delete. It then flushes deferred deletes, as the destructor does
 * for the windows the fixture itself opened. Viewer and ChangeLanguage prepare state that some
 * openers and checks rely on.
 */
#pragma once
#include <QCoreApplication>
#include <functional>

#include "AllAreasFixture.h"
#include "config/ui/CommandForm.h"
#include "config/ui/DefaultISPForm.h"
#include "config/ui/DefaultLESForm.h"
#include "config/ui/DefineSignatureForm.h"
#include "config/ui/EMailServicesForm.h"
#include "config/ui/LESConfigForm.h"
#include "config/ui/LesEditForm.h"
#include "config/ui/LesServicesForm.h"
#include "config/ui/MobileNoChangeForm.h"
#include "config/ui/PasswordChangeForm.h"
#include "config/ui/PasswordVerifyForm.h"
#include "config/ui/RoutingForm.h"
#include "config/ui/SetLocalTimeForm.h"
#include "config/ui/SetTimeForm.h"
#include "config/ui/SettingsForm.h"
#include "config/ui/SystemInfoForm.h"
#include "config/ui/TestSoundForm.h"
#include "config/ui/VesselDataForm.h"
#include "distress/ui/AlarmForm.h"
#include "distress/ui/DistressEditorInfo.h"
#include "distress/ui/DistressGeneratorForm.h"
#include "distress/ui/DistressInfoForm.h"
#include "distress/ui/DistressModeForm.h"
#include "distress/ui/LatestDistressForm.h"
#include "distress/ui/Option112Form.h"
#include "editor/FunctionKeyForm.h"
#include "editor/MessageForm.h"
#include "egc/ui/EGCForm.h"
#include "egc/ui/ENIDForm.h"
#include "foundation/ui/DebugLogWindow.h"
#include "foundation/ui/LanguageSelect.h"
#include "link/ui/CommSettingsForm.h"
#include "link/ui/SimInfoForm.h"
#include "link/ui/StatusWindows.h"
#include "link/ui/TerminalModeForm.h"
#include "mainwindow/BusyWindows.h"
#include "mainwindow/DebugMenuCommands.h"
#include "mainwindow/ElectronicFormsMenu.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainFormEditorWindows.h"
#include "mainwindow/ShellWindows.h"
#include "messages/ui/AddressBookForm.h"
#include "messages/ui/AddressBookWindows.h"
#include "messages/ui/AddressCard.h"
#include "messages/ui/AddressListForm.h"
#include "messages/ui/SendingForm.h"
#include "messages/ui/TestForm.h"
#include "remote/ui/RemotePasswordForm.h"
#include "reporting/ui/DNIDForm.h"
#include "reporting/ui/DNIDPUProgramForm.h"
#include "reporting/ui/MessageReportingForm.h"
#include "reporting/ui/NoMsgRepForm.h"
#include "reporting/ui/PUReportingForm.h"
#include "reporting/ui/PositionForm.h"
#include "reporting/ui/ProgramStatusForm.h"
#include "support/SettleWrites.h"

namespace tidepost::test {

// Every window of the program, the main window's own small windows and the editor's with them.
struct EveryWindow : AllAreasFixture {
    // Built after the base fixture's members it takes, so they already exist. Members are
    // destroyed in reverse order, so editorWindows goes before form.
    MainForm form{f, linkUi, &m};
    EditorWindows editorWindows{f};

    EveryWindow() {
        // These folder names must match the relative paths Viewer writes through WriteDataFile;
        // otherwise LoadText would look in a folder that lacks the message file.
        f.gInboxDir = platform.DataFolder() + "/Inbox";
        f.gOutboxDir = platform.DataFolder() + "/Sent items";
    }
    ~EveryWindow() override {
        // Unloads the editor windows and the debug log that openers may have loaded, before the
        // members and base are torn down.
        editorWindows.Keys.Form.unload();
        editorWindows.Viewer.Form.unload();
        ui.DebugLog.unload();
        // Widgets scheduled with deleteLater are only destroyed when DeferredDelete events are
        // delivered; sending them here lets those windows go while the objects they use still
        // exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The viewer with a stored message of the type: 1 received, 2 sent.
    MessageForm* Viewer(long type) {
        // Type 1 selects the inbox, and any other value selects sent items. For example, Viewer(2)
        // writes "Sent items/m.msg" and loads it from gOutboxDir.
        const QString folder = type == 1 ? f.gInboxDir : f.gOutboxDir;
        platform.WriteDataFile(QString(type == 1 ? "Inbox" : "Sent items") + "/m.msg", "Text of the message");
        // The type is passed on to LoadText unchanged, so the viewer opens the message as received
        // or sent.
        editorWindows.Viewer.Form.get().LoadText(folder, "m.msg", false, false, type);
        // Settles the writes the load may have queued, so nothing from it is still pending when
        // the window is handed back.
        test::SettleWrites(f.Writes);
        return &editorWindows.Viewer.Form.get();
    }

    // The language as every open window hears it; the main window, never loaded here, is told itself.
    void ChangeLanguage(int language) {
        // Only 1049 is named Russian; every other id is announced as English.
        const QString name = language == 1049 ? "Russian" : "English";
        f.Strings.Notifier.AnnounceLanguage(language, name);
        // The form is told after the notifier, with the same id and name.
        form.ml_RuntimeSupport_LanguageChanged(language, name);
    }

    // Lets a window go as its holder would: an alarm by its OK, the main window not at all.
    void Drop(QWidget* window) {
        // The main window is a member of the fixture, so it is never deleted or unloaded here.
        if (window == &form) return;
        // Compared as a pointer, because the language selector's get() returns one. The debug log
        // is checked for isLoaded before its get() is compared.
        if (window == ui.LanguageSelect.get()) ui.LanguageSelect.unload();
        else if (ui.DebugLog.isLoaded() && window == &ui.DebugLog.get()) ui.DebugLog.unload();
        else if (auto* alarm = qobject_cast<AlarmForm*>(window)) alarm->OKButton->click();
        else delete window;
        // Lets a window released through deleteLater actually go before the next case opens its
        // window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// One entry of kWindows: a label for the case and the step that opens its window.
struct WindowCase {
    const char* name;
    // Returns the widget to examine, which may be fixture-held or newly created; Drop handles both
    // kinds.
    std::function<QWidget*(EveryWindow&)> open;
};

// An inline variable, so every file including this header shares one array. Entries built with new
// and a null parent belong to the caller and reach Drop's final delete branch.
inline const WindowCase kWindows[] = {
    {"main window", [](EveryWindow& a) -> QWidget* { return &a.form; }},
    {"main window, electronic form",
     [](EveryWindow& a) -> QWidget* {
         // Prepares the browser view before returning, so this case sees the main window in its
         // electronic-form state rather than its plain one.
         a.form.ElectronicForms().PrepareBrowserView();
         return &a.form;
     }},
    {"message viewer, received", [](EveryWindow& a) -> QWidget* { return a.Viewer(1); }},
    {"message viewer, sent", [](EveryWindow& a) -> QWidget* { return a.Viewer(2); }},
    {"default messages",
     [](EveryWindow& a) -> QWidget* {
         // Shown before being returned, so the case sees the keys form as opened; the destructor
         // unloads it.
         a.editorWindows.Keys.Form.get().ShowForm();
         return &a.editorWindows.Keys.Form.get();
     }},
    {"disclaimer", [](EveryWindow& a) -> QWidget* { return &a.form.Shell().Disclaimer.get(); }},
    {"splash", [](EveryWindow& a) -> QWidget* { return &a.form.Shell().Splash.get(); }},
    {"about", [](EveryWindow& a) -> QWidget* { return &a.form.Shell().About.get(); }},
    {"wait", [](EveryWindow& a) -> QWidget* { return &a.form.Busy().Wait.get(); }},
    {"please wait", [](EveryWindow& a) -> QWidget* { return &a.form.Busy().Working.get(); }},
    {"upload", [](EveryWindow& a) -> QWidget* { return &a.form.Busy().Transfer.get(); }},
    {"no ocean region", [](EveryWindow& a) -> QWidget* { return &a.form.Busy().OceanRegionNotFound.get(); }},
    {"new message", [](EveryWindow& a) -> QWidget* { return &a.form.Busy().NewMessage.get(); }},
    {"terminal mode", [](EveryWindow& a) -> QWidget* { return &a.form.TerminalMode().get(); }},
    {"receive error test", [](EveryWindow& a) -> QWidget* { return &a.messagesUi.RxErrorTestForm.get(); }},
    {"debug log", [](EveryWindow& a) -> QWidget* { return &a.ui.DebugLog.get(); }},
    {"language",
     [](EveryWindow& a) -> QWidget* {
         // Replaces ShowModal with a no-op before ShowDialog runs, so the dialog call returns to
         // the test without a modal step.
         a.ui.LanguageSelect.ShowModal = [](LanguageSelect&) {};
         a.ui.LanguageSelect.ShowDialog(false);
         // Unlike most openers, get() here already yields a pointer.
         return a.ui.LanguageSelect.get();
     }},
    {"LES lists", [](EveryWindow& a) -> QWidget* { return &a.cu.LESConfigForm.get(); }},
    {"LES name", [](EveryWindow& a) -> QWidget* { return &a.cu.LesEditForm.get(); }},
    {"LES services", [](EveryWindow& a) -> QWidget* { return &a.cu.LesServicesForm.get(); }},
    {"default LES", [](EveryWindow& a) -> QWidget* { return &a.cu.DefaultLESForm.get(); }},
    {"default ISP", [](EveryWindow& a) -> QWidget* { return &a.cu.DefaultISPForm.get(); }},
    {"service providers", [](EveryWindow& a) -> QWidget* { return &a.cu.EMailServicesForm.get(); }},
    {"settings", [](EveryWindow& a) -> QWidget* { return &a.cu.SettingsForm.get(); }},
    {"routing", [](EveryWindow& a) -> QWidget* { return &a.cu.RoutingForm.get(); }},
    {"config password", [](EveryWindow& a) -> QWidget* { return &a.cu.Setup.ConfigPasswordForm.get(); }},
    {"transmit password", [](EveryWindow& a) -> QWidget* { return &a.cu.Setup.TransmitPasswordForm.get(); }},
    {"config password check", [](EveryWindow& a) -> QWidget* { return &a.cu.Setup.VerifyConfigPasswordForm.get(); }},
    {"transmit password check",
     [](EveryWindow& a) -> QWidget* { return &a.cu.Setup.VerifyTransmitPasswordForm.get(); }},
    {"PC time question", [](EveryWindow& a) -> QWidget* { return &a.cu.Setup.SetTimeForm.get(); }},
    {"PC time", [](EveryWindow& a) -> QWidget* { return &a.cu.Setup.SetLocalTimeForm.get(); }},
    {"vessel data", [](EveryWindow& a) -> QWidget* { return &a.cu.Setup.VesselDataForm.get(); }},
    {"signature", [](EveryWindow& a) -> QWidget* { return &a.cu.Setup.DefineSignatureForm.get(); }},
    {"system information", [](EveryWindow& a) -> QWidget* { return &a.cu.Status.SystemInfoForm.get(); }},
    {"mobile number", [](EveryWindow& a) -> QWidget* { return &a.cu.Status.MobileNoChangeForm.get(); }},
    {"alarm sound test", [](EveryWindow& a) -> QWidget* { return &a.cu.Status.TestSoundForm.get(); }},
    {"command line", [](EveryWindow& a) -> QWidget* { return &a.cu.Status.CommandForm.get(); }},
    {"transceiver status", [](EveryWindow& a) -> QWidget* { return &a.linkUi.TransceiverStatusForm.get(); }},
    {"GPS status", [](EveryWindow& a) -> QWidget* { return &a.linkUi.GPSStatusForm.get(); }},
    {"link test", [](EveryWindow& a) -> QWidget* { return &a.linkUi.LinkTestForm.get(); }},
    {"communication setup", [](EveryWindow& a) -> QWidget* { return new CommSettingsForm(a.linkUi, nullptr); }},
    {"simulated info", [](EveryWindow& a) -> QWidget* { return new SimInfoForm(a.linkUi, nullptr); }},
    {"EGC setup", [](EveryWindow& a) -> QWidget* { return &a.egcUi.EGCForms.get(); }},
    {"ENID list", [](EveryWindow& a) -> QWidget* { return &a.egcUi.ENIDForms.get(); }},
    {"urgency alarm",
     [](EveryWindow& a) -> QWidget* {
         // The alarm is raised before its Form() is read. If that form is an AlarmForm, Drop
         // closes it through its OK button rather than deleting it.
         a.distressUi.DistressMessageForm.Raise(2);
         return a.distressUi.DistressMessageForm.Form();
     }},
    {"EGC alarm",
     [](EveryWindow& a) -> QWidget* {
         // The EGC alarm is raised first in the same way, then its form is returned.
         a.distressUi.EGC_DistressMsgForm.RaiseEgcAlarm();
         return a.distressUi.EGC_DistressMsgForm.Form();
     }},
    {"distress buttons test", [](EveryWindow& a) -> QWidget* { return &a.distressUi.TestWindow.Window(); }},
    {"latest distress", [](EveryWindow& a) -> QWidget* { return &a.distressUi.LatestDistressForms.get(); }},
    {"distress alert setup",
     [](EveryWindow& a) -> QWidget* { return &a.distressUi.GeneratorWindows.DistressGeneratorForms.get(); }},
    {"alert LES", [](EveryWindow& a) -> QWidget* { return &a.distressUi.GeneratorWindows.Option112Forms.get(); }},
    {"distress info", [](EveryWindow& a) -> QWidget* { return new DistressInfoForm(a.distressUi.Context); }},
    {"distress editor question",
     [](EveryWindow& a) -> QWidget* {
         // Created with no parent, so Drop deletes it; the notice case below differs only in its
         // Kind.
         return new DistressEditorInfo(a.distressUi.Context, DistressEditorInfo::Kind::Question, nullptr);
     }},
    {"distress editor notice",
     [](EveryWindow& a) -> QWidget* {
         return new DistressEditorInfo(a.distressUi.Context, DistressEditorInfo::Kind::Notice, nullptr);
     }},
    {"reporting programs", [](EveryWindow& a) -> QWidget* { return &a.reportingUi.PUReportingForms.get(); }},
    {"program status", [](EveryWindow& a) -> QWidget* { return &a.reportingUi.ProgramStatusForms.get(); }},
    {"DNID list", [](EveryWindow& a) -> QWidget* { return &a.reportingUi.DNIDForms.get(); }},
    {"program set-up", [](EveryWindow& a) -> QWidget* { return &a.reportingUi.DNIDPUProgramForms.get(); }},
    {"message reporting", [](EveryWindow& a) -> QWidget* { return &a.reportingUi.MessageReportingForms.get(); }},
    {"no message reporting", [](EveryWindow& a) -> QWidget* { return &a.reportingUi.NoMsgRepForms.get(); }},
    {"position", [](EveryWindow& a) -> QWidget* { return &a.reportingUi.PositionForms.get(); }},
    {"remote password", [](EveryWindow& a) -> QWidget* { return &a.remoteUi.RemotePasswordForms.get(); }},
    {"address book",
     [](EveryWindow& a) -> QWidget* { return &a.messagesUi.AddressBookForms.AddressBookForm.get(); }},
    {"address card", [](EveryWindow& a) -> QWidget* { return &a.messagesUi.AddressBookForms.AddressCard.get(); }},
    {"address chooser",
     [](EveryWindow& a) -> QWidget* { return &a.messagesUi.AddressBookForms.AddressListForm.get(); }},
    {"send dialogue", [](EveryWindow& a) -> QWidget* { return &a.messagesUi.SendingForms.SendingForm.get(); }},
};

}  // namespace tidepost::test
