#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QCoreApplication>
#include <QWindow>
#include <functional>

#include "config/Config.h"
#include "config/ui/SetupDialogs.h"
#include "config/ui/StatusDialogs.h"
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
#include "link/ui/StatusWindows.h"
#include "config/ui/SystemInfoForm.h"
#include "config/ui/TestSoundForm.h"
#include "config/ui/VesselDataForm.h"
#include "distress/Distress.h"
#include "distress/ui/DistressGeneratorForm.h"
#include "distress/ui/DistressInfoForm.h"
#include "distress/ui/LatestDistressForm.h"
#include "distress/ui/Option112Form.h"
#include "editor/FunctionKeyForm.h"
#include "editor/MessageForm.h"
#include "egc/ui/EGCForm.h"
#include "egc/ui/ENIDForm.h"
#include "egc/Egc.h"
#include "foundation/ui/DebugLogWindow.h"
#include "foundation/Foundation.h"
#include "foundation/ui/WindowOwner.h"
#include "link/Link.h"
#include "link/ui/LinkUi.h"
#include "mainwindow/ASISForm.h"
#include "mainwindow/AboutTidepost.h"
#include "mainwindow/BusyWindows.h"
#include "mainwindow/DebugMenuCommands.h"
#include "mainwindow/MSG_Transfer.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainFormEditorWindows.h"
#include "mainwindow/Notices.h"
#include "mainwindow/PleaseWait.h"
#include "mainwindow/ShellWindows.h"
#include "mainwindow/WaitForm.h"
#include "mainwindow/frmSplash.h"
#include "messages/ui/AddressBookForm.h"
#include "messages/ui/AddressBookWindows.h"
#include "messages/ui/AddressCard.h"
#include "messages/ui/AddressListForm.h"
#include "messages/Messages.h"
#include "messages/ui/SendingForm.h"
#include "remote/Remote.h"
#include "remote/ui/RemotePasswordForm.h"
#include "reporting/ui/DNIDForm.h"
#include "reporting/ui/DNIDPUProgramForm.h"
#include "reporting/ui/MessageReportingForm.h"
#include "reporting/ui/NoMsgRepForm.h"
#include "reporting/ui/PUReportingForm.h"
#include "reporting/ui/PositionForm.h"
#include "reporting/ui/ReportingUi.h"
#include "reporting/DnidListReply.h"
#include "reporting/ui/ProgramStatusForm.h"
#include "reporting/Reporting.h"
#include "AllAreasFixture.h"
#include "support/TestPlatform.h"

using namespace tidepost;

namespace {

// The whole program's windows, each area with its holders, and the main window.
struct Program : test::AllAreasFixture {
    EditorWindows editorWindows{f};
    std::unique_ptr<MainForm> form;

