/*
 * Tests how the main window sizes, places and words its own controls for the language in use. Two
 * pure helpers turn caption widths into positions and widths: IndicatorRowsFor for the status bars
 * and ViewButtonWidth and ViewColumnWidth for the views column. The fixture then builds a
 * Foundation, Link, LinkUi and MainForm on the test platform. The form tests switch the language
 * with ml_RuntimeSupport_LanguageChanged and check that the labels, bars, buttons and activity
 * word follow it.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "foundation/Foundation.h"
#include "link/Link.h"
#include "link/ui/LinkUi.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainFormOwnTexts.h"
#include "support/TestPlatform.h"

using namespace tidepost;

namespace {

TEST(MainFormOwnTexts, CaptionsWiderThanDesignedPushTheBarsRight) {
    // A caption up to the designed 92 keeps the column at 92 with no shift; at 120 the expected
    // pair is 124 and 32, the shift being 124 minus 92.
    EXPECT_EQ(IndicatorRowsFor(60, 92), (IndicatorColumns{92, 0}));
    EXPECT_EQ(IndicatorRowsFor(88, 92), (IndicatorColumns{92, 0}));
    EXPECT_EQ(IndicatorRowsFor(120, 92), (IndicatorColumns{124, 32}));
}

TEST(MainFormOwnTexts, AViewButtonGrowsWithItsCaptionInsideTheColumn) {
    // As the expected values show, the caption width is raised to the minimum 60 and capped at the
    // column less twice the margin: 90 gives 79 - 2*3 = 73. With a 50 column the minimum 60 wins
    // over that cap.
    EXPECT_EQ(ViewButtonWidth(40, 60, 79, 3), 60);
    EXPECT_EQ(ViewButtonWidth(70, 60, 79, 3), 70);
    EXPECT_EQ(ViewButtonWidth(90, 60, 79, 3), 73);
    EXPECT_EQ(ViewButtonWidth(90, 60, 50, 3), 60);
    // A button of 80 widens the 79 column to 80 + 2*3 = 86; a button that fits leaves it at 79.
    EXPECT_EQ(ViewColumnWidth(60, 79, 3), 79);
    EXPECT_EQ(ViewColumnWidth(80, 79, 3), 86);
}

struct OwnTexts : ::testing::Test {
    test::TestPlatform platform;
    Foundation f{platform.Os};
    Link link{f};
    LinkUi linkUi{link};
    MainForm form{f, linkUi};
    // Points the data path at the test folder, so any file the form reads comes from there.
    OwnTexts() { f.gConfiguration.DataPath = platform.DataFolder(); }
    template <class T>
    T* Find(const char* name) {
        return form.findChild<T*>(name);
    }
};

TEST_F(OwnTexts, TheStatusStripAndTheViewsColumnTakeTheRoomTheirRussianTextsNeed) {
    // Russian is checked first and English after it, so the layout must also shrink back.
    for (int language : {1049, 1033}) {
        form.ml_RuntimeSupport_LanguageChanged(language, language == 1049 ? "Russian" : "English");
        int captionsEnd = 0;
        for (const char* name : {"Label15", "Label16", "Label9"}) {
            const QLabel* label = Find<QLabel>(name);
            EXPECT_GE(label->width(), label->sizeHint().width()) << language << " " << name;
            captionsEnd = std::max(captionsEnd, label->x() + label->sizeHint().width());
        }
        for (const char* bar : {"AntenneBar", "GPSBar", "TCUConnBar"})
            EXPECT_GE(Find<QWidget>(bar)->x(), captionsEnd) << language << " " << bar << " lies over a caption";
        const QWidget* frame = Find<QWidget>("Frame1");
        EXPECT_LE(Find<QWidget>("PCConnBar")->geometry().right(), frame->width()) << language;
        EXPECT_LE(frame->geometry().right(), Find<QWidget>("Label1")->x()) << language;
        // The strip moves to the window's edge when the in-harbour button goes: the activity word
        // keeps beside the frame as the language made it.
        form.GUITimer_Timer();
        EXPECT_LE(frame->geometry().right(), Find<QWidget>("Label1")->x()) << language << " after the strip moved";

        const QWidget* column = Find<QWidget>("LogFrame");
        for (const char* name : {"EditorButton", "InboxButton", "OutboxButton", "EGCButton"}) {
            const QPushButton* button = Find<QPushButton>(name);
            EXPECT_GE(button->x(), 0) << language << " " << name;
            EXPECT_LE(button->geometry().right(), column->width()) << language << " " << name;
            EXPECT_GE(button->width(), button->sizeHint().width()) << language << " " << name << " is cut";
        }
        // The work area and the header rows start right of the column.
        form.MainFormSetUp();
        EXPECT_GE(Find<QWidget>("ToFieldText")->x(), column->geometry().right()) << language;
        EXPECT_GE(Find<QWidget>("Editor")->x(), column->geometry().right()) << language;
    }
}

TEST_F(OwnTexts, TheActivityWordAndTheSpokenNamesFollowTheLanguage) {
    // The caption is set by its English word; on the switch to Russian the label shows the
    // matching translated string.
    form.SetLabel1Caption("Receiving");
    form.ml_RuntimeSupport_LanguageChanged(1049, "Russian");
    EXPECT_EQ(Find<QLabel>("Label1")->text(), f.Strings.GetString(3621, 1049));
    EXPECT_EQ(Find<QWidget>("Editor")->accessibleName(), f.Strings.GetString(3626, 1049));
    EXPECT_EQ(Find<QPushButton>("DistressEditorButton")->text().remove(u'&'), f.Strings.GetString(3624, 1049));
    form.SetLabel1Caption("Idle");
    EXPECT_EQ(Find<QLabel>("Label1")->text(), f.Strings.GetString(3620, 1049));
    form.ml_RuntimeSupport_LanguageChanged(1033, "English");
    // The form keeps which activity word is shown, not its text, so switching back gives the
    // English word again.
    EXPECT_EQ(Find<QLabel>("Label1")->text(), "Idle");
    EXPECT_EQ(Find<QWidget>("Editor")->accessibleName(), "Message text");
}

}  // namespace
