#include <QDialog>
#include <QPushButton>
#include <functional>
#include <memory>
#include <vector>
#include <gtest/gtest.h>

#include "reporting/ReportingFixture.h"
#include "reporting/ui/DNIDForm.h"
#include "reporting/ui/DNIDPUProgramForm.h"
#include "reporting/ui/IReportingDialogs.h"
#include "reporting/ui/IReportingForms.h"
#include "reporting/ui/MessageReportingForm.h"
#include "reporting/ui/NoMsgRepForm.h"
#include "reporting/ui/PUReportingForm.h"
#include "reporting/ui/PositionForm.h"
#include "reporting/ui/ProgramStatusForm.h"
#include "reporting/ui/ReportingUiContext.h"

using namespace tidepost;

namespace {

// What the holder is to the windows, recorded: the dialogs they open and the windows they let go.
struct FakeHolder : IReportingDialogs, IReportingForms {
    void OpenPUReporting() override { Opened << "OpenPUReporting"; }
    void OpenDnidList() override { Opened << "OpenDnidList"; }
    void PrepareNewProgram() override { Opened << "PrepareNewProgram"; }
    void Unload(ReportingForm form) override { Unloaded.push_back(form); }

    QStringList Opened;
    std::vector<ReportingForm> Unloaded;
};

// The reporting area's windows made from a context alone: no ReportingUi, no sibling window.
struct ReportingUiContextTest : test::ReportingFixture {
    FakeHolder holder;
    ReportingUiContext context{r, holder, holder};
};

// One window: how it is made, its caption, a field it must have, and the button that lets it go.
struct WindowCase {
    const char* name;
    std::function<QDialog*(ReportingUiContext&)> make;
    QString title;
    const char* keyField;
    const char* closeButton;
    ReportingForm form;
};

template <typename Form>
QDialog* Make(ReportingUiContext& context) {
    return new Form(context);
}

const WindowCase kWindows[] = {
    {"programs", Make<PUReportingForm>, "PU Reporting Setup", "PrgType(0)", "OKButton", ReportingForm::Programs},
    {"program status", Make<ProgramStatusForm>, "Program Status", "Status", "CloseButton",
     ReportingForm::ProgramStatus},
    {"DNID list", Make<DNIDForm>, "DNID List", "LabelNo(0)", "CancelButton", ReportingForm::DnidList},
    {"new program", Make<DNIDPUProgramForm>, "DNID PU Programming", "WestLESCombo", "CancelButton",
     ReportingForm::NewProgram},
    {"message reporting", Make<MessageReportingForm>, "Message Reporting Setup", "rsDestinationAddressText",
     "CancelButton", ReportingForm::MessageReporting},
    {"no message reporting", Make<NoMsgRepForm>, "Message Reporting", "Label1", "OKButton",
     ReportingForm::NoMessageReporting},
    {"position", Make<PositionForm>, "Position", "LatDegText", "CancelButton", ReportingForm::Position},
};

TEST_F(ReportingUiContextTest, EachWindowComesUpAndLetsItselfGoWithoutTheHolder) {
    for (const WindowCase& c : kWindows) {
        SCOPED_TRACE(c.name);
        holder.Unloaded.clear();
        std::unique_ptr<QDialog> window(c.make(context));
        window->show();
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->windowTitle(), c.title);
        const QWidget* field = window->findChild<QWidget*>(c.keyField);
        ASSERT_NE(field, nullptr);
        EXPECT_TRUE(field->isVisible());
        auto* close = window->findChild<QPushButton*>(c.closeButton);
        ASSERT_NE(close, nullptr);
        close->click();
        EXPECT_EQ(holder.Unloaded, std::vector<ReportingForm>{c.form});
        EXPECT_TRUE(holder.Opened.isEmpty());
    }
}

// A window that asks for the programs again does so through the context's dialogs.
TEST_F(ReportingUiContextTest, TheProgramsAreOpenedAgainThroughTheContext) {
    {
        // Saved without the transceiver: nothing is sent, the programs open, the set-up goes.
        DNIDPUProgramForm setup(context);
        setup.OKButton->click();
        EXPECT_EQ(holder.Opened, QStringList{"OpenPUReporting"});
        EXPECT_EQ(holder.Unloaded, std::vector<ReportingForm>{ReportingForm::NewProgram});
        EXPECT_EQ(link.Dialogue.CommandQueue, "");
    }
    holder.Opened.clear();
    f.gSession.SetMesConnected(true);
    PUReportingForm programs(context);
    programs.SetProgramType(1, "2", "PU-");
    programs.StopButton_Click(1);
    EXPECT_EQ(link.Dialogue.CommandQueue, "pg -s 1\r\n");
    EXPECT_EQ(holder.Opened, QStringList{"OpenPUReporting"});
}

}  // namespace
