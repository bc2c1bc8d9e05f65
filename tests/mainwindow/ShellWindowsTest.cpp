/*
 * Checks the windows around the main window: the about box, the disclaimer agreement and the
 * splash. The fixture shows an 800x600 main window on a 1280x1024 screen and records hot-list
 * counts as (id, parent) pairs. The about tests open the box through its menu action or click
 * handler, read its labels by object name and check its text, spoken names, Tab order, centring,
 * reuse, closing and language changes; the other two build their window through form.Shell() and
 * check its fixed texts and layout.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "foundation/Foundation.h"
#include "foundation/GeneralRoutines.h"
#include "foundation/ProgramVersion.h"
#include "link/Link.h"
#include "link/ui/LinkUi.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/ShellWindows.h"
#include "support/Spoken.h"
#include "support/ScreenSize.h"
#include "support/TestPlatform.h"

using namespace tidepost;
using tidepost::test::SpokenLabel;
using tidepost::test::SpokenName;

namespace {

struct Shell : ::testing::Test {
    // A screen that holds the whole main window with its frame.
    test::ScreenSize screen{QSize(1280, 1024)};
    // Built after the screen size is set, so the form and its windows see that screen.
    test::TestPlatform platform;
    Foundation f{platform.Os};
    Link link{f};
    LinkUi linkUi{link};
    MainForm form{f, linkUi};
    QList<std::pair<int, int>> counted;

    Shell() {
        // The trailing space is kept, and the about box shows it as is.
        f.VersionText = "2.01 ";
        // Records each count as (id, parent), e.g. the about box adds (2064, 0).
        form.HotList.Add = [this](int id, int parent) { counted.append({id, parent}); };
        form.setGeometry(200, 150, 800, 600);
        form.show();
    }
    ~Shell() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Null while the about box is not loaded, which the tests check before using it.
    AboutTidepost* About() { return form.Shell().About.loaded(); }
    QString Text(QWidget* w, const char* label) { return w->findChild<QLabel*>(label)->text(); }
};

TEST_F(Shell, AboutBoxShowsTheProgramsFacts) {
    form.findChild<QAction*>("mnuAbout")->trigger();
    ASSERT_NE(About(), nullptr);
    EXPECT_TRUE(About()->isVisible());
    EXPECT_FALSE(About()->isModal());
    EXPECT_EQ(About()->windowTitle(), "About Kalvenor & Kalvenor Tidepost");
    EXPECT_EQ(Text(About(), "Label2"), "Kalvenor & Kalvenor Tidepost");
    EXPECT_EQ(Text(About(), "Label3"), "A graphical terminal for Kalvenor & Kalvenor Inmarsat-C transceivers");
    EXPECT_EQ(Text(About(), "VersionLabel"), "Version:");
    EXPECT_EQ(Text(About(), "VersionValueLabel"), "2.01 ");
    EXPECT_EQ(Text(About(), "BuildValueLabel"), FormatRevision(GetProgramVersion()));
    // The build label always holds exactly three characters here.
    EXPECT_EQ(Text(About(), "BuildValueLabel").size(), 3);
    EXPECT_EQ(Text(About(), "BuildDateValueLabel"), "7/3/2012");
    EXPECT_EQ(Text(About(), "OsValueLabel"), AboutTidepost::SupportedPlatform());
    EXPECT_TRUE(Text(About(), "OsValueLabel").startsWith("Linux ("));
    EXPECT_EQ(Text(About(), "lblDisclaimer"), QString("For further info please visit: ") + AboutTidepost::kMakerAddress);
    EXPECT_EQ(About()->findChild<QPlainTextEdit*>("DisclaimerField")->toPlainText(),
              QString(GetDisclaimerText(f)).replace("\r\n", "\n"));
    EXPECT_EQ(About()->findChild<QPushButton*>("cmdOK")->text(), "&OK");
    // Each value is heard as itself with its caption as its label, and Tab goes from OK through them.
    const std::pair<const char*, const char*> facts[] = {{"OsValueLabel", "Supported OS:"},
                                                         {"VersionValueLabel", "Version:"},
                                                         {"BuildValueLabel", "Build:"},
                                                         {"BuildDateValueLabel", "Date:"}};
    // Starting from OK, each step below moves to the next widget that takes Tab focus, skipping
    // those that do not.
    QWidget* w = About()->findChild<QPushButton*>("cmdOK");
    for (const auto& [value, caption] : facts) {
        auto* label = About()->findChild<QLabel*>(value);
        EXPECT_EQ(SpokenName(label), label->text().trimmed()) << value;
        EXPECT_EQ(SpokenLabel(label), caption);
        w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus)) w = w->nextInFocusChain();
        EXPECT_EQ(w, label) << value;
    }
    // Centred over the main window.
    EXPECT_NEAR(About()->frameGeometry().center().x(), form.frameGeometry().center().x(), 2);
    // Two pixels of slack allow for rounding when the box is centred.
    EXPECT_NEAR(About()->frameGeometry().center().y(), form.frameGeometry().center().y(), 2);
    // Triggering the menu action counts once, with no parent.
    EXPECT_EQ(counted, (QList<std::pair<int, int>>{{2064, 0}}));
}

TEST_F(Shell, ASecondOpeningBringsTheSameBoxAndCountsAgain) {
    form.mnuAbout_Click();
    AboutTidepost* first = About();
    form.mnuAbout_Click();
    // The second opening brings back the same loaded box instead of making a new one, yet counts
    // again.
    EXPECT_EQ(About(), first);
    EXPECT_EQ(counted.size(), 2);
}

TEST_F(Shell, OkOrEscClosesTheAboutBoxAndLetsItGo) {
    for (bool byEsc : {false, true}) {
        form.mnuAbout_Click();
        QPushButton* ok = About()->findChild<QPushButton*>("cmdOK");
        if (byEsc) QTest::keyClick(ok, Qt::Key_Escape);
        else ok->click();
        // Both ways unload the box, so the next round opens a fresh one.
        EXPECT_FALSE(form.Shell().About.isLoaded()) << byEsc;
    }
}

TEST_F(Shell, AboutBoxFollowsTheLanguageWithTheCaptionOfItsOwnId) {
    form.mnuAbout_Click();
    // Announcing language 1049 makes the open box retranslate its caption and labels from the
    // string table.
    f.Strings.Notifier.AnnounceLanguage(1049, "Russian");
    EXPECT_EQ(About()->windowTitle(), f.Strings.GetString(2126, 1049));
    EXPECT_EQ(Text(About(), "VersionLabel"), f.Strings.GetString(3034, 1049));
    // The OS value is not a string-table text, so it stays the same after the language change.
    EXPECT_EQ(Text(About(), "OsValueLabel"), AboutTidepost::SupportedPlatform());
    // The spoken label follows the retranslated caption.
    EXPECT_EQ(SpokenLabel(About()->findChild<QLabel*>("VersionValueLabel")), f.Strings.GetString(3034, 1049));
    f.Strings.SetMlLanguage(1033);
}

TEST_F(Shell, DisclaimerTextsAndKeyboardOrder) {
    ASISForm& d = form.Shell().Disclaimer.get();
    // Fills the agreement text before its texts are checked.
    d.LoadText();
    EXPECT_EQ(d.windowTitle(), "IMPORTANT Agreement.");
    EXPECT_EQ(Text(&d, "Label2"), "IMPORTANT!   Please read below agreement!");
    auto* text = d.findChild<QPlainTextEdit*>("DisclaimerTextBox");
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_EQ(text->accessibleName(), "IMPORTANT!   Please read below agreement!");
    EXPECT_EQ(d.findChild<QPushButton*>("AcceptButton")->text(), "I accept!");
    EXPECT_EQ(d.findChild<QPushButton*>("Command1")->text(), "I don't accept");
    // Tab goes from the agreement to "I accept!", then to "I don't accept".
    auto nextByTab = [](QWidget* w) {
        // do-while, so the widget given is never returned as its own successor.
        do w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus));
        return w;
    };
    EXPECT_EQ(nextByTab(text), d.findChild<QPushButton*>("AcceptButton"));
    EXPECT_EQ(nextByTab(d.findChild<QPushButton*>("AcceptButton")), d.findChild<QPushButton*>("Command1"));
}

TEST_F(Shell, SplashHasItsPictureAndText) {
    frmSplash& s = form.Shell().Splash.get();
    auto* picture = s.findChild<QLabel*>("Image1");
    ASSERT_NE(picture, nullptr);
    // The picture keeps its own size, 465 by 281 pixels.
    EXPECT_EQ(picture->pixmap().size(), QSize(465, 281));
    EXPECT_EQ(Text(&s, "Label3"), "Please Wait....");
}

}  // namespace
