#include <QAccessible>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "reporting/ui/ReportingOverPty.h"

#include "link/CommandQueue.h"
#include "link/Link.h"
#include "reporting/ui/PositionForm.h"
#include "reporting/Reporting.h"
#include "reporting/ReportingHandlers.h"
#include "sim/SimShell.h"
#include "support/LinkTicks.h"

using namespace tidepost;

namespace {

// The position dialog against the simulated transceiver over the real serial adapter on a
// pseudo-terminal, with each line end a transceiver puts after its echo: what reaches the
// transceiver when a box's text was set from outside the keyboard.
class PositionOverPty : public test::ReportingOverPtyFixture {
protected:
    // A box's value as an accessibility client sets it.
    static void SetFromOutside(QLineEdit* box, const QString& text) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box);
        ASSERT_TRUE(a && a->editableTextInterface());
        a->editableTextInterface()->replaceText(0, int(box->text().size()), text);
        ASSERT_EQ(box->text(), text);
    }

};

TEST_P(PositionOverPty, ABoxWithALineEndOrACommaSendsNothingAndAGoodOneOneCommand) {
    // "Position info": asked for, and shown by the reply.
    link.Requests.PositionFormRequested = true;
    QueueCommand(link, "se -p", true, false);
    ASSERT_TRUE(RunUntilIdle());
    ASSERT_TRUE(reportingUi.PositionForms.isLoaded());
    PositionForm& form = *reportingUi.PositionForms.loaded();
    ASSERT_TRUE(form.isVisible());
    ASSERT_EQ(form.LatDegText->text(), "55");
    shell.Received.clear();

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
        EXPECT_TRUE(reportingUi.PositionForms.isLoaded());
        EXPECT_EQ(form.focusWidget(), c.box);
        c.box->setText(before);
    }
    EXPECT_EQ(platform.Boxes.Shown.size(), 3);
    EXPECT_EQ(shell.Transceiver.Course, 90);

    form.CourseText->setText("181");
    form.SpeedText->setText("7");
    form.OKButton->click();
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(shell.Received, (QStringList{"se -p 55,40,12,N,12,35,47,E,181,7", "se -p"}));
    EXPECT_EQ(shell.Transceiver.Course, 181);
    EXPECT_EQ(shell.Transceiver.Speed, 7);
    EXPECT_FALSE(reportingUi.PositionForms.isLoaded());
}

INSTANTIATE_TEST_SUITE_P(EchoLineEnds, PositionOverPty, ::testing::Values("\r\n", "\n", "\r\r\n"));

}  // namespace
