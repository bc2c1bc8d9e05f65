/*
 * Feeds a status reply through the link's dispatcher and checks the single latest-distress window
 * it fills. Both "accepted" values are shown as texts of their own, "received by MRCC" and
 * "successful". A second reply refreshes the same window and empties the line it lacks, and OK
 * unloads the window.
 */
#include <QLabel>
#include <QPushButton>

#include "distress/ui/DistressUiFixture.h"
#include "support/Spoken.h"

using namespace tidepost;
using namespace tidepost::test;

namespace {

struct LatestDistress : DistressUiFixture {
    // Builds one reply line: the label padded to 23 characters, then the value, the character with
    // code 3, and CR LF; for example, "Latest Distress" gets 8 spaces before "accepted".
    static QString Line(const QString& label, const QString& value) {
        return label.leftJustified(23, ' ') + value + QChar(3) + "\r\n";
    }
};

TEST_F(LatestDistress, ReplyFillsAndShowsTheWindowAndASecondRefreshesIt) {
    // The lines sit between the echoed command and the trailing prompt.
    link.Dispatch.HandleLatestDistressReply("st -a\r\n" + Line("Latest Distress", "accepted") +
                                            Line("Latest Distress test", "accepted") + "can0:/$ ");
    ASSERT_TRUE(distressUi.LatestDistressForms.isLoaded());
    LatestDistressForm& form = distressUi.LatestDistressForms.get();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.objectName(), "LatestDistressForm");
    EXPECT_EQ(form.windowTitle(), "Latest distress info");
    EXPECT_EQ(form.LatestDistressField->text(), "received by MRCC");
    EXPECT_EQ(form.LatestDistressTestField->text(), "successful");
    // Heard as the status, labelled by the caption.
    EXPECT_EQ(test::SpokenName(form.LatestDistressField), "received by MRCC");
    EXPECT_EQ(test::SpokenLabel(form.LatestDistressField), "Latest Distress Alert:");
    EXPECT_EQ(test::SpokenName(form.LatestDistressTestField), "successful");
    EXPECT_EQ(test::SpokenLabel(form.LatestDistressTestField), "Latest Distress test:");

    // This reply has no "Latest Distress" line, so that field is emptied rather than keeping its
    // old text.
    link.Dispatch.HandleLatestDistressReply("st -a\r\n" + Line("Latest Distress test", "rejected") + "can0:/$ ");
    EXPECT_EQ(&distressUi.LatestDistressForms.get(), &form) << "one window";
    EXPECT_EQ(form.LatestDistressField->text(), "");
    EXPECT_EQ(form.LatestDistressTestField->text(), "rejected");

    form.OkButton->click();
    // OK unloads the window rather than only hiding it.
    EXPECT_FALSE(distressUi.LatestDistressForms.isLoaded());
}

}  // namespace