    Program() {
        form = std::make_unique<MainForm>(f, linkUi, &m);
        form->show();
    }
    ~Program() override {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != form.get()) window->hide();
        form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

struct Opened {
    const char* name;
    std::function<QWidget&(Program&)> open;
};

// Every window the program opens, as its holder or its area opens it.
const Opened kWindows[] = {
    {"Latest distress info", [](Program& p) -> QWidget& { return p.distressUi.LatestDistressForms.get(); }},
    {"Distress info", [](Program& p) -> QWidget& { return p.distressUi.GeneratorWindows.DistressInfoForms.get(); }},
    {"Distress generator", [](Program& p) -> QWidget& { return p.distressUi.GeneratorWindows.DistressGeneratorForms.get(); }},
    {"Option 112", [](Program& p) -> QWidget& { return p.distressUi.GeneratorWindows.Option112Forms.get(); }},
    {"Distress buttons test", [](Program& p) -> QWidget& { return p.distressUi.TestWindow.Window(); }},
    {"Transceiver status", [](Program& p) -> QWidget& { return p.linkUi.TransceiverStatusForm.get(); }},
    {"GPS status", [](Program& p) -> QWidget& { return p.linkUi.GPSStatusForm.get(); }},
    {"Test sound", [](Program& p) -> QWidget& { return p.cu.Status.TestSoundForm.get(); }},
    {"System information", [](Program& p) -> QWidget& { return p.cu.Status.SystemInfoForm.get(); }},
    {"Link test", [](Program& p) -> QWidget& { return p.linkUi.LinkTestForm.get(); }},
    {"Mobile number", [](Program& p) -> QWidget& { return p.cu.Status.MobileNoChangeForm.get(); }},
    {"Send command", [](Program& p) -> QWidget& { return p.cu.Status.CommandForm.get(); }},
    {"Vessel data", [](Program& p) -> QWidget& { return p.cu.Setup.VesselDataForm.get(); }},
    {"Adjust PC time", [](Program& p) -> QWidget& { return p.cu.Setup.SetTimeForm.get(); }},
    {"Local time", [](Program& p) -> QWidget& { return p.cu.Setup.SetLocalTimeForm.get(); }},
    {"Signature", [](Program& p) -> QWidget& { return p.cu.Setup.DefineSignatureForm.get(); }},
    {"Configuration password", [](Program& p) -> QWidget& { return p.cu.Setup.ConfigPasswordForm.get(); }},
    {"Transmit password", [](Program& p) -> QWidget& { return p.cu.Setup.TransmitPasswordForm.get(); }},
    {"Verify configuration password",
     [](Program& p) -> QWidget& { return p.cu.Setup.VerifyConfigPasswordForm.get(); }},
    {"Verify transmit password", [](Program& p) -> QWidget& { return p.cu.Setup.VerifyTransmitPasswordForm.get(); }},
    {"LES list", [](Program& p) -> QWidget& { return p.cu.LESConfigForm.get(); }},
    {"LES name", [](Program& p) -> QWidget& { return p.cu.LesEditForm.get(); }},
    {"LES services", [](Program& p) -> QWidget& { return p.cu.LesServicesForm.get(); }},
    {"Default LES", [](Program& p) -> QWidget& { return p.cu.DefaultLESForm.get(); }},
    {"Default ISP", [](Program& p) -> QWidget& { return p.cu.DefaultISPForm.get(); }},
    {"E-mail services", [](Program& p) -> QWidget& { return p.cu.EMailServicesForm.get(); }},
    {"Settings", [](Program& p) -> QWidget& { return p.cu.SettingsForm.get(); }},
    {"Routing", [](Program& p) -> QWidget& { return p.cu.RoutingForm.get(); }},
    {"EGC setup", [](Program& p) -> QWidget& { return p.egcUi.EGCForms.get(); }},
    {"ENID list", [](Program& p) -> QWidget& { return p.egcUi.ENIDForms.get(); }},
    {"PU Reporting Setup", [](Program& p) -> QWidget& { return p.reportingUi.PUReportingForms.get(); }},
    {"Program status", [](Program& p) -> QWidget& { return p.reportingUi.ProgramStatusForms.get(); }},
    {"DNID list", [](Program& p) -> QWidget& { return p.reportingUi.DNIDForms.get(); }},
    {"DNID program", [](Program& p) -> QWidget& { return p.reportingUi.DNIDPUProgramForms.get(); }},
    {"Message reporting", [](Program& p) -> QWidget& { return p.reportingUi.MessageReportingForms.get(); }},
    {"No message reporting", [](Program& p) -> QWidget& { return p.reportingUi.NoMsgRepForms.get(); }},
    {"Position", [](Program& p) -> QWidget& { return p.reportingUi.PositionForms.get(); }},
    {"Remote password", [](Program& p) -> QWidget& { return p.remoteUi.RemotePasswordForms.get(); }},
    {"Address book", [](Program& p) -> QWidget& { return p.messagesUi.AddressBookForms.AddressBookForm.get(); }},
    {"Address card", [](Program& p) -> QWidget& { return p.messagesUi.AddressBookForms.AddressCard.get(); }},
    {"Address chooser", [](Program& p) -> QWidget& { return p.messagesUi.AddressBookForms.AddressListForm.get(); }},
    {"Sending", [](Program& p) -> QWidget& { return p.messagesUi.SendingForms.SendingForm.get(); }},
    {"Message viewer", [](Program& p) -> QWidget& { return p.editorWindows.Viewer.Form.get(); }},
    {"Default messages", [](Program& p) -> QWidget& { return p.editorWindows.Keys.Form.get(); }},
    {"Waiting", [](Program& p) -> QWidget& { return p.form->Busy().Wait.get(); }},
    {"Working....", [](Program& p) -> QWidget& { return p.form->Busy().Working.get(); }},
    {"Transfer", [](Program& p) -> QWidget& { return p.form->Busy().Transfer.get(); }},
    {"Ocean region notice", [](Program& p) -> QWidget& { return p.form->Busy().OceanRegionNotFound.get(); }},
    {"New message notice", [](Program& p) -> QWidget& { return p.form->Busy().NewMessage.get(); }},
    {"Disclaimer", [](Program& p) -> QWidget& { return p.form->Shell().Disclaimer.get(); }},
    {"Splash", [](Program& p) -> QWidget& { return p.form->Shell().Splash.get(); }},
    {"About", [](Program& p) -> QWidget& { return p.form->Shell().About.get(); }},
    {"Communication settings", [](Program& p) -> QWidget& { return p.form->CommSettings().get(); }},
    {"Terminal Mode", [](Program& p) -> QWidget& { return p.form->TerminalMode().get(); }},
    {"Receive errors", [](Program& p) -> QWidget& { return p.messagesUi.RxErrorTestForm.get(); }},
    {"Debug log", [](Program& p) -> QWidget& { return p.ui.DebugLog.get(); }},
};

bool IsMenuOrTip(const QWidget* w) {
    const Qt::WindowType type = w->windowType();
    return type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop;
}

// A window that belongs to the main window stays in front of it and goes with it: the window
// system must see that, so the window is of a kind it keeps in front of an owner.
TEST_F(Program, EveryWindowButTheAlarmsBelongsToTheMainWindow) {
    for (const Opened& o : kWindows) {
        QWidget& window = o.open(*this);
        window.show();
        EXPECT_EQ(OwnerOf(window), form.get()) << o.name << " (" << window.objectName().toStdString() << ")";
        EXPECT_TRUE(window.windowHandle() && window.windowHandle()->transientParent() == form->windowHandle())
            << o.name << ": the window system is told no owner";
    }
    // Whatever else opened on the way (a message box, a window a window opened) belongs too.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window == form.get() || IsMenuOrTip(window)) continue;
        EXPECT_EQ(OwnerOf(*window), form.get()) << window->objectName().toStdString();
    }
}

// An alarm stays answerable over any box or dialog: it belongs to no window.
TEST_F(Program, AlarmsBelongToNoWindow) {
    distressUi.DistressMessageForm.Raise(3);
    distressUi.EGC_DistressMsgForm.RaiseEgcAlarm();
    int alarms = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!KeptWithoutOwner(*window)) continue;
        // As the alarm's flashing shows it.
        window->show();
        ++alarms;
        EXPECT_EQ(OwnerOf(*window), nullptr) << window->objectName().toStdString();
        EXPECT_EQ(window->windowHandle()->transientParent(), nullptr) << window->objectName().toStdString();
    }
    EXPECT_EQ(alarms, 2);
}

