#include <gtest/gtest.h>

#include "ReportingFixture.h"
#include "reporting/cDnid.h"

using namespace tidepost;
using test::ReportingFixture;

namespace {

// The replies with no window side made, as in a program without a display: each is still read,
// and the busy window it would have closed before showing its dialog is closed all the same.
struct RepliesWithoutWindows : ReportingFixture {
    RepliesWithoutWindows() { link.Requests.PUReplyMode = 2; }
};

TEST_F(RepliesWithoutWindows, AreReadAndCloseTheBusyWindow) {
    const QString north = DnidLine("North Sea Fleet Services", 1, 12, 12345, 1);
    const struct {
        const char* what;
        qint16 dnidTarget;
        QString reply;
        QStringList calls;
        int dnids;  // in the store afterwards
    } cases[] = {
        {"program list", 0, ListReply({ProgramLine(0, "local", "PU[i", "12,12345,1")}), {"UnloadWaitForm"}, 0},
        {"program list without its header", 0, "pg -d\r\nnothing\r\ncan0:/$ ", {"UnloadWaitForm"}, 0},
        {"status of a program", 0, "pg -d 2\r\n\r\nReporting program 2: remote, stopped\r\ncan0:/$ ",
         {"UnloadWaitForm"}, 0},
        {"status too short to show", 0, "pg -d 1\r\nabcdef", {}, 0},
        {"DNID list", 0, DnidReply({north}), {"UnloadWaitForm"}, 1},
        {"DNID list for a new program", 1, DnidReply({north}), {"UnloadWaitForm"}, 0},
        {"no message reporting", 0, "rs\r\nINFO 999: not available\r\ncan0:/$ ", {"UnloadWaitForm"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        window.Calls.clear();
        r.Dnid.reset();
        r.DnidReplyTarget = c.dnidTarget;
        Dispatch(c.reply);
        EXPECT_EQ(window.Calls, c.calls);
        EXPECT_EQ(r.Dnid ? int(r.Dnid->m_CountDnids) : 0, c.dnids);
    }
}

}  // namespace
