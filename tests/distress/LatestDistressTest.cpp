/*
 * Checks how ReadLatestDistressReply takes the alert and test values from an "st -a" reply. Each
 * value starts at column 23 of its line and runs up to the ETX character, QChar(3). It is trimmed,
 * and "accepted", "rejected" and "none" are translated regardless of letter case. A line with no
 * value, no ETX, or an ETX before column 23 leaves that value empty.
 */
#include "distress/DistressFixture.h"

using namespace tidepost;
using namespace tidepost::test;

namespace {

struct LatestDistress : DistressFixture {
    static QString Line(const QString& label, const QString& value) {
        // Pads the label to 23 characters so the value starts at offset 23. For example, "Latest
        // Distress" has 15 characters and gets 8 spaces. leftJustified does not cut a longer
        // label, so its value would start later.
        return label.leftJustified(23, ' ') + value + QChar(3) + "\r\n";
    }
};

TEST_F(LatestDistress, ValuesAreReadAtOffset23UpToTheEtxAndTranslated) {
    const QString etx(QChar(3));
    const struct {
        const char* what;
        QString reply;
        const char* alert;
        const char* test;
    } cases[] = {
        {"both accepted", Line("Latest Distress", "accepted") + Line("Latest Distress test", "Accepted"),
         "received by MRCC", "successful"},
        {"any letter case", Line("LATEST DISTRESS", "ACCEPTED") + Line("latest distress TEST", "rEjEcTeD"),
         "received by MRCC", "rejected"},
        {"none", Line("Latest Distress", "None") + Line("Latest Distress test", "NONE"), "none", "none"},
        {"other values unchanged, trimmed", Line("Latest Distress", "  Pending 12 ") + Line("Latest Distress test", "Busy"),
         "Pending 12", "Busy"},
        {"only the test line", Line("Latest Distress test", "accepted"), "", "successful"},
        {"ETX before offset 23", "Latest Distress  x" + etx + "\r\n" + Line("Latest Distress test", "none"), "",
         "none"},
        {"no ETX", "Latest Distress        accepted\r\n", "", ""},
        {"empty value", Line("Latest Distress", "") + Line("Latest Distress test", "   "), "", ""},
        {"nothing", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The reply is wrapped in the echoed command and the trailing prompt, so the reader has to
        // find the lines between them.
        const LatestDistressValues values = ReadLatestDistressReply(f, "st -a\r\n" + c.reply + "can0:/$ ");
        EXPECT_EQ(values.Alert, c.alert);
        EXPECT_EQ(values.Test, c.test);
    }
}

}  // namespace