// A window shown before the main window is (the start-up's own) belongs to it from the moment the
// main window appears.
TEST(WindowOwner, AWindowShownBeforeTheMainWindowBelongsToIt) {
    QWidget main;
    OwnWindowsBy(main);
    QWidget dialog(nullptr, Qt::Dialog);
    dialog.show();
    EXPECT_EQ(main.windowHandle(), nullptr) << "the main window is not laid out before its placement";
    main.show();
    EXPECT_EQ(OwnerOf(dialog), &main);
    EXPECT_EQ(dialog.windowHandle()->transientParent(), main.windowHandle());
}

// Only windows of a kind the window system keeps in front of an owner can belong to one.
TEST(WindowOwner, APlainTopLevelWindowBelongsToNone) {
    QWidget main;
    OwnWindowsBy(main);
    main.show();
    QWidget plain(&main, Qt::Window);
    plain.show();
    EXPECT_EQ(OwnerOf(plain), nullptr);
}

// A dialog made for one size keeps it: the window system then offers no resizing, no maximising
// and no resize strip. A dialog the operator may size stays sizable.
TEST_F(Program, DialogsOfFixedSizeKeepTheSizeTheyOpenWith) {
    for (const Opened& o : kWindows) {
        QWidget& window = o.open(*this);
        window.show();
        if (window.windowFlags() & Qt::MSWindowsFixedSizeDialogHint) {
            EXPECT_EQ(window.minimumSize(), window.size()) << o.name;
            EXPECT_EQ(window.maximumSize(), window.size()) << o.name;
        }
    }
    QWidget& viewer = editorWindows.Viewer.Form.get();
    viewer.show();
    EXPECT_NE(viewer.minimumSize(), viewer.maximumSize()) << "the viewer is sized by the operator";
}

