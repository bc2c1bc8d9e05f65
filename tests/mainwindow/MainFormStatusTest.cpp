/*
 * Checks the status strip and the other controls that the main window's GUI timer refreshes from
 * the session. These include the connection, antenna and GPS bars, product picture, mobile number,
 * UTC clock panel, distress editor, header frame layout, edit menu and a debug label. Each test
 * sets session values on Foundation, calls GUITimer_Timer directly and reads child widgets found
 * by object name, with bar colours taken from a FillColor property. Clicks on strip controls are
 * checked through RecordingDialogs, which records each dialog opened, and through the commands the
 * link queues. A second fixture gives the window a Messages object, so that status-bar panel
 * clicks can open the info log.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include "foundation/Definitions.h"
#include "foundation/Foundation.h"
#include "foundation/IniFile.h"
#include "link/Link.h"
#include "link/ui/LinkUi.h"
#include "mainwindow/MainForm.h"
#include "messages/Messages.h"
#include "support/FakeLinkWindow.h"
#include "mainwindow/RecordingDialogs.h"
#include "support/TestPlatform.h"
#include "support/ParamNames.h"

using namespace tidepost;

namespace {

// The form is never shown; it is resized to 800 by 600 so the layout tests have a fixed width to
// place widgets in.
struct StatusStrip : ::testing::Test {
    test::TestPlatform platform;
    Foundation f{platform.Os};
    Link link{f};
    LinkUi linkUi{link};
    MainForm form{f, linkUi};
    int menuUpdates = 0;

    StatusStrip() {
        f.gConfiguration.DataPath = platform.DataFolder();
        InitCodeTables(f);
        form.resize(800, 600);
    }
    template <typename T>
    T* Find(const char* name) {
        return form.findChild<T*>(name);
    }
    // Bar colours are read from the FillColor property, not from the palette.
    int Fill(const char* bar) { return Find<QProgressBar>(bar)->property("FillColor").toInt(); }
    // Uses isHidden and not isVisible: the form is never shown, so isVisible would be false for
    // every child.
    bool Shown(const char* name) { return !Find<QWidget>(name)->isHidden(); }
    // Status-bar panels are labels named Panel1, Panel2 and so on.
    QLabel* Panel(int n) { return Find<QLabel>(qPrintable(QString("Panel%1").arg(n))); }
};

// Colour values as stored, with red in the low byte: 65280 is 0x00FF00 and 255 is 0x0000FF.
constexpr int kGreen = 65280;
constexpr int kRed = 255;

struct AntennaCase {
    const char* name;
    bool sync;
    int strength;
    int color, value;
};

class AntennaBar : public StatusStrip, public ::testing::WithParamInterface<AntennaCase> {};

TEST_P(AntennaBar, ShowsSynchronisationAndStrength) {
    f.gSession.SetSyncronization(GetParam().sync);
    f.gSession.SetSignalStrength(quint8(GetParam().strength));
    form.GUITimer_Timer();
    EXPECT_EQ(Fill("AntenneBar"), GetParam().color);
    EXPECT_EQ(Find<QProgressBar>("AntenneBar")->value(), GetParam().value);
}

// Synchronised, the bar is green at 20 per strength step, so 3 gives 60 and 5 gives 100, 9 is held
// at 100 and 0 still shows 20. Unsynchronised, the bar is red and full whatever the strength.
INSTANTIATE_TEST_SUITE_P(States, AntennaBar,
                         ::testing::Values(AntennaCase{"SyncStrength0", true, 0, kGreen, 20},
                                           AntennaCase{"SyncStrength3", true, 3, kGreen, 60},
                                           AntennaCase{"SyncStrength5", true, 5, kGreen, 100},
                                           AntennaCase{"SyncStrengthBeyondScale", true, 9, kGreen, 100},
                                           AntennaCase{"NotSynchronised", false, 4, kRed, 100}),
                         tidepost::test::ByName());

TEST_F(StatusStrip, LinkUpShowsConnectedAndUpdatesTheMenusOnce) {
    // Owned by the form and registered as a transceiver item, so the link coming up is what
    // enables it.
    QAction* item = new QAction(&form);
    item->setEnabled(false);
    form.AddTransceiverMenuItem(item);
    form.GUITimer_Timer();
    EXPECT_EQ(Fill("PCConnBar"), kRed);
    // Status 0 goes with the link down and 3 with the link up, as the caption below shows.
    EXPECT_EQ(form.GetMobileStatus(), 0);

    f.gSession.SetMesConnected(true);
    form.GUITimer_Timer();
    EXPECT_EQ(Fill("PCConnBar"), kGreen);
    EXPECT_EQ(form.GetMobileStatus(), 3);
    EXPECT_EQ(Find<QLabel>("MobileStatusField")->text(), "Connected to mobile");
    EXPECT_TRUE(item->isEnabled());

    // Only the change calls the menu update: disabled again by someone else, it stays so.
    item->setEnabled(false);
    form.GUITimer_Timer();
    EXPECT_FALSE(item->isEnabled());
}

TEST_F(StatusStrip, LinkDownGoesBackToNotConnectedButKeepsTheCaption) {
    f.gSession.SetMesConnected(true);
    form.GUITimer_Timer();
    f.gSession.SetMesConnected(false);
    form.GUITimer_Timer();
    EXPECT_EQ(Fill("PCConnBar"), kRed);
    EXPECT_EQ(form.GetMobileStatus(), 0);
    // Link down resets only the status number and the bar; the caption is kept.
    EXPECT_EQ(Find<QLabel>("MobileStatusField")->text(), "Connected to mobile");
}

TEST_F(StatusStrip, AnOceanStatusIsLeftAlone) {
    f.gSession.SetMesConnected(true);
    // An ocean status set directly is kept: the timer neither replaces 23 with 3 nor changes its
    // caption.
    form.SetMobileStatus(23);
    form.GUITimer_Timer();
    EXPECT_EQ(form.GetMobileStatus(), 23);
    EXPECT_EQ(Find<QLabel>("MobileStatusField")->text(), "Indian Ocean");
}

TEST_F(StatusStrip, GpsBarFollowsTheFix) {
    // Red before any GPS status is set, green once the status reads OK.
    form.GUITimer_Timer();
    EXPECT_EQ(Fill("GPSBar"), kRed);
    f.gSession.SetGpsStatus("OK");
    form.GUITimer_Timer();
    EXPECT_EQ(Fill("GPSBar"), kGreen);
}

struct PictureCase {
    const char* name;
    int type, model;
    const char* shown;  // nullptr: none
};

class ProductPicture : public StatusStrip, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(ProductPicture, OneFamilyPictureWithTheModelAsTip) {
    f.gSession.SetProductType(GetParam().type);
    f.gSession.SetProductModel(GetParam().model);
    form.GUITimer_Timer();
    for (const char* name : {"Picture510", "Picture530A", "Picture560", "Picture570"}) {
        // A case with no picture expects every picture hidden.
        const bool expected = GetParam().shown != nullptr && QString(name) == GetParam().shown;
        EXPECT_EQ(Shown(name), expected) << name;
        if (expected) {
            // The tip names the model through ProductModelNames, indexed by the model number.
            EXPECT_EQ(Find<QLabel>(name)->toolTip(), "Mobile type: " + f.ProductModelNames[GetParam().model]);
        }
    }
}

// One picture per family, chosen by product type, and none for type 0. Type 1 with model 1 also
// shows none, while type 1 model 2 and type 2 share Picture510.
INSTANTIATE_TEST_SUITE_P(Families, ProductPicture,
                         ::testing::Values(PictureCase{"Unknown", 0, 0, nullptr},
                                           PictureCase{"C510", 1, 2, "Picture510"},
                                           PictureCase{"C510AB", 1, 1, nullptr},
                                           PictureCase{"C540", 2, 4, "Picture510"},
                                           PictureCase{"C530A", 3, 6, "Picture530A"},
                                           PictureCase{"C560M", 4, 8, "Picture560"},
                                           PictureCase{"C570L", 5, 13, "Picture570"}),
                         tidepost::test::ByName());

struct NumberCase {
    const char* name;
    qint32 number;
    const char* text;
};

class MobileNumber : public StatusStrip, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(MobileNumber, ShowsTheNumberOrUnknown) {
    f.gSession.SetMobileNumber(GetParam().number);
    form.GUITimer_Timer();
    EXPECT_EQ(Find<QLabel>("MobileNumberLabel")->text(), GetParam().text);
}

// Only positive numbers are shown; 0 and negative numbers read as unknown.
INSTANTIATE_TEST_SUITE_P(Numbers, MobileNumber,
                         ::testing::Values(NumberCase{"Known", 423456789, "IMN: 423456789"},
                                           NumberCase{"Zero", 0, "IMN: <unknown>"},
                                           NumberCase{"Negative", -5, "IMN: <unknown>"}),
                         tidepost::test::ByName());

TEST_F(StatusStrip, ClockShowsTheTransceiversUtcTime) {
    // 14:05:59 is shown as 14:05, so the seconds are cut, not rounded.
    f.gSession.SetSystemTime(QDateTime(QDate(2012, 7, 3), QTime(14, 5, 59), Qt::UTC));
    f.gSession.SetSystemTimeSet(true);
    form.GUITimer_Timer();
    EXPECT_EQ(Panel(1)->text(), "14:05 UTC");
    EXPECT_EQ(Panel(1)->toolTip(), "2012-07-03 14:05 UTC");

    // Once the time is no longer marked set, the text and the tip are both cleared.
    f.gSession.SetSystemTimeSet(false);
    form.GUITimer_Timer();
    EXPECT_EQ(Panel(1)->text(), "");
    EXPECT_EQ(Panel(1)->toolTip(), "");
}

struct SolasCase {
    const char* name;
    int solas;
    bool offered;
};

class DistressEditor : public StatusStrip, public ::testing::WithParamInterface<SolasCase> {};

TEST_P(DistressEditor, IsOfferedByTheSolasType) {
    f.gSession.SetSolasType(GetParam().solas);
    form.GUITimer_Timer();
    EXPECT_EQ(Shown("DistressEditorButton"), GetParam().offered);
    EXPECT_EQ(Find<QPushButton>("DistressEditorButton")->isEnabled(), GetParam().offered);
    EXPECT_EQ(Find<QAction>("mnuViewDistressEditor")->isVisible(), GetParam().offered);
}

// Solas types 2 and 3 offer the editor as both button and menu item; types 0 and 1 offer neither.
INSTANTIATE_TEST_SUITE_P(Types, DistressEditor,
                         ::testing::Values(SolasCase{"Unknown", 0, false}, SolasCase{"NonSolasWithout", 1, false},
                                           SolasCase{"NonSolasWith", 2, true}, SolasCase{"Solas", 3, true}),
                         tidepost::test::ByName());

TEST_F(StatusStrip, TheViewColumnShrinksWithoutTheDistressButton) {
    const double ty = form.TwipsPerPixelY();
    f.gSession.SetSolasType(3);
    form.GUITimer_Timer();
    const int withDistress = Find<QWidget>("InboxButton")->y();
    f.gSession.SetSolasType(1);
    form.GUITimer_Timer();
    // Without the distress button the column closes up, so the inbox button moves up.
    EXPECT_LT(Find<QWidget>("InboxButton")->y(), withDistress);
    // The button's pixel y times TwipsPerPixelY must land within 15 of 1035.
    EXPECT_NEAR(Find<QWidget>("InboxButton")->y() * ty, 1035, 15);
}

// The strip starts at the window's left edge, where the header rows start: the in-harbour button
// when it is shown, else the "Mobile status:" frame in its place, with no gap; the parts follow
// each other without overlapping.
TEST_F(StatusStrip, TheInHarbourSettingMovesTheFrames) {
    // ToButton's x is the left edge where the header rows start.
    const int edge = Find<QWidget>("ToButton")->x();
    const auto right = [this](const char* name) { return Find<QWidget>(name)->geometry().right(); };
    const auto left = [this](const char* name) { return Find<QWidget>(name)->x(); };
    form.GUITimer_Timer();
    EXPECT_FALSE(Shown("InHarbourButton"));
    EXPECT_EQ(left("StatusFrame"), edge);
    EXPECT_GT(left("Frame1"), right("StatusFrame") - 2);
    EXPECT_GT(left("Label1"), right("Frame1"));

    // Setting InHarbourButton to 1 shows the button at that edge and pushes the status frame to
    // its right.
    SetIniValue(f, "[InHarbourButton]", "1", false);
    form.GUITimer_Timer();
    EXPECT_TRUE(Shown("InHarbourButton"));
    EXPECT_EQ(left("InHarbourButton"), edge);
    EXPECT_GT(left("StatusFrame"), right("InHarbourButton"));
    EXPECT_LT(left("StatusFrame") - right("InHarbourButton"), 10) << "no gap beside the button";
    EXPECT_GT(left("Frame1"), right("StatusFrame") - 2);
    EXPECT_GT(left("Label1"), right("Frame1"));
}

TEST_F(StatusStrip, EditMenuFollowsTheSelectionAndTheClipboard) {
    // Paste follows the clipboard text, while cut and copy follow the editor's selection.
    QGuiApplication::clipboard()->setText("pasted");
    auto* editor = Find<QPlainTextEdit>("Editor");
    editor->setPlainText("hello");
    form.GUITimer_Timer();
    EXPECT_TRUE(Find<QAction>("mnuPaste")->isEnabled());
    EXPECT_FALSE(Find<QAction>("mnuCut")->isEnabled());
    EXPECT_FALSE(Find<QAction>("mnuCopy")->isEnabled());

    editor->selectAll();
    form.GUITimer_Timer();
    EXPECT_TRUE(Find<QAction>("mnuCut")->isEnabled());
    EXPECT_TRUE(Find<QAction>("mnuCopy")->isEnabled());

    // A folder view: no pasting; cut and copy stay as they were.
    form.MessageLogShown = 1;
    form.GUITimer_Timer();
    EXPECT_FALSE(Find<QAction>("mnuPaste")->isEnabled());
    EXPECT_TRUE(Find<QAction>("mnuCut")->isEnabled());

    // Back in the editor view with an empty clipboard, paste is disabled again.
    form.MessageLogShown = 0;
    QGuiApplication::clipboard()->clear();
    form.GUITimer_Timer();
    EXPECT_FALSE(Find<QAction>("mnuPaste")->isEnabled());
}

TEST_F(StatusStrip, DownloadMarksInTheDebugLabel) {
    form.GUITimer_Timer();
    // Each side of the comma is a blank until its download runs: E for EGCs, M for messages.
    EXPECT_EQ(Find<QLabel>("Label6")->text(), " , ");
    f.gSession.SetProcessingEgcs(true);
    f.gSession.SetProcessingMsgs(true);
    form.GUITimer_Timer();
    EXPECT_EQ(Find<QLabel>("Label6")->text(), "E,M");
}

// The window over the message area, whose folder views hold the info log.
struct StatusStripOverMessages : ::testing::Test {
    test::TestPlatform platform;
    Foundation f{platform.Os};
    Link link{f};
    LinkUi linkUi{link};
    Messages messages{f, link};
    // Built after messages and given it, so the folder views exist; destroyed before it.
    MainForm withViews{f, linkUi, &messages};

    StatusStripOverMessages() {
        f.gConfiguration.DataPath = platform.DataFolder();
        InitCodeTables(f);
    }
};

TEST_F(StatusStripOverMessages, StatusBarClickActsByThePanelClicked) {
    QStringList opened;
    test::RecordingDialogs dialogs{opened};
    // The recorder replaces the form's dialogs, so opening one only records its name.
    withViews.Dialogs = dialogs.All();
    withViews.GUITimer_Timer();  // both panels empty
    // Panel 1 opens the local time dialog, panel 2 switches to folder view 4, the info log, and
    // panel 3 does neither.
    withViews.StatusBarPanel_Click(1);
    EXPECT_EQ(opened, QStringList{"SetLocalTimeForm"});
    EXPECT_NE(withViews.MessageLogShown, 4);
    withViews.StatusBarPanel_Click(2);
    EXPECT_EQ(withViews.MessageLogShown, 4) << "the info log";
    withViews.MessageLogShown = 0;
    withViews.StatusBarPanel_Click(3);
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(withViews.MessageLogShown, 0);
}

struct ClickCase {
    const char* control;
    const char* command;
    bool needsLink;
};

class StripClicks : public StatusStrip, public ::testing::WithParamInterface<ClickCase> {
protected:
    // What the clicks ran, by the dialog they opened or the query they queued.
    QStringList Ran(const QStringList& opened) const {
        QStringList ran;
        if (opened.contains("ShowMobileNoChangeForm")) ran << "mobile number";
        if (opened.contains("SystemInfoForm")) ran << "system information";
        if (link.Dialogue.CommandQueue.contains("st -w")) ran << "transceiver status";
        if (link.Dialogue.CommandQueue.contains("ru -g")) ran << "gps status";
        return ran;
    }
};

TEST_P(StripClicks, OpenTheirDialogWhileTheTransceiverAnswers) {
    QStringList opened;
    test::RecordingDialogs dialogs{opened};
    form.Dialogs = dialogs.All();
    auto* control = Find<QWidget>(GetParam().control);
    ASSERT_NE(control, nullptr);
    QTest::mouseClick(control, Qt::LeftButton);
    // With the link down, controls that need it run nothing, while picture clicks still open
    // system information. Once connected, every control runs its command.
    EXPECT_EQ(Ran(opened), GetParam().needsLink ? QStringList{} : QStringList{GetParam().command});

    opened.clear();
    // Cleared so the second click's effects are seen on their own.
    link.Dialogue.CommandQueue.clear();
    f.gSession.SetMesConnected(true);
    QTest::mouseClick(control, Qt::LeftButton);
    EXPECT_EQ(Ran(opened), QStringList{GetParam().command});
}

// Cases are named after the control's object name.
INSTANTIATE_TEST_SUITE_P(Controls, StripClicks,
                         ::testing::Values(ClickCase{"MobileNumberLabel", "mobile number", true},
                                           ClickCase{"MobileStatusField", "transceiver status", true},
                                           ClickCase{"AntenneBar", "transceiver status", true},
                                           ClickCase{"GPSBar", "gps status", true},
                                           ClickCase{"Picture510", "system information", false},
                                           ClickCase{"Picture560", "system information", false},
                                           ClickCase{"Picture570", "system information", false}),
                         [](const auto& info) { return std::string(info.param.control); });

// The strip's clicks run the window's own commands, which open the dialogs and query the unit.
TEST_F(StatusStrip, ClicksRunTheWindowsOwnCommands) {
    QStringList opened;
    test::RecordingDialogs dialogs{opened};
    form.Dialogs = dialogs.All();
    f.gSession.SetMesConnected(true);
    QTest::mouseClick(Find<QWidget>("Picture570"), Qt::LeftButton);
    QTest::mouseClick(Find<QWidget>("MobileNumberLabel"), Qt::LeftButton);
    // The list keeps the order of the clicks.
    EXPECT_EQ(opened, (QStringList{"SystemInfoForm", "ShowMobileNoChangeForm"}));
    QTest::mouseClick(Find<QWidget>("MobileStatusField"), Qt::LeftButton);
    EXPECT_TRUE(link.Dialogue.CommandQueue.contains("st -w"));
    // Each query also marks its request on the link.
    EXPECT_TRUE(link.Requests.TransceiverStatusRequested);
    QTest::mouseClick(Find<QWidget>("GPSBar"), Qt::LeftButton);
    EXPECT_TRUE(link.Dialogue.CommandQueue.contains("ru -g"));
    EXPECT_TRUE(link.Requests.GpsStatusRequested);
}

TEST_F(StatusStrip, ThePicture530AHasNoClick) {
    QStringList opened;
    test::RecordingDialogs dialogs{opened};
    form.Dialogs = dialogs.All();
    QTest::mouseClick(Find<QWidget>("Picture530A"), Qt::LeftButton);
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(StatusStrip, TestWindowRequestIsShownWhileConnectedAndDroppedWhileNot) {
    test::FakeDistressTest window;
    link.DistressTest = &window;
    form.ShowDistressButtonsTestWindow();
    // Not connected: the tick drops the request without showing anything.
    form.DistressButtonsTestWindowTimer_Timer();
    EXPECT_TRUE(window.ModalOwners.isEmpty());
    EXPECT_FALSE(form.bShowDistressButtonsTestWindow);

    // Not kept for later: the link coming up shows nothing.
    f.gSession.SetMesConnected(true);
    form.DistressButtonsTestWindowTimer_Timer();
    EXPECT_TRUE(window.ModalOwners.isEmpty());

    // While the window is open the timer finds it visible and does not show it again.
    window.OnShowModal = [&] {
        // Runs inside the modal show. With the window visible and the request raised again, the
        // nested tick must not show the window a second time.
        window.Visible = true;
        form.bShowDistressButtonsTestWindow = true;
        form.DistressButtonsTestWindowTimer_Timer();
        window.Visible = false;
    };
    form.ShowDistressButtonsTestWindow();
    form.DistressButtonsTestWindowTimer_Timer();
    // Exactly one modal show, owned by the form, and the request ends cleared.
    EXPECT_EQ(window.ModalOwners, QList<QWidget*>{&form});
    EXPECT_FALSE(form.bShowDistressButtonsTestWindow);
    // The window is a local of the test body, destroyed before the fixture's link, so the link's
    // pointer to it is cleared first.
    link.DistressTest = nullptr;
}

}  // namespace
