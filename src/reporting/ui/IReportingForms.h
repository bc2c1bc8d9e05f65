#pragma once

namespace tidepost {

// The reporting area's windows, each named for the one that lets itself go.
enum class ReportingForm {
    Programs,
    ProgramStatus,
    DnidList,
    NewProgram,
    MessageReporting,
    NoMessageReporting,
    Position,
};

// How one of the reporting area's windows is let go when it is done with (OK, Cancel, its close
// box): whoever holds the windows unloads it, and its next use loads a fresh one. ReportingUi
// implements it over the windows it holds.
class IReportingForms {
public:
    virtual ~IReportingForms() = default;
    virtual void Unload(ReportingForm form) = 0;
};

}  // namespace tidepost
