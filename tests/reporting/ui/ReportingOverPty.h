#pragma once
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "link/CommandQueue.h"
#include "link/Link.h"
#include "messages/Messages.h"
#include "reporting/Reporting.h"
#include "reporting/ui/ReportingUi.h"
#include "reporting/ReportingHandlers.h"
#include "sim/SimShell.h"
#include "support/LinkOnPty.h"
#include "support/LinkTicks.h"

namespace tidepost::test {

// The reporting area against the simulated transceiver over the real serial adapter on a
// pseudo-terminal, with each line end a transceiver puts after its echo (the parameter); the
// engine ticks as the main window's timer would. The link has learnt the shell's line end and
// prompt from a status list before each case, and what it sent then is forgotten.
class ReportingOverPtyFixture : public ::testing::TestWithParam<const char*>, public LinkOnPtyWithFakeWindow {
protected:
    // What the case needs in the data folder or the shell before the link first speaks.
    virtual void Prepare() {}

    void SetUp() override {
        ReplyInPieces(24);
        shell.EchoTerminator = GetParam();
        RegisterReportingHandlers(r);
        Prepare();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NO_FATAL_FAILURE(OpenAndConnect());
        window.Calls.clear();
    }
    void TearDown() override {
        reportingUi.PositionForms.unload();
        reportingUi.MessageReportingForms.unload();
        reportingUi.PUReportingForms.unload();
        reportingUi.ProgramStatusForms.unload();
        reportingUi.DNIDForms.unload();
        reportingUi.DNIDPUProgramForms.unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    bool RunUntilIdle() {
        return RunLinkUntil(link, platform.Clock, [&] { return LinkIdle(link); });
    }

    Messages m{f, link};
    Reporting r{f, link, m};
    ReportingUi reportingUi{r};
};

}  // namespace tidepost::test
