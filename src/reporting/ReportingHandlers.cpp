/*
 * Binds the link's four reply dispatch entries to the reporting handlers. Each lambda captures the
 * Reporting by reference.
 */
#include "reporting/ReportingHandlers.h"

#include "link/Link.h"
#include "reporting/DnidListReply.h"
#include "reporting/MessageReportingHandler.h"
#include "reporting/ProgramListReply.h"
#include "reporting/ProgramStatusReply.h"
#include "reporting/Reporting.h"

namespace tidepost {

void RegisterReportingHandlers(Reporting& r) {
    ReplyDispatch& d = r.L.Dispatch;
    // r must stay alive for as long as the link can call these entries. Calling this again
    // replaces all four.
    d.HandleProgramListReply = [&r](const QString& reply) { HandleProgramListReply(r, reply); };
    d.HandleProgramStatusReply = [&r](const QString& reply) { HandleProgramStatusReply(r, reply); };
    d.HandleDnidListReply = [&r](const QString& reply) { HandleDnidListReply(r, reply); };
    d.HandleMessageReportingReply = [&r](const QString& reply) { HandleMessageReportingReply(r, reply); };
}

}  // namespace tidepost
