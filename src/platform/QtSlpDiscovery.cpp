/*
 * Picks who answers an SLP search: for the default target an installed slptool is run and its
 * captured output is the answer; for any other target, or when no tool is found, the built-in SLP
 * client answers with the stored timings.
 */
#include "platform/QtSlpDiscovery.h"

#include "platform/CapturedCommand.h"

namespace tidepost {

QString QtSlpDiscovery::SlpToolPath() { return m_programs.Find("slptool"); }

std::unique_ptr<IPendingAnswer> QtSlpDiscovery::FindServices(const QString& serviceType, const SlpTarget& target) {
    if (target.IsDefault()) {
        const QString tool = SlpToolPath();
        // The target is not passed to the tool, so only the default target may take this path.
        if (!tool.isEmpty()) return RunCommandCaptured(tool, {"findsrvs", serviceType});
    }
    return std::make_unique<SlpServiceSearch>(serviceType, target, m_timings);
}

std::unique_ptr<IPendingAnswer> QtSlpDiscovery::FindAttributes(const QString& address, const QString& serviceType,
                                                               const SlpTarget& target) {
    if (target.IsDefault()) {
        const QString tool = SlpToolPath();
        if (!tool.isEmpty()) return RunCommandCaptured(tool, {"-u", address, "findattrs", serviceType});
    }
    return std::make_unique<SlpAttributeQuery>(address, target.Port, serviceType, m_timings);
}

}  // namespace tidepost
