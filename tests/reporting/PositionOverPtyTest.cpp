/*
 * Drives the position dialog against a simulated transceiver through the real serial adapter on a
 * pseudo-terminal, once for each echo line end. SetUp opens the port, connects with "st -l" and
 * runs the link until it is idle. The test then sets boxes through the accessibility interface,
 * presses OK and checks what the shell received.
 */
#include <QAccessible>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "link/CommandQueue.h"
#include "link/Link.h"
#include "reporting/PositionForm.h"
#include "reporting/Reporting.h"
#include "reporting/ReportingHandlers.h"
#include "sim/SimShell.h"
#include "sim/SimTransport.h"
#include "support/FakeLinkWindow.h"
#include "support/LinkTicks.h"
#include "support/PtyPair.h"
#include "support/SerialPortOnPty.h"
#include "support/TestPlatform.h"

using namespace tidepost;

namespace {

// The position dialog against the simulated transceiver over the real serial adapter on a
// pseudo-terminal, with each line end a transceiver puts after its echo: what reaches the
// transceiver when a box's text was set from outside the keyboard.
class PositionOverPty : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ASSERT_TRUE(pty.IsOpen());
        // Small chunks with a short delay make each reply arrive in pieces.
        transport.Pacer.ChunkSize = 24;
        transport.Pacer.ChunkDelayMs = 1;
        shell.EchoTerminator = GetParam();
        f.gConfiguration.DataPath = platform.DataFolder();
        link.Windows.Window = &window;
        RegisterReportingHandlers(r);
        ASSERT_EQ(port.Serial.Open(), ISerialControl::OpenOk);
        QueueCommand(link, "st -l", true, false);
        ASSERT_TRUE(RunUntilIdle());
        ASSERT_TRUE(f.gSession.MesConnected());
        // Cleared so that the test sees only its own commands.
        shell.Received.clear();
    }
    void TearDown() override {
        // Unloading schedules the form's deletion; sending the deferred deletes runs it before the
        // members go.
        r.PositionForms.unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    bool RunUntilIdle() {
        return test::RunLinkUntil(link, platform.Clock, [&] { return test::LinkIdle(link); });
    }
    // A box's value as an accessibility client sets it.
    static void SetFromOutside(QLineEdit* box, const QString& text) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box);
        ASSERT_TRUE(a && a->editableTextInterface());
        // Replaces the box's whole text from position 0; a failed ASSERT here ends only this
        // helper, not the test.
        a->editableTextInterface()->replaceText(0, int(box->text().size()), text);
        ASSERT_EQ(box->text(), text);
    }

    // Members are built in this order: the transport needs the shell and the pty's master end, the
    // serial port needs the platform and the pty, and the link and area need the foundation.
    test::PtyPair pty;
    sim::SimShell shell;
    sim::SimFdTransport transport{shell, pty.MasterFd()};
    test::TestPlatform platform;
    test::SerialPortOnPty port{platform, pty};
    Foundation f{platform.Os};
    Link link{f};
    test::FakeLinkWindow window;
    Reporting r{f, link};
};

TEST_P(PositionOverPty, ABoxWithALineEndOrACommaSendsNothingAndAGoodOneOneCommand) {
    // "Position info": asked for, and shown by the reply.
    link.Requests.PositionFormRequested = true;
    QueueCommand(link, "se -p", true, false);
    ASSERT_TRUE(RunUntilIdle());
    ASSERT_TRUE(r.PositionForms.isLoaded());
    PositionForm& form = *r.PositionForms.loaded();
    ASSERT_TRUE(form.isVisible());
    ASSERT_EQ(form.LatDegText->text(), "55");
    shell.Received.clear();

    // Each refused OK shows a box; answering Ok closes it, and the three boxes are counted below.
    platform.Boxes.Answer(MsgAnswer::Ok);
    struct Case {
        QLineEdit* box;
        QString text;
    } refused[] = {{form.CourseText, "1\r\n"}, {form.SpeedText, "5,S"}, {form.LonMinText, "3\r"}};
    for (const Case& c : refused) {
        SCOPED_TRACE(c.text.toStdString());
        const QString before = c.box->text();
        SetFromOutside(c.box, c.text);
        form.OKButton->click();
        ASSERT_TRUE(RunUntilIdle());
        EXPECT_EQ(shell.Received, QStringList{});
        EXPECT_TRUE(r.PositionForms.isLoaded());
        // Focus returns to the refused box, and putting its old text back leaves one bad box per
        // case.
        EXPECT_EQ(form.focusWidget(), c.box);
        c.box->setText(before);
    }
    EXPECT_EQ(platform.Boxes.Shown.size(), 3);
    // The transceiver's course is still the one it had before.
    EXPECT_EQ(shell.Transceiver.Course, 90);

    form.CourseText->setText("181");
    form.SpeedText->setText("7");
    form.OKButton->click();
    ASSERT_TRUE(RunUntilIdle());
    // One set command with its fields joined by commas, then "se -p" again to read the position
    // back.
    EXPECT_EQ(shell.Received, (QStringList{"se -p 55,40,12,N,12,35,47,E,181,7", "se -p"}));
    EXPECT_EQ(shell.Transceiver.Course, 181);
    EXPECT_EQ(shell.Transceiver.Speed, 7);
    EXPECT_FALSE(r.PositionForms.isLoaded());
}

INSTANTIATE_TEST_SUITE_P(EchoLineEnds, PositionOverPty, ::testing::Values("\r\n", "\n", "\r\r\n"));

}  // namespace
