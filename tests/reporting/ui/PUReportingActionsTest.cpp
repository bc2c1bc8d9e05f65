/*
 * Drives the PU reporting dialog's per-program buttons and the "pg -d" list replies that show it,
 * reading results from ReportingUiFixture: the link's command queue, the message boxes shown, the
 * wait-window calls and PUReplyMode. Each Actions case first gives one program a type code through
 * Program, which clears those records, so each check sees only what the following click did. Type
 * "2" lets Start, Stop and Delete queue their command and kRefresh, type "3" draws a refusal box,
 * and Status queues "pg -d" with the program number. ReplyMode checks that a list reply reaches
 * the dialog only while the mode is 2, which an opening sets.
 */
#include <gtest/gtest.h>

#include "reporting/ui/ReportingUiFixture.h"

using namespace tidepost;
using test::ReportingUiFixture;

namespace {

// The pair an action queues after its own command to read the programs back; the tests count a
// queue that ends in it as refreshed.
const QString kRefresh = "pg -d\r\nse -z posformat=pu\r\n";

// The buttons of the dialog, program by program, connected and not.
struct Actions : ReportingUiFixture {
    // Every Actions test starts with the transceiver connected; the one about the disconnected
    // case switches it off itself.
    Actions() { f.gSession.SetMesConnected(true); }
    // A loaded dialog whose program i has the type code.
    void Program(int i, const QString& type) {
        // The "PU-" prefix only shapes the type caption; the code is what the buttons go by.
        Form().SetProgramType(i, type, "PU-");
        // Clearing after the type is set drops anything that setup recorded; PUReplyMode goes back
        // to 0 so that a 2 afterwards can only come from the click.
        link.Dialogue.CommandQueue.clear();
        window.Calls.clear();
        platform.Boxes.Shown.clear();
        link.Requests.PUReplyMode = 0;
    }
    QString Queue() const { return link.Dialogue.CommandQueue; }
    // Box texts in the order shown, so a case can expect one refusal and no more.
    QStringList BoxTexts() const {
        QStringList texts;
        for (const MessageBoxRequest& box : platform.Boxes.Shown) texts << box.text;
        return texts;
    }
};

// For program 0 the refresh comes only with the start command, while programs 1 to 3 get kRefresh
// whatever their type, even next to the remote refusal: case {3, "3"} expects both the box and the
// refresh.
TEST_F(Actions, StartSendsOnlyForALocalProgramAndTheFirstProgramRefreshesOnlyThen) {
    struct Case {
        int program;
        QString type;
        QString queue;
        QStringList boxes;
    } cases[] = {
        {0, "2", "pg -i 0,P\r\n" + kRefresh, {}},
        {0, "1", "", {}},
        {0, "", "", {}},
        {0, "3", "", {"You are not allowed to START a Remote Program!"}},
        {1, "2", "pg -i 1,P\r\n" + kRefresh, {}},
        {1, "1", kRefresh, {}},
        {2, "", kRefresh, {}},
        {3, "3", kRefresh, {"You are not allowed to START a Remote Program!"}},
        {3, "2", "pg -i 3,P\r\n" + kRefresh, {}},
    };
    for (const Case& c : cases) {
        // Names the failing case in the output, since all cases share one test.
        SCOPED_TRACE(QString("program %1 type '%2'").arg(c.program).arg(c.type).toStdString());
        Program(c.program, c.type);
        Form().StartButton_Click(c.program);
        EXPECT_EQ(Queue(), c.queue);
        EXPECT_EQ(BoxTexts(), c.boxes);
        // A queue such as "pg -i 1,P\r\n" plus kRefresh counts as refreshed and must come with one
        // ShowWaitForm and mode 2; an empty queue expects no window call and the mode still 0.
        const bool refreshed = c.queue.endsWith(kRefresh);
        EXPECT_EQ(window.Calls, refreshed ? QStringList{"ShowWaitForm"} : QStringList{});
        EXPECT_EQ(link.Requests.PUReplyMode, refreshed ? 2 : 0);
    }
}

// Unlike Start, Stop queues nothing, not even the refresh, unless the type is "2", and this holds
// for every program index.
TEST_F(Actions, StopSendsAndRefreshesOnlyForALocalProgram) {
    struct Case {
        int program;
        QString type;
        QString queue;
        QStringList boxes;
    } cases[] = {
        {0, "2", "pg -s 0\r\n" + kRefresh, {}},
        {1, "2", "pg -s 1\r\n" + kRefresh, {}},
        {2, "2", "pg -s 2\r\n" + kRefresh, {}},
        {3, "2", "pg -s 3\r\n" + kRefresh, {}},
        {0, "1", "", {}},
        {3, "", "", {}},
        {2, "3", "", {"You are not allowed to STOP a Remote Program!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("program %1 type '%2'").arg(c.program).arg(c.type).toStdString());
        Program(c.program, c.type);
        Form().StopButton_Click(c.program);
        EXPECT_EQ(Queue(), c.queue);
        EXPECT_EQ(BoxTexts(), c.boxes);
    }
}

// The question numbers programs from 1, so index 2 asks about "Program 3". Types "" and "1" still
// ask but send nothing on OK; only type "2" answered OK queues "pg -c"; type "3" replaces the
// question with a refusal that has only an OK button and its own title.
TEST_F(Actions, DeleteAsksFirstAndSendsOnlyForALocalProgram) {
    struct Case {
        int program;
        QString type;
        MsgAnswer answer;
        QString queue;
        QString box;
    } cases[] = {
        {2, "2", MsgAnswer::Ok, "pg -c 2\r\n" + kRefresh, "Do you want to delete Program 3?"},
        {0, "2", MsgAnswer::Ok, "pg -c 0\r\n" + kRefresh, "Do you want to delete Program 1?"},
        {1, "2", MsgAnswer::Cancel, "", "Do you want to delete Program 2?"},
        {3, "", MsgAnswer::Ok, "", "Do you want to delete Program 4?"},
        {3, "1", MsgAnswer::Ok, "", "Do you want to delete Program 4?"},
        {1, "3", MsgAnswer::Ok, "", "You are not allowed to DELETE a Remote Program!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("program %1 type '%2'").arg(c.program).arg(c.type).toStdString());
        Program(c.program, c.type);
        // The answer the next box returns.
        platform.Boxes.Answer(c.answer);
        Form().DeleteButton_Click(c.program);
        EXPECT_EQ(Queue(), c.queue);
        // Each case shows exactly one box: the question or the refusal, never both.
        ASSERT_EQ(platform.Boxes.Shown.size(), 1);
        const MessageBoxRequest& box = platform.Boxes.Shown.first();
        EXPECT_EQ(box.text, c.box);
        if (c.type == "3") {
            EXPECT_EQ(box.buttons, MsgButtons::Ok);
            EXPECT_EQ(box.title, "Tidepost");
        } else {
            EXPECT_EQ(box.buttons, MsgButtons::OkCancel);
            EXPECT_EQ(box.title, "Delete Confimation");
        }
    }
}

// While the delete question is up, the dialog is closed and OK is pressed; it must still be loaded
// after deferred deletions run, and the delete must still go through once the box returns.
TEST_F(Actions, TheDialogStaysWhileItsOwnBoxIsOpen) {
    Program(1, "2");
    // Starts true, so the test fails if the box never opens.
    bool closedMeanwhile = true;
    platform.Boxes.OnShow = [&](const MessageBoxRequest&) {
        Form().close();
        Form().OKButton_Click();
        // Runs pending deleteLater calls so an unload asked for inside the box would already be
        // done when isLoaded is read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        closedMeanwhile = !reportingUi.PUReportingForms.isLoaded();
    };
    Form().DeleteButton_Click(1);
    EXPECT_FALSE(closedMeanwhile);
    EXPECT_EQ(Queue(), "pg -c 1\r\n" + kRefresh);
    // Once the box is answered, OK closes it as usual.
    Form().OKButton_Click();
    EXPECT_FALSE(reportingUi.PUReportingForms.isLoaded());
}

// Mode 2 lets the list dispatched from inside the box reach the dialog; it marks program 3 remote,
// so the delete, though answered, sends nothing.
TEST_F(Actions, AListThatArrivesWhileTheQuestionIsOpenDecides) {
    Program(3, "2");
    link.Requests.PUReplyMode = 2;
    platform.Boxes.OnShow = [&](const MessageBoxRequest&) {
        Dispatch(ListReply({ProgramLine(0, "closed", "PU[-"), ProgramLine(1, "closed", "PU[-"),
                            ProgramLine(2, "closed", "PU[-"), ProgramLine(3, "remote", "PU[i")}));
    };
    Form().DeleteButton_Click(3);
    EXPECT_EQ(Queue(), "") << "the program is remote by the time OK is pressed";
}

// Status acts even for a remote program (type "3"): it queues only that program's "pg -d", shows
// the busy window and leaves PUReplyMode at 0, unlike the refreshes.
TEST_F(Actions, StatusAsksForTheProgramsTextUnderTheBusyWindow) {
    for (int program = 0; program < 4; ++program) {
        Program(program, "3");
        Form().StatusButton_Click(program);
        EXPECT_EQ(Queue(), QString("pg -d %1\r\n").arg(program));
        EXPECT_EQ(window.Calls, QStringList{"ShowWaitForm"});
        EXPECT_EQ(link.Requests.PUReplyMode, 0);
    }
}

// Disconnected, none of the four buttons queues, shows a box or calls the window, for any program
// and any type code, remote included.
TEST_F(Actions, WithoutTheTransceiverStartStopDeleteAndStatusDoNothing) {
    f.gSession.SetMesConnected(false);
    for (int program = 0; program < 4; ++program) {
        for (const QString type : {"", "1", "2", "3"}) {
            Program(program, type);
            Form().StartButton_Click(program);
            Form().StopButton_Click(program);
            Form().DeleteButton_Click(program);
            Form().StatusButton_Click(program);
            EXPECT_EQ(Queue(), "");
            EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
            EXPECT_TRUE(window.Calls.isEmpty());
        }
    }
}

// New does not depend on the connection: in both states it queues "st -d", shows the busy window
// and sets DnidReplyTarget to 1.
TEST_F(Actions, NewAsksForTheDnidListForTheSetUpConnectedOrNot) {
    for (bool connected : {true, false}) {
        f.gSession.SetMesConnected(connected);
        for (int program = 0; program < 4; ++program) {
            Program(program, "1");
            // Reset each round so the 1 must come from this click.
            r.DnidReplyTarget = 0;
            Form().NewButton_Click(program);
            EXPECT_EQ(r.DnidReplyTarget, 1);
            EXPECT_EQ(Queue(), "st -d\r\n");
            EXPECT_EQ(window.Calls, QStringList{"ShowWaitForm"});
        }
    }
}

// The list fills program 0 with the row "12,12345,1"; OK queues nothing, and the next opening,
// disconnected so it shows at once, has an empty type code, bare captions and four empty rows.
TEST_F(Actions, OkLetsTheDialogGoAndTheNextOpeningStartsAfresh) {
    link.Requests.PUReplyMode = 2;
    Dispatch(ListReply({ProgramLine(0, "local", "PU[i", "12,12345,1")}));
    ASSERT_TRUE(FormShown());
    Form().OKButton_Click();
    EXPECT_FALSE(reportingUi.PUReportingForms.isLoaded());
    EXPECT_EQ(Queue(), "");

    f.gSession.SetMesConnected(false);
    reportingUi.OpenPUReporting();
    ASSERT_TRUE(FormShown());
    EXPECT_EQ(Form().TypeCode(0), "");
    EXPECT_EQ(Text("PrgType(0)"), "Type:");
    EXPECT_EQ(Text("PrgStatus(0)"), "Status:");
    EXPECT_EQ(Rows(0), (QStringList{"", "", "", ""}));
}

// Which "pg -d" replies reach the dialog.
struct ReplyMode : ReportingUiFixture {
    // One program in each state the buttons tell apart; program 3, local and stopped, gives "-S-D"
    // further down.
    QString List() {
        return ListReply({ProgramLine(0, "local", "PU[i", "12,12345,1"), ProgramLine(1, "closed", "PU[-"),
                          ProgramLine(2, "remote", "PU[s"), ProgramLine(3, "local", "PU[s")});
    }
};

// At the start the mode is 0, so the reply is passed over: no dialog and no window calls.
TEST_F(ReplyMode, AListBeforeAnyOpeningChangesNothing) {
    f.gSession.SetMesConnected(true);
    Dispatch(List());
    EXPECT_FALSE(reportingUi.PUReportingForms.isLoaded());
    EXPECT_TRUE(window.Calls.isEmpty());
}

// Opening while connected only asks: it sets the mode to 2 and queues kRefresh, and the reply is
// what shows the dialog and takes down the wait window.
TEST_F(ReplyMode, AfterOneOpeningEveryListRefreshesAndShowsTheDialog) {
    f.gSession.SetMesConnected(true);
    reportingUi.OpenPUReporting();
    EXPECT_EQ(link.Requests.PUReplyMode, 2);
    EXPECT_EQ(link.Dialogue.CommandQueue, kRefresh);
    EXPECT_FALSE(reportingUi.PUReportingForms.isLoaded()) << "the reply shows it";
    Dispatch(List());
    ASSERT_TRUE(FormShown());
    EXPECT_EQ(window.Calls, (QStringList{"ShowWaitForm", "UnloadWaitForm"}));

    // Closed by OK; a "pg -d" typed on the command line later opens it again.
    Form().OKButton_Click();
    // Runs the deferred deletion so the OK unload is finished before the next list; the mode stays
    // 2, so that list loads the dialog again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Dispatch(List());
    EXPECT_TRUE(FormShown());
    EXPECT_EQ(Buttons(3), "-S-D");
}

// A reply that is only the echo of "pg -d" is handed on: the dialogue state becomes 1 and no
// dialog is loaded.
TEST_F(ReplyMode, AShortEchoIsReceivedFurther) {
    link.Requests.PUReplyMode = 2;
    Dispatch("pg -d\r\n");
    EXPECT_EQ(link.Dialogue.DialogueState, 1);
    EXPECT_FALSE(reportingUi.PUReportingForms.isLoaded());
}

// With mode 0 and with mode 2, a connected list first gives program 0 Stop and Delete; the
// disconnected opening then shows the dialog at once with every action button hidden but Status
// and OK visible, keeps the rows it held, and changes neither the mode nor the queue.
TEST_F(ReplyMode, OpeningWithoutTheTransceiverShowsNoActionAndLeavesTheMode) {
    for (qint16 mode : {0, 2}) {
        link.Requests.PUReplyMode = 2;
        f.gSession.SetMesConnected(true);
        Dispatch(List());
        ASSERT_EQ(Buttons(0), "--TD");
        link.Requests.PUReplyMode = mode;
        f.gSession.SetMesConnected(false);
        window.Calls.clear();
        reportingUi.OpenPUReporting();
        EXPECT_TRUE(FormShown());
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(Buttons(i), "----");
            EXPECT_TRUE(Form().StatusButton(i)->isVisibleTo(&Form()));
        }
        EXPECT_TRUE(Form().OKButton()->isVisibleTo(&Form()));
        EXPECT_EQ(Rows(0), (QStringList{"012 12345 1", "", "", ""})) << "what it holds";
        EXPECT_EQ(link.Requests.PUReplyMode, mode);
        EXPECT_EQ(link.Dialogue.CommandQueue, "");
        EXPECT_TRUE(window.Calls.isEmpty());
    }
}

}  // namespace