// The operator in one window: the window system tells the program which is active.
void Activate(QWidget& window) { QApplication::setActiveWindow(&window); }

// Esc typed into the window, where its keyboard focus is.
void Escape(QWidget& window) {
    Activate(window);
    QWidget* focus = window.focusWidget() ? window.focusWidget() : &window;
    QTest::keyClick(focus, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A card opened from the address book belongs to the book: the window system keeps it in front of
// the book when the operator clicks the book, and Esc closes the window that has the keyboard.
TEST_F(Program, TheAddressCardBelongsToTheAddressBookItIsOpenedFrom) {
    auto& windows = messagesUi.AddressBookForms;
    Activate(*form);
    ShowAddressBookDialog(messagesUi.Context, "TO");
    AddressBookForm& book = *windows.AddressBookForm.loaded();
    Activate(book);
    book.NewEntryButton->click();
    ASSERT_TRUE(windows.AddressCard.isLoaded());
    AddressCard& card = *windows.AddressCard.loaded();
    ASSERT_TRUE(card.isVisible());
    EXPECT_EQ(OwnerOf(card), &book);
    EXPECT_EQ(card.windowHandle()->transientParent(), book.windowHandle());
    EXPECT_EQ(OwnerOf(book), form.get());

    // A click on the book leaves the card in front of it.
    Activate(book);
    EXPECT_EQ(OwnerOf(card), &book);

    Escape(card);
    EXPECT_FALSE(windows.AddressCard.isLoaded()) << "Esc in the card closes the card";
    ASSERT_TRUE(windows.AddressBookForm.isLoaded());
    EXPECT_TRUE(book.isVisible()) << "and leaves the book";

    // The book closed with a card open: the card stays, now the main window's.
    Activate(book);
    book.NewEntryButton->click();
    AddressCard& second = *windows.AddressCard.loaded();
    Escape(book);
    EXPECT_FALSE(windows.AddressBookForm.isLoaded());
    ASSERT_TRUE(windows.AddressCard.isLoaded());
    EXPECT_TRUE(second.isVisible());
    EXPECT_EQ(OwnerOf(second), form.get());
}

// The New button of the reporting programs asks the transceiver for its DNIDs; the program dialog
// that the reply opens belongs to the programs dialog, whatever the busy window did meanwhile.
TEST_F(Program, TheNewProgramBelongsToTheProgramsDialogItIsOpenedFrom) {
    f.gSession.SetMesConnected(true);
    link.Dialogue.EchoTerminator = "\r\n";
    PUReportingForm& programs = reportingUi.PUReportingForms.get();
    programs.SetProgramType(0, "1", "PU-");
    programs.ApplyButtonTable(0);
    reportingUi.ShowProgramList();
    Activate(programs);
    programs.findChild<QPushButton*>("NewButton1")->click();
    // The busy window has the keyboard while the transceiver answers.
    ASSERT_TRUE(form->Busy().Wait.isLoaded());
    Activate(*form->Busy().Wait.loaded());
    HandleDnidListReply(r, "st -d\r\nProvider Name St LES DNID Mem Sa Ch Rd\r\n0 DNID(s) stored\r\n");
    ASSERT_TRUE(reportingUi.DNIDPUProgramForms.isLoaded());
    DNIDPUProgramForm& program = *reportingUi.DNIDPUProgramForms.loaded();
    ASSERT_TRUE(program.isVisible());
    EXPECT_EQ(OwnerOf(program), &programs);

    Activate(programs);
    EXPECT_EQ(OwnerOf(program), &programs) << "a click on the programs dialog leaves it in front";
    Escape(program);
    EXPECT_FALSE(reportingUi.DNIDPUProgramForms.isLoaded()) << "Esc in the program closes the program";
    EXPECT_TRUE(reportingUi.PUReportingForms.isLoaded() && programs.isVisible()) << "and leaves the programs";
}

}  // namespace
