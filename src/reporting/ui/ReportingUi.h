#pragma once
#include "foundation/ui/FormHolder.h"
#include "link/IPositionWindow.h"
#include "reporting/IReportingWindows.h"
#include "reporting/ui/IReportingDialogs.h"
#include "reporting/ui/IReportingForms.h"
#include "reporting/ui/DNIDForm.h"
#include "reporting/ui/DNIDPUProgramForm.h"
#include "reporting/ui/MessageReportingForm.h"
#include "reporting/ui/NoMsgRepForm.h"
#include "reporting/ui/PUReportingForm.h"
#include "reporting/ui/PositionForm.h"
#include "reporting/ui/ProgramStatusForm.h"
#include "reporting/ui/ReportingUiContext.h"

class QWidget;

namespace tidepost {

struct Reporting;

// The reporting area's windows: the programs dialog and a program's status viewer, the DNID list
// and the set-up of a new program, message reporting and its notice, and the position dialog,
// each created on first use. Made where the reporting area is made and after it; while it lives
// the area's replies reach them (Reporting::Windows) and the position reply reaches the position
// dialog (Link::Windows.Position). The main window's menus open them through IReportingDialogs;
// the windows themselves are built with the context, open the programs dialog through
// IReportingDialogs too and let themselves go through IReportingForms.
struct ReportingUi final : IReportingWindows, IPositionWindow, IReportingDialogs, IReportingForms {
    explicit ReportingUi(Reporting& r);
    ~ReportingUi() override;
    ReportingUi(const ReportingUi&) = delete;
    ReportingUi& operator=(const ReportingUi&) = delete;

    void FillProgramList(const ProgramList& list) override;
    void ShowProgramList() override;
    void SetProgramStatusTitle(const QString& title) override;
    void ShowProgramStatus(const QString& text) override;
    void ShowDnidList() override;
    void FillNewProgramSetup(const QString& block) override;
    void ShowNewProgramSetup() override;
    void ShowNoMessageReporting() override;
    void FillMessageReporting(const MessageReportingReply& read) override;
    void ShowMessageReporting(const MessageReportingDestinations& destinations) override;
    bool IsPositionVisible() const override;
    void ShowPosition() override;
    void UpdatePosition() override;
    void OpenPUReporting() override;
    void OpenDnidList() override;
    void PrepareNewProgram() override;
    void Unload(ReportingForm form) override;

    // Shows one of the area's windows modeless: centred over the main window when it was not on the
    // screen yet, and brought to the front either way.
    void ShowWindow(QWidget& window) const;

    // What the windows are built with: made first, before any of them.
    ReportingUiContext Context;
    // The programs dialog and the status viewer of one program.
    FormHolder<PUReportingForm> PUReportingForms;
    FormHolder<ProgramStatusForm> ProgramStatusForms;
    // The DNID list dialog and the set-up of a new reporting program.
    FormHolder<DNIDForm> DNIDForms;
    FormHolder<DNIDPUProgramForm> DNIDPUProgramForms;
    // Message reporting and its notice for a transceiver without it.
    FormHolder<MessageReportingForm> MessageReportingForms;
    FormHolder<NoMsgRepForm> NoMsgRepForms;
    // The position dialog, created when a position reply finds it asked for.
    FormHolder<PositionForm> PositionForms;
};

}  // namespace tidepost
