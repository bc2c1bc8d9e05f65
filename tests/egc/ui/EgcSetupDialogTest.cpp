/*
 * Tests of the EGC setup dialog and the ENID list dialog, run against a fixture that acts as the
 * transceiver link. Each test opens a dialog, feeds scripted replies through Dispatch, then checks
 * what the form shows and which commands OK leaves in the link's command queue. Replies are built
 * with the link's echo terminator, so one test can cover several line endings. The fixture marks
 * the link connected when it is built and, on teardown, unloads both forms and flushes deferred
 * deletes, so no form carries over from one test to the next.
 */
#include <QAccessible>
#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

#include "egc/EgcFixture.h"
#include "egc/ui/EGCForm.h"
#include "egc/ui/ENIDForm.h"
#include "egc/EgcSetup.h"
#include "egc/ui/EgcUi.h"
#include "foundation/AppSettings.h"
#include "support/AssistiveActions.h"
#include "support/HiddenControls.h"

namespace tidepost::test {
namespace {

// Holds the dialogs' EgcUi over the fixture's e, plus helpers that build transceiver replies and
// read back the fixed positions stored in the settings.
struct EgcSetupFixture : EgcFixture {
    EgcUi ui{e};

    // Connected by default so OpenEGCSetup queues its queries; the offline tests switch this off
    // themselves.
    EgcSetupFixture() { f.gSession.SetMesConnected(true); }
    ~EgcSetupFixture() override {
        // Both forms are unloaded because a test may open either one, and sending DeferredDelete
        // destroys the widgets now rather than on some later event-loop turn.
        ui.EGCForms.unload();
        ui.ENIDForms.unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Replies built with this terminator match whatever line end the test put on the link.
    QString End() const { return link.Dialogue.EchoTerminator; }
    // A null w leaves out the whole "-w" line, which is how tests get a grey SafetyNET box;
    // otherwise w is padded to 21 characters, so SeReply() gives "value is 1" plus twenty spaces
    // before "SafetyNET", lining up with the other rows.
    QString SeReply(const QString& w = "1") const {
        const QString n = End();
        return "se" + n + "-e (num)  value is 0                    EGC receiver only" + n +
               "-a (num)  value is 1                    System messages" + n +
               (w.isNull() ? QString() : "-w (num)  value is " + w.leftJustified(21) + "SafetyNET" + n) +
               "-y (str)  value is ABDL                 Message types" + n + prompt;
    }
    QString StoredPositions() { return GetAppSetting(f, f.gProductName, "Config", "Fixed Positions", "<none>"); }
    // Opens the setup and answers its four queries as a transceiver with the given replies.
    void OpenAndAnswer(const QString& fx, const QString& se, const QString& sx, const QString& sn) {
        OpenEGCSetup(e);
        Dispatch(fx);
        Dispatch(se);
        Dispatch(sx);
        Dispatch(sn);
        // Clearing the queries here means later checks of the queue see only what OK or a later
        // reply queues.
        link.Dialogue.CommandQueue.clear();
    }
    // The fx, se -x and se -sn replies describe a fully read unit: position 5,N,120,W, coastal
    // areas ABCDE, and spare NAVAREAs 3, 0 and 16 under the four-area header; only the "se" reply
    // varies per test.
    void OpenAsRead(const QString& se) {
        const QString n = End();
        OpenAndAnswer("fx 5,N,120,W" + n + prompt, se, "se -x" + n + "-x (str)  value is ABCDE" + n + prompt,
                      "se -sn" + n + "Spare Navareas:" + n + "3" + n + "0" + n + "16" + n + n + prompt);
    }
    EGCForm& Form() { return ui.EGCForms.get(); }
};

TEST_F(EgcSetupFixture, OpeningQueuesFourCommandsEachEndedByCrLf) {
    // The command line end stays "\r\n" whatever the echo terminator is, and with no stored
    // positions the fx query is sent as "fx " with a trailing space.
    for (const QString& end : {QString("\r\n"), QString("\r\r\n"), QString("\n")}) {
        link.Dialogue.EchoTerminator = end;
        link.Dialogue.CommandQueue.clear();
        OpenEGCSetup(e);
        EXPECT_EQ(link.Dialogue.CommandQueue, "fx \r\nse\r\nse -x\r\nse -sn\r\n");
    }
    // The stored value keeps a leading space, yet the queued fx command carries "5,N,120,W" with
    // just the single separator space.
    SaveAppSetting(f, f.gProductName, "Config", "Fixed Positions", " 5,N,120,W");
    link.Dialogue.CommandQueue.clear();
    OpenEGCSetup(e);
    EXPECT_TRUE(link.Dialogue.CommandQueue.startsWith("fx 5,N,120,W\r\nse\r\n"));
    // The wait form is shown while the queries are outstanding; the next test checks that
    // UnloadWaitForm is the last call once the replies are in.
    EXPECT_TRUE(window.Calls.contains("ShowWaitForm"));
}

TEST_F(EgcSetupFixture, RepliesFillTheDialogAndOkWritesBackWhatWasRead) {
    for (const QString& end : {QString("\r\n"), QString("\r\r\n")}) {
        SCOPED_TRACE(end.size());
        link.Dialogue.EchoTerminator = end;
        // The length is set together with the terminator so the reply parser splits on the whole
        // multi-character ending.
        link.Dialogue.EchoTerminatorLength = end.size();
        SaveAppSetting(f, f.gProductName, "Config", "Fixed Positions", " 5,N,120,W");
        OpenAsRead(SeReply());
        EGCForm& form = Form();
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(window.Calls.last(), "UnloadWaitForm");
        EXPECT_EQ(form.CoastalWarningAreasText->text(), "ABCDE");
        EXPECT_EQ(form.AdditionalNAVAREACombo[2]->currentText(), "16");
        EXPECT_EQ(form.FixLonDegText[0]->text(), "120");
        EXPECT_EQ(form.FixLonCombo[0]->currentText(), "W");
        form.CoastalWarningAreasText->setText("");
        // Typed "ab" comes back as "se -x AB", so OK sends the coastal letters in upper case.
        QTest::keyClicks(form.CoastalWarningAreasText, "ab");
        form.OKButton_Click();
        // Compared as an exact list, so both the order and the absence of extra commands are
        // checked: the three spare NAVAREAs read come back padded with a fourth 0 as "3,0,16,0".
        EXPECT_EQ(Queued(), QStringList({"se -e 0", "se -a 1", "se -w 1", "se -sn 3,0,16,0", "se -n 1", "se -x AB",
                                         "se -y ABDL", "fx 5,N,120,W"}));
        EXPECT_EQ(StoredPositions(), " 5,N,120,W");
        EXPECT_FALSE(ui.EGCForms.isLoaded());
        link.Dialogue.CommandQueue.clear();
    }
}

TEST_F(EgcSetupFixture, PositionsTheStoreCannotKeepAreToldAndNothingIsSent) {
    SaveAppSetting(f, f.gProductName, "Config", "Fixed Positions", " 5,N,120,W");
    OpenAsRead(SeReply());
    EGCForm& form = Form();
    form.FixLonDegText[0]->setText("121");
    // With saving failing, OK shows error '75', keeps the dialog loaded and queues nothing, so the
    // save happens before any command is queued; the second OK then stores 121 and sends it.
    platform.Settings.FailSaves = true;
    form.OKButton_Click();
    ASSERT_EQ(platform.Boxes.Shown.size(), 1);
    EXPECT_TRUE(platform.Boxes.Shown[0].text.startsWith("(EGCForm.OKButton_Click) Error '75': "))
        << platform.Boxes.Shown[0].text.toStdString();
    EXPECT_TRUE(ui.EGCForms.isLoaded());
    EXPECT_EQ(link.Dialogue.CommandQueue, "");
    platform.Settings.FailSaves = false;
    form.OKButton_Click();
    EXPECT_EQ(StoredPositions(), " 5,N,121,W");
    EXPECT_EQ(Queued().last(), "fx 5,N,121,W");
    EXPECT_FALSE(ui.EGCForms.isLoaded());
}

TEST_F(EgcSetupFixture, WhatWasNotReadIsNotWrittenBack) {
    const QString n = End();
    // No "-w " line, no coastal value, no spare NAVAREA list, and a unit without fixed positions.
    OpenAndAnswer("fx " + n + "ERROR 120: not supported" + n + prompt, SeReply(QString()),
                  "se -x" + n + "ERROR 3" + n + prompt, "se -sn" + n + "3" + n + prompt);
    EGCForm& form = Form();
    EXPECT_EQ(form.SafetyNETCheck->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(form.AddNavareaCheck->checkState(), Qt::PartiallyChecked);
    EXPECT_FALSE(form.FixLatDegText[0]->isEnabled());
    EXPECT_FALSE(form.AdditionalNAVAREACombo[1]->isVisible());
    form.OKButton_Click();
    EXPECT_EQ(Queued(), QStringList({"se -e 0", "se -a 1", "se -y ABDL"}));
    EXPECT_EQ(StoredPositions(), "");
}

// A box the transceiver does not offer is hidden, and hidden it cannot be ticked or chosen from
// (a screen reader still finds it).
TEST_F(EgcSetupFixture, AHiddenControlIsDisabled) {
    // Read across the table: with type 0, a reply without the header hides three controls and one
    // with it hides none, while types 4 and 5 each hide one more.
    struct Case {
        int productType;
        bool fourAreas;
        int hidden;  // the receiver-only box and the spare NAVAREA lists not offered
    } cases[] = {{0, false, 3}, {4, false, 4}, {0, true, 0}, {5, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "product type " << c.productType << ", four areas " << c.fourAreas);
        f.gSession.SetProductType(c.productType);
        // A transceiver that receives the four extra NAVAREAs heads its list of them.
        const QString n = End();
        OpenAndAnswer("fx 5,N,120,W" + n + prompt, SeReply(), "se -x" + n + "-x (str)  value is ABCDE" + n + prompt,
                      "se -sn" + n + (c.fourAreas ? "Spare Navareas:" + n : QString()) + "3" + n + n + prompt);
        EGCForm& form = Form();
        EXPECT_EQ(HiddenControlCount(form), c.hidden);
        EXPECT_EQ(HiddenButEnabled(form), QStringList{});
        // Two clicks check both the ticked and the cleared state; the fourth spare list is enabled
        // only when the four-area header was read and the box is ticked.
        for (int tick = 0; tick < 2; ++tick) {
            form.AddNavareaCheck->click();
            EXPECT_EQ(HiddenButEnabled(form), QStringList{});
            EXPECT_EQ(form.AdditionalNAVAREACombo[0]->isEnabled(), form.AddNavareaCheck->checkState() == Qt::Checked);
            EXPECT_EQ(form.AdditionalNAVAREACombo[3]->isEnabled(),
                      c.fourAreas && form.AddNavareaCheck->checkState() == Qt::Checked);
        }
        // Each case unloads its form so the next OpenAndAnswer builds a fresh one for the new
        // product type.
        ui.EGCForms.unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(EgcSetupFixture, TheBareReceiverOnlyReplyOpensTheDialog) {
    struct Case {
        QString value;
        Qt::CheckState expected;
    };
    // Any value other than 0 or 1, such as 7, greys the box; this bare reply arrives without
    // OpenEGCSetup, yet it still loads and shows the form, and its only window call is
    // UnloadWaitForm.
    for (const Case& c : QList<Case>{{"1", Qt::Checked}, {"0", Qt::Unchecked}, {"7", Qt::PartiallyChecked}}) {
        window.Calls.clear();
        Dispatch("se -e\r\n-e (num)  value is " + c.value + "\r\n" + prompt);
        ASSERT_TRUE(ui.EGCForms.isLoaded());
        EXPECT_EQ(Form().EGCOnlyCheck->checkState(), c.expected);
        EXPECT_TRUE(Form().isVisible());
        EXPECT_EQ(window.Calls, QStringList{"UnloadWaitForm"});
    }
}

TEST_F(EgcSetupFixture, AGreyBoxClickedTakesAValueOfItsOwn) {
    OpenAsRead(SeReply(QString()));
    EGCForm& form = Form();
    ASSERT_EQ(form.SafetyNETCheck->checkState(), Qt::PartiallyChecked);
    form.show();
    // Clicking moves a grey box to Checked and then to Unchecked, never back to grey, and OK then
    // sends the unchecked value as "se -w 0".
    QTest::mouseClick(form.SafetyNETCheck, Qt::LeftButton);
    EXPECT_EQ(form.SafetyNETCheck->checkState(), Qt::Checked);
    QTest::mouseClick(form.SafetyNETCheck, Qt::LeftButton);
    EXPECT_EQ(form.SafetyNETCheck->checkState(), Qt::Unchecked);
    form.OKButton_Click();
    EXPECT_TRUE(Queued().contains("se -w 0"));
}

// Switch access and voice control toggle a box by its action, which clicks nothing: a grey box so
// changed takes a value of its own all the same, and the NAVAREA lists follow their box.
TEST_F(EgcSetupFixture, ABoxAnAssistiveToolTogglesFollowsTheSameRules) {
    OpenAsRead(SeReply(QString()));
    EGCForm& form = Form();
    ASSERT_EQ(form.SafetyNETCheck->checkState(), Qt::PartiallyChecked);
    form.show();
    ASSERT_TRUE(DoAssistiveAction(form.SafetyNETCheck, QAccessibleActionInterface::toggleAction()));
    // After the assistive toggle, each of three mouse clicks starts from a state that is not grey,
    // so the box has left the grey state for good.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(form.SafetyNETCheck->checkState(), Qt::PartiallyChecked) << i;
        QTest::mouseClick(form.SafetyNETCheck, Qt::LeftButton);
    }
    // Three toggles cover both ticked and cleared states, each time checking that the first spare
    // list follows the box.
    for (int tick = 0; tick < 3; ++tick) {
        ASSERT_TRUE(DoAssistiveAction(form.AddNavareaCheck, QAccessibleActionInterface::toggleAction()));
        EXPECT_EQ(form.AdditionalNAVAREACombo[0]->isEnabled(), form.AddNavareaCheck->checkState() == Qt::Checked)
            << tick;
    }
}

TEST_F(EgcSetupFixture, MessageTypesTheReplyDidNotGiveCannotBeChangedOneByOne) {
    const QString n = End();
    const QString flags = "se" + n + "-e (num)  value is 0                    EGC receiver only" + n +
                          "-a (num)  value is 1                    System messages" + n +
                          "-w (num)  value is 1                    SafetyNET" + n;
    struct Case {
        const char* what;
        QString typesLine;
    };
    // Three ways for the types to be unreadable: no -y line, a -y line whose value is empty, and a
    // -y line without "value is" at all.
    const Case cases[] = {
        {"no -y line", ""},
        {"a -y line without a value", "-y (str)  value is " + n},
        {"a -y line without \"value is\"", "-y (str)" + n},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenAsRead(flags + c.typesLine + prompt);
        EGCForm& form = Form();
        form.show();
        EXPECT_TRUE(form.MessageTypesUnreadLabel->isVisible());
        EXPECT_EQ(form.MessageTypesUnreadLabel->text(),
                  "The message types could not be read from the transceiver, so they cannot be changed here. "
                  "Open the EGC setup again to read them.");
        // Neither the mouse nor the keyboard changes a type.
        QTest::mouseClick(form.TypeChecks[0], Qt::LeftButton, {}, QPoint(6, form.TypeChecks[0]->height() / 2));
        // Focus is given first so the Space key press reaches that box; a disabled box ignores it,
        // and all the boxes stay grey.
        form.TypeChecks[3]->setFocus();
        QTest::keyClick(form.TypeChecks[3], Qt::Key_Space);
        for (QCheckBox* box : form.TypeChecks) {
            EXPECT_EQ(box->checkState(), Qt::PartiallyChecked) << box->objectName().toStdString();
            EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
            EXPECT_EQ(box->toolTip(), form.MessageTypesUnreadLabel->text());
        }
        // What was read still goes back; the types are left as the transceiver has them.
        form.OKButton_Click();
        // The exact list has no "se -y" in it; the -sn and -x values are the ones OpenAsRead
        // supplied.
        EXPECT_EQ(Queued(), QStringList({"se -e 0", "se -a 1", "se -w 1", "se -sn 3,0,16,0", "se -n 1", "se -x ABCDE", "fx"}));
        link.Dialogue.CommandQueue.clear();
    }
}

TEST_F(EgcSetupFixture, MessageTypesReadLateAreFreeToChangeAndAllGoBack) {
    const QString n = End();
    // This reply has only an -e line, so the types start unread and their boxes disabled until the
    // later reply arrives.
    OpenAsRead("se" + n + "-e (num)  value is 0" + n + prompt);
    EGCForm& form = Form();
    form.show();
    ASSERT_FALSE(form.TypeChecks[0]->isEnabled());
    // A later settings reply that gives the types, while the dialog is open.
    Dispatch(SeReply());
    EXPECT_FALSE(form.MessageTypesUnreadLabel->isVisible());
    for (QCheckBox* box : form.TypeChecks) {
        EXPECT_TRUE(box->isEnabled()) << box->objectName().toStdString();
        EXPECT_TRUE(box->toolTip().isEmpty());
    }
    // On the box itself: a wide column leaves the middle of a short caption's row empty.
    const auto click = [](QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); };
    click(form.TypeChecks[0]);
    click(form.TypeChecks[2]);
    form.OKButton_Click();
    // From the read "ABDL", clearing box 0 drops A and ticking box 2 adds C, which gives "BCDL".
    EXPECT_TRUE(Queued().contains("se -y BCDL")) << Queued().join(" | ").toStdString();
}

TEST_F(EgcSetupFixture, OpenedWithoutTheLinkSendsNothingAndSaysSo) {
    f.gSession.SetMesConnected(false);
    OpenEGCSetup(e);
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
    EGCForm& form = Form();
    EXPECT_TRUE(form.isVisible());
    // Offline, the form shows its own defaults, all twenty-six coastal letters, rather than
    // anything read from the unit.
    EXPECT_EQ(form.CoastalWarningAreasText->text(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // The link comes up while the dialog is open: its defaults are still not the transceiver's.
    f.gSession.SetMesConnected(true);
    form.OKButton_Click();
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
    EXPECT_EQ(StoredPositions(), "<none>");
    ASSERT_EQ(platform.Boxes.Shown.size(), 1);
    EXPECT_EQ(platform.Boxes.Shown[0].text, "Error: No transceiver commnuication");
    EXPECT_FALSE(ui.EGCForms.isLoaded());
}

TEST_F(EgcSetupFixture, RangeChecksStopOkWithTheFieldSelected) {
    struct Case {
        QString lat, lon;
        bool passes;
        QString start;
    };
    // Latitude passes up to 90 and longitude up to 180, both inclusive; blank fields pass, and a
    // non-numeric latitude such as "5a" fails as a latitude error.
    const QList<Case> cases = {
        {"91", "0", false, "Error: Latitude"}, {"90", "180", true, ""}, {"0", "181", false, "Error: Longitude"},
        {"", "", true, ""}, {"5a", "1", false, "Error: Latitude"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.lat + "/" + c.lon).toStdString());
        platform.Boxes.Shown.clear();
        link.Dialogue.CommandQueue.clear();
        OpenAsRead(SeReply());
        EGCForm& form = Form();
        form.FixLatDegText[3]->setText(c.lat);
        form.FixLonDegText[3]->setText(c.lon);
        // The message box answer is set up before OK so the validation box closes without blocking
        // the test.
        platform.Boxes.Answer(MsgAnswer::Ok);
        form.OKButton_Click();
        EXPECT_EQ(ui.EGCForms.isLoaded(), !c.passes);
        if (c.passes) {
            EXPECT_FALSE(Queued().isEmpty());
            continue;
        }
        EXPECT_TRUE(Queued().isEmpty());
        ASSERT_EQ(platform.Boxes.Shown.size(), 1);
        EXPECT_TRUE(platform.Boxes.Shown[0].text.startsWith(c.start));
        EXPECT_EQ(platform.Boxes.Shown[0].title, "Validation error");
        // Cancel closes the dialog left open by the failed check, so the next case opens a fresh
        // one.
        form.CancelButton_Click();
    }
}

TEST_F(EgcSetupFixture, KeyFiltersAndTheTypingLimit) {
    OpenAsRead(SeReply());
    EGCForm& form = Form();
    form.show();
    form.FixLatDegText[0]->clear();
    // Only digits get through the latitude field: the "-", "." and "x" are dropped, leaving "45".
    QTest::keyClicks(form.FixLatDegText[0], "-4.5x");
    EXPECT_EQ(form.FixLatDegText[0]->text(), "45");
    form.CoastalWarningAreasText->clear();
    // The space and the digit are dropped, letters are upper-cased, and typing stops at the
    // eleventh letter.
    QTest::keyClicks(form.CoastalWarningAreasText, "b 1cdefghijklmnop");
    // ProductType 0 takes eleven letters.
    EXPECT_EQ(form.CoastalWarningAreasText->text(), "BCDEFGHIJKL");
    const int before = form.AdditionalNAVAREACombo[0]->currentIndex();
    // Typing "7" into the spare NAVAREA list does not change its selection.
    QTest::keyClicks(form.AdditionalNAVAREACombo[0], "7");
    EXPECT_EQ(form.AdditionalNAVAREACombo[0]->currentIndex(), before);
    f.gSession.SetProductType(5);
    EXPECT_EQ(form.CoastalTypingLimit(), 26);
}

TEST_F(EgcSetupFixture, TabReachesEveryControlAndEachIsNamed) {
    OpenAsRead(SeReply());
    EGCForm& form = Form();
    form.show();
    QList<QWidget*> reached;
    QWidget* w = form.EGCOnlyCheck;
    // Walks the focus chain from the first box until it comes back round, capped at 200 steps so a
    // chain that never closes still ends the loop.
    do {
        reached << w;
        w = w->nextInFocusChain();
    } while (w != form.EGCOnlyCheck && reached.size() < 200);
    for (QWidget* control : form.findChildren<QWidget*>()) {
        // Every widget that takes Tab focus must be on the chain, except widgets whose parent is a
        // line edit.
        if (control->focusPolicy() & Qt::TabFocus && !qobject_cast<QLineEdit*>(control->parent())) {
            EXPECT_TRUE(reached.contains(control)) << control->objectName().toStdString();
        }
    }
    EXPECT_EQ(form.FixLatDegText[0]->accessibleName(), "Fixed Pos. 1: Latitude: Deg.");
    EXPECT_EQ(form.FixLonCombo[4]->accessibleName(), "Fixed Pos. 5: Longitude: East/West");
    EXPECT_EQ(form.CoastalWarningAreasText->accessibleName(), "Coastal Warning Areas [A..Z]:");
    EXPECT_FALSE(form.AdditionalNAVAREACombo[0]->accessibleName().isEmpty());
}

// A "st -g" reply: header, one line per ENID, the count line.
QString EnidReply(const QString& n, const QStringList& rows) {
    return "st -g" + n + n + "EGC Network ID list" + n + rows.join(n) + (rows.isEmpty() ? "" : n) + " 8 ENID(s) stored" +
           n + "can0:/$ ";
}
QString EnidRow(const QString& provider, const QString& enid, const QString& tail = "") {
    // A row frames the provider, padded to 20, and the ENID, right-justified to 6, each between
    // STX and ETX, then adds an optional status tail.
    return QChar(2) + provider.leftJustified(20) + QChar(3) + "  " + QChar(2) + enid.rightJustified(6) + QChar(3) + tail;
}

TEST_F(EgcSetupFixture, EnidListParsing) {
    for (const QString& n : {QString("\r\n"), QString("\r\r\n")}) {
        cENID list(f);
        list.SaveData(EnidReply(n, {EnidRow("Fleet & Co", "89", " DISABLED"), EnidRow("Letters", "8x9"),
                                    EnidRow("Harbour", "1204", " enabled"), "no stx here", EnidRow("After", "5")}),
                      n);
        // Of the five lines, only the rows for 89 and 1204 are kept; the uppercase " DISABLED"
        // tail gives status 0 and " enabled" gives 1.
        ASSERT_EQ(list.m_CountEnids(), 2);
        EXPECT_TRUE(list.m_IsLoaded());
        EXPECT_EQ(list.GetEnids()[0], (EnidEntry{89, "Fleet & Co", 0}));
        EXPECT_EQ(list.GetEnids()[1], (EnidEntry{1204, "Harbour", 1}));
        list.SaveData(EnidReply(n, {EnidRow("A", "1"), "", EnidRow("B", "2")}), n);
        EXPECT_EQ(list.m_CountEnids(), 1);  // the empty line ends the list
        // A list with no rows, or a reply without the "EGC Network ID list" header, leaves the
        // list not loaded.
        list.SaveData(EnidReply(n, {}), n);
        EXPECT_FALSE(list.m_IsLoaded());
        list.SaveData("st -g" + n + "something else" + n + EnidRow("A", "1") + n, n);
        EXPECT_FALSE(list.m_IsLoaded());
    }
    // None of the lines fed in the loop logs a missing STX or ETX.
    EXPECT_FALSE(ErrorLogText().contains("missing"));
    cENID list(f);
    const QString broken = QString(QChar(2)) + "No end of provider";
    const QString noSecond = QString(QChar(2)) + "Prov" + QChar(3) + " 12";
    const QString noSecondEnd = QString(QChar(2)) + "Prov" + QChar(3) + QChar(2) + " 12";
    // A provider with no ETX and a second field with no ETX each log the ETX error, a second field
    // with no STX logs the STX error, and only the well-formed "Good" row is counted.
    list.SaveData(EnidReply("\r\n", {broken, noSecond, noSecondEnd, EnidRow("Good", "7")}), "\r\n");
    EXPECT_EQ(list.m_CountEnids(), 1);
    const QString log = ErrorLogText();
    EXPECT_EQ(log.count("ENID.SaveData: <ETX> missing in line"), 2);
    EXPECT_EQ(log.count("ENID.SaveData: <STX> missing in line"), 1);
}

TEST_F(EgcSetupFixture, EnidListOpensOnItsReplyAndOkSendsOnlyChangedRows) {
    f.gSession.SetMesConnected(false);
    // Offline, opening the list queues nothing; once connected, opening it queues the single "st
    // -g" query.
    OpenEnidList(e);
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
    f.gSession.SetMesConnected(true);
    OpenEnidList(e);
    EXPECT_EQ(link.Dialogue.CommandQueue, "st -g\r\n");
    link.Dialogue.CommandQueue.clear();
    Dispatch(EnidReply("\r\n", {EnidRow("Fleet & Co", "89", " disabled"), EnidRow("Harbour", "1204"),
                                EnidRow("Pilots", "77")}));
    ASSERT_TRUE(ui.ENIDForms.isLoaded());
    ENIDForm& form = ui.ENIDForms.get();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(window.Calls.last(), "UnloadWaitForm");
    ASSERT_EQ(form.CheckEnabled.size(), 3);
    EXPECT_EQ(form.LabelProvider[0]->text(), "Fleet & Co");
    EXPECT_EQ(form.LabelStatus[0]->text(), "Disabled");
    EXPECT_EQ(form.CheckEnabled[1]->accessibleName(), "Enable Harbour 1204");
    // A provider clicked twice is as it was; ENID 89 ticked, 77 cleared.
    QTest::mouseClick(form.LabelProvider[1], Qt::LeftButton);
    QTest::mouseClick(form.LabelProvider[1], Qt::LeftButton);
    form.LabelProvider_Click(0);
    QTest::keyClick(form.CheckEnabled[2], Qt::Key_Space);
    EXPECT_EQ(form.LabelStatus[0]->text(), "Disabled");
    form.OKButton_Click();
    // Only changed rows are sent: "e" enables 89 and "d" disables 77.
    EXPECT_EQ(Queued(), QStringList({"st -g e89", "st -g d77"}));
    EXPECT_FALSE(ui.ENIDForms.isLoaded());
}

TEST_F(EgcSetupFixture, EnidListWithoutEnidsSaysSo) {
    Dispatch(EnidReply("\r\n", {}));
    ENIDForm& form = ui.ENIDForms.get();
    // The empty list shows its notice in the first row, hides that row's box and leaves it
    // disabled, and OK sends nothing.
    EXPECT_EQ(form.LabelNo[0]->text(), "No ENID's in mobile.");
    EXPECT_FALSE(form.CheckEnabled[0]->isVisible());
    EXPECT_EQ(HiddenButEnabled(form), QStringList{});
    form.OKButton_Click();
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
}

// However many ENIDs the unit keeps, the list stays on the screen in either language: OK and
// Cancel are in sight, and the rows scroll, the one the keyboard reaches brought into view.
TEST_F(EgcSetupFixture, ALongEnidListStaysOnTheScreen) {
    QStringList rows;
    for (int i = 1; i <= 60; ++i) rows << EnidRow(QString("Provider %1").arg(i), QString::number(1000 + i));
    // Runs in two languages, since translated captions can change the dialog's size.
    for (const int language : {1033, 1049}) {
        SCOPED_TRACE(language);
        f.Strings.SetMlLanguage(language);
        Dispatch(EnidReply("\r\n", rows));
        ENIDForm& form = ui.ENIDForms.get();
        ASSERT_EQ(form.CheckEnabled.size(), 60);
        ASSERT_TRUE(form.isVisible());
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        const QRect screen = form.screen()->availableGeometry();
        EXPECT_TRUE(screen.contains(form.frameGeometry()))
            << form.frameGeometry().height() << " high on a screen of " << screen.height();
        for (QPushButton* button : {form.OKButton, form.CancelButton})
            EXPECT_TRUE(screen.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())))
                << button->objectName().toStdString();
        // Tab from the second-to-last row moves focus to the last row, which must then lie fully
        // inside the scroll viewport.
        form.CheckEnabled[58]->setFocus();
        QTest::keyClick(form.CheckEnabled[58], Qt::Key_Tab);
        ASSERT_TRUE(form.CheckEnabled[59]->hasFocus());
        QWidget* viewport = form.findChild<QScrollArea*>("EnidScroll")->viewport();
        const QRect last(form.CheckEnabled[59]->mapTo(viewport, QPoint(0, 0)), form.CheckEnabled[59]->size());
        EXPECT_TRUE(viewport->rect().contains(last)) << "the last row in sight";
        QTest::keyClick(form.CheckEnabled[59], Qt::Key_Space);
        form.OKButton->click();
        // Rows without a status tail start ticked, so Space on the last row (ENID 1060) gives a
        // single disable command.
        EXPECT_EQ(Queued(), QStringList{"st -g d1060"});
        link.Dialogue.CommandQueue.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(EgcSetupFixture, UntickingOneRowSendsOnlyIt) {
    Dispatch(EnidReply("\r\n", {EnidRow("Fleet", "89"), EnidRow("Harbour", "1204")}));
    ENIDForm& form = ui.ENIDForms.get();
    // The pending command is there as soon as the box changes, with no OK needed, and the
    // unchanged row is not in it.
    form.CheckEnabled[0]->setChecked(false);
    EXPECT_EQ(form.PendingCommands(), QStringList({"st -g d89"}));
}

}  // namespace
}  // namespace tidepost::test
