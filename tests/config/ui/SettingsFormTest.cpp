/*
 * Checks the settings dialog, opened through SettingsFixture, which reads and writes keys in the
 * "Settings" section under the product name. Stored values and the product type decide which
 * printer option is chosen and which page boxes are enabled. OK stores every value and queues the
 * printer set-up kSetUp only when it can go out. The tests also cover a failing settings store, a
 * settings file whose write fails later, assistive toggles, defaults and cancel, the hot list
 * reset, and reopening the window.
 */
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "ConfigFixture.h"
#include "foundation/IniFile.h"
#include "support/QueuedTexts.h"
#include "support/SettleWrites.h"
#include "foundation/AppSettings.h"
#include "foundation/cErrorQueue.h"
#include "support/AssistiveActions.h"

namespace tidepost::test {
namespace {

struct SettingsFixture : ConfigFixture {
    QString Stored(const QString& key) { return GetAppSetting(f, f.gProductName, "Settings", key, "<none>"); }
    void Store(const QString& key, const QString& value) { SaveAppSetting(f, f.gProductName, "Settings", key, value); }
    SettingsForm& Open() {
        cu.SettingsForm.get().ShowForm();
        return cu.SettingsForm.get();
    }
};

// The printer set-up OK queues: five settings, each followed by "st -w" except the last. It is
// queued with "\r\n" before and after it, and tests swap in their own PLINES value.
const char* const kSetUp =
    "se -z PRINTER=YES\r\nst -w\r\nse -z FFEED=NO\r\nst -w\r\nse -z PLINES=53\r\nst -w\r\n"
    "se -z PRTYPEMAX=70\r\nst -w\r\nse -z PRTYPEREM=3";

// A stored value counts as true when, trimmed and lower-cased, it is "1", "true" or "2": " 2 " and
// "True" count, while "x" and "0" do not. On products 4 and 5 the first option is disabled and the
// second is chosen.
TEST_F(SettingsFixture, OpeningChoosesThePrinterByProductAndStoredValue) {
    for (int product : {0, 1, 3, 4, 5}) {
        for (const char* stored : {"0", "1", "True", "False", "x", "true", " 2 "}) {
            f.gSession.SetProductType(product);
            Store("UseMesPrinter", stored);
            SettingsForm& form = Open();
            const bool pcOnly = product == 4 || product == 5;
            const QString s = QString(stored).trimmed().toLower();
            const bool wanted = s == "1" || s == "true" || s == "2";
            const QString what = QString("product %1, stored '%2'").arg(product).arg(stored);
            EXPECT_EQ(form.PrintOption[0]->isEnabled(), !pcOnly) << qPrintable(what);
            EXPECT_EQ(form.PrintOption[0]->isChecked(), wanted && !pcOnly) << qPrintable(what);
            EXPECT_EQ(form.PrintOption[1]->isChecked(), !(wanted && !pcOnly)) << qPrintable(what);
            EXPECT_EQ(form.PageLines->isEnabled(), wanted && !pcOnly) << qPrintable(what);
            EXPECT_EQ(form.WrapMarginLabel->isEnabled(), wanted && !pcOnly) << qPrintable(what);
            // Stored true on a transceiver without its own printer: put right at once.
            EXPECT_EQ(Stored("UseMesPrinter"), wanted && pcOnly ? "0" : QString(stored)) << qPrintable(what);
            form.CancelButton_Click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// On products 4 and 5, nonzero stored print keys load checked and OK stores them as "1", so "2"
// becomes "1". On the other products those boxes load unchecked and OK stores "0". A stored "0"
// for message confirmations stays "0" everywhere.
TEST_F(SettingsFixture, PrintKeysOnlyForTransceiversThatPrintOnThePc) {
    for (int product : {0, 1, 4, 5}) {
        Store("PrintIncomingMsg", "2");
        Store("PrintEgcs", "1");
        Store("PrintMsgConf", "0");
        f.gSession.SetProductType(product);
        SettingsForm& form = Open();
        const bool pcOnly = product == 4 || product == 5;
        EXPECT_EQ(form.CheckPrintIncomingMsg->isChecked(), pcOnly);
        EXPECT_EQ(form.CheckPrintEgcs->isChecked(), pcOnly);
        EXPECT_FALSE(form.CheckPrintMsgConf->isChecked());
        EXPECT_EQ(form.CheckPrintEgcs->isEnabled(), pcOnly);
        form.OKButton_Click();
        EXPECT_EQ(Stored("PrintIncomingMsg"), pcOnly ? "1" : "0") << product;
        EXPECT_EQ(Stored("PrintEgcs"), pcOnly ? "1" : "0") << product;
        EXPECT_EQ(Stored("PrintMsgConf"), "0") << product;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The help for box 3 gives the range line width ± wrap margin. The margin of 3 on the width of 70
// gives 67 to 73; a margin of 9 gives 61 to 79.
TEST_F(SettingsFixture, HelpFollowsTheBoxes) {
    Store("UseMesPrinter", "1");
    SettingsForm& form = Open();
    form.ShowPrinterHelp(3);
    EXPECT_TRUE(form.HelpLabel->text().endsWith("varies between 67 and 73 characters.")) << qPrintable(form.HelpLabel->text());
    form.WrapMargin->setText("9");
    form.ShowPrinterHelp(3);
    EXPECT_TRUE(form.HelpLabel->text().endsWith("61 and 79 characters."));
    form.PageLines->setText("40");  // a change shows the box's help
    EXPECT_TRUE(form.HelpLabel->text().contains("Currently 40 lines will be printed"));
    QTest::mouseClick(form.WrapMarginLabel, Qt::LeftButton);
    EXPECT_TRUE(form.HelpLabel->text().endsWith("vary +/- 9 characters."));
    form.PrintOption[1]->setFocus();
    QCoreApplication::processEvents();
    // Focus may not be granted in the test run, so the focus help is checked only when focus was
    // taken.
    if (form.PrintOption[1]->hasFocus()) {
        EXPECT_TRUE(form.HelpLabel->text().contains("connected to the PC"));
    }
}

TEST_F(SettingsFixture, NumberBoxesTakeDigitsOnlyTypedOrPasted) {
    Store("UseMesPrinter", "1");
    SettingsForm& form = Open();
    form.PageLines->clear();
    // Typed keys are filtered one at a time, so "a4-x2" leaves "42".
    QTest::keyClicks(form.PageLines, "a4-x2");
    EXPECT_EQ(form.PageLines->text(), "42");
    struct Case {
        QLineEdit* box;
        const char* pasted;
        const char* left;
    };
    // CheckNumberBox keeps only the digits the cases show. For example, "1a2" leaves "1", "45" in
    // the wrap margin leaves "4", an empty box or "x" becomes "0", and a non-ASCII digit also
    // becomes "0".
    const Case cases[] = {{form.PageLines, "", "0"}, {form.PageLines, "1a2", "1"}, {form.LineWidth, " 8 0 ", "8"}, {form.LineWidth, "7x", "7"},
                          {form.WrapMargin, "45", "4"}, {form.WrapMargin, "x", "0"}, {form.LineWidth, "٣", "0"}};
    for (const Case& k : cases) {
        // The first option is chosen each time so that the number boxes are enabled.
        form.PrintOption[0]->setChecked(true);
        k.box->setText(k.pasted);  // as a paste leaves it: past the key filter, cut to the box's length
        form.CheckNumberBox(k.box);
        EXPECT_EQ(k.box->text(), k.left) << k.pasted;
    }
}

// "yes" stored for the harbour button does not load as checked, and OK writes "0" back for it. An
// emptied page box is stored as "0" and sent as PLINES=0. OK queues the set-up once, sets the
// configured flag and unloads the form.
TEST_F(SettingsFixture, OkStoresEverythingAndSendsThePrinterSetUp) {
    f.gSession.SetMesConnected(true);
    f.gSession.SetProductType(1);
    SetIniValue(f, "[InHarbourButton]", "yes", true);
    SettingsForm& form = Open();
    EXPECT_FALSE(form.CheckShowInHarbourButton->isChecked());
    EXPECT_TRUE(form.CheckNewMessageInfoBox->isChecked());
    form.SelectPrintOption(0);
    form.PageLines->setText("");  // emptied, then OK: sent as 0
    form.MsgAddress->setText("ops@example.org");
    form.MsgFormatCombo->setEditText("7-bit");
    form.CheckAllowRemoteConfig->setChecked(false);
    form.OKButton_Click();
    EXPECT_EQ(Stored("UseMesPrinter"), "True");
    EXPECT_EQ(Stored("PageLines"), "0");
    EXPECT_EQ(Stored("LineWidth"), "70");
    EXPECT_EQ(Stored("WrapMargin"), "3");
    EXPECT_EQ(Stored("AllowRemoteConfig"), "0");
    EXPECT_EQ(Stored("NewMessageNotify"), "1");
    EXPECT_EQ(Stored("DefaultMsgAddress"), "ops@example.org");
    EXPECT_EQ(Stored("DefaultMsgFormat"), "7-bit");
    EXPECT_EQ(GetIniValue(f, "[InHarbourButton]"), "0");
    EXPECT_EQ(link.Dialogue.CommandQueue, "\r\n" + QString(kSetUp).replace("PLINES=53", "PLINES=0") + "\r\n");
    EXPECT_TRUE(link.Transceiver.MesPrinterConfigured);
    EXPECT_FALSE(cu.SettingsForm.isLoaded());
}

// The failing store shows one error box, titled with its code. The dialog stays open with the
// choices intact, the store stops after its first save, the ini file is unchanged and nothing is
// queued. The same OK, once saves work again, stores, sends and closes without another box.
TEST_F(SettingsFixture, AStoreThatCannotBeWrittenIsToldTheDialogStaysAndNothingIsSent) {
    f.gSession.SetMesConnected(true);
    f.gSession.SetProductType(1);
    SettingsForm& form = Open();
    form.SelectPrintOption(0);
    form.CheckShowInHarbourButton->setChecked(true);
    const QByteArray ini = Data("Tidepost.ini");
    platform.Settings.FailSaves = true;
    form.OKButton_Click();
    ASSERT_EQ(platform.Boxes.Shown.size(), 1);
    const MessageBoxRequest& box = platform.Boxes.Shown[0];
    EXPECT_TRUE(box.text.startsWith("(SettingsForm.OKButton_Click) Error '75': Path/File access error.\r\n"))
        << box.text.toStdString();
    EXPECT_TRUE(box.text.contains("<Unknown file name>"));
    EXPECT_EQ(box.title, "Error 75");
    EXPECT_TRUE(cu.SettingsForm.isLoaded());
    EXPECT_TRUE(form.PrintOption[0]->isChecked());
    // Nothing further stored, and the printer set-up not sent.
    EXPECT_EQ(platform.Settings.SaveCount, 1);
    EXPECT_EQ(Data("Tidepost.ini"), ini);
    EXPECT_EQ(link.Dialogue.CommandQueue, "");
    EXPECT_FALSE(link.Transceiver.MesPrinterConfigured);

    // The store mended, the same OK stores and sends.
    platform.Settings.FailSaves = false;
    form.OKButton_Click();
    EXPECT_FALSE(cu.SettingsForm.isLoaded());
    EXPECT_EQ(Stored("UseMesPrinter"), "True");
    EXPECT_EQ(GetIniValue(f, "[InHarbourButton]"), "1");
    EXPECT_EQ(link.Dialogue.CommandQueue, "\r\n" + QString(kSetUp) + "\r\n");
    EXPECT_EQ(platform.Boxes.Shown.size(), 1);
}

// OK does not wait for the disk: the settings file's write goes to its writer and the dialog
// closes; a write the disk refuses is told once it is known, the settings kept in memory.
TEST_F(SettingsFixture, ASettingsFileThatCannotBeWrittenIsToldOnceItsWriteFails) {
    f.gSession.SetMesConnected(true);
    SettingsForm& form = Open();
    form.SelectPrintOption(0);
    // The data folder taken away under the program.
    ASSERT_TRUE(QDir(platform.DataFolder()).removeRecursively());
    form.OKButton_Click();
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
    EXPECT_FALSE(cu.SettingsForm.isLoaded());
    SettleWrites(f.Writes);
    const QStringList told = DrainErrorQueue(f);
    ASSERT_EQ(told.size(), 1);
    // The failure arrives only after the writes settle, as exactly one queued error from the file
    // save with code 76, and no box is shown.
    EXPECT_TRUE(told[0].startsWith("(cFile.Save) Error '76': ")) << told[0].toStdString();
}

// The set-up is queued only when the link is up, the transceiver's own printer is chosen and the
// queue admits it. When the same text is already waiting, it is not queued again but the
// configured flag is still set. When the queue refuses, the flag stays clear. The printer choice
// is stored in every case.
TEST_F(SettingsFixture, PrinterSetUpOnlyWhenItIsOnItsWay) {
    struct Case {
        const char* what;
        bool connected;
        bool mobile;
        QString queued;   // before OK
        bool closing;     // the queue admits nothing
        QString after;
        bool flag;
    };
    const QString waiting = "\r\n" + QString(kSetUp) + "\r\n";
    const Case cases[] = {
        {"not connected", false, true, "", false, "", false},
        {"PC printer", true, false, "", false, "", false},
        {"same text waiting", true, true, waiting, false, waiting, true},
        {"queue refuses", true, true, "", true, "", false},
    };
    for (const Case& k : cases) {
        f.gSession.SetMesConnected(k.connected);
        link.Dialogue.CommandQueue = k.queued;
        link.Dialogue.ClosingDown = k.closing;
        link.Transceiver.MesPrinterConfigured = false;
        SettingsForm& form = Open();
        form.SelectPrintOption(k.mobile ? 0 : 1);
        form.OKButton_Click();
        EXPECT_EQ(link.Dialogue.CommandQueue, k.after) << k.what;
        EXPECT_EQ(link.Transceiver.MesPrinterConfigured, k.flag) << k.what;
        EXPECT_EQ(Stored("UseMesPrinter"), k.mobile ? "True" : "False") << k.what;
        link.Dialogue.ClosingDown = false;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Switch access and voice control choose a printer by the option's own action, which clicks
// nothing: the options are still one exclusive pair, heard as options, and the page boxes follow
// the one chosen, so OK sends what the operator could see and change.
TEST_F(SettingsFixture, AnAssistiveToolChoosesThePrinterAndTheRuleFollows) {
    f.gSession.SetMesConnected(true);
    f.gSession.SetProductType(1);
    SettingsForm& form = Open();
    ASSERT_TRUE(form.PrintOption[1]->isChecked());
    for (QRadioButton* option : form.PrintOption)
        EXPECT_EQ(QAccessible::queryAccessibleInterface(option)->role(), QAccessible::RadioButton)
            << option->objectName().toStdString();
    struct Step {
        int option;
        bool mobile;
    };
    // Toggling option 0, then 1, then 0 again moves the exclusive choice each time, and the three
    // page boxes and two labels are enabled only while option 0 is chosen.
    for (const Step& step : {Step{0, true}, Step{1, false}, Step{0, true}}) {
        SCOPED_TRACE(step.option);
        ASSERT_TRUE(DoAssistiveAction(form.PrintOption[step.option], QAccessibleActionInterface::toggleAction()));
        EXPECT_EQ(form.PrintOption[0]->isChecked(), step.mobile);
        EXPECT_EQ(form.PrintOption[1]->isChecked(), !step.mobile);
        for (QWidget* w : std::initializer_list<QWidget*>{form.PageLines, form.LineWidth, form.WrapMargin,
                                                          form.PageLinesLabel, form.WrapMarginLabel})
            EXPECT_EQ(w->isEnabled(), step.mobile) << w->objectName().toStdString();
    }
    // The chosen option is not undone by toggling it again.
    DoAssistiveAction(form.PrintOption[0], QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(form.PrintOption[0]->isChecked());
    form.PageLines->setText("40");
    form.OKButton_Click();
    EXPECT_EQ(Stored("UseMesPrinter"), "True");
    // The page count typed after the assistive choice is the one sent, as PLINES=40.
    EXPECT_EQ(link.Dialogue.CommandQueue, "\r\n" + QString(kSetUp).replace("PLINES=53", "PLINES=40") + "\r\n");
}

// Defaults sets the page lines to 53 and chooses the PC option, which disables the page boxes.
// Cancel afterwards leaves the stored page lines and printer choice as they were.
TEST_F(SettingsFixture, DefaultsAndCancelStoreNothing) {
    Store("UseMesPrinter", "True");
    Store("PageLines", "20");
    SettingsForm& form = Open();
    EXPECT_EQ(form.PageLines->text(), "20");
    form.DefaultButton_Click();
    EXPECT_EQ(form.PageLines->text(), "53");
    EXPECT_TRUE(form.PrintOption[1]->isChecked());
    EXPECT_FALSE(form.PageLines->isEnabled());
    form.CancelButton_Click();
    EXPECT_EQ(Stored("PageLines"), "20");
    EXPECT_EQ(Stored("UseMesPrinter"), "True");
}

// A No answer makes no call; a Yes answer asks for exactly one reset. Both questions are asked
// with Yes and No buttons.
TEST_F(SettingsFixture, ResetEmptiesTheHotListOnlyOnYes) {
    SettingsForm& form = Open();
    platform.Boxes.Answer(MsgAnswer::No);
    form.ResetHotlistButton_Click();
    EXPECT_TRUE(main.Calls.isEmpty());
    platform.Boxes.Answer(MsgAnswer::Yes);
    form.ResetHotlistButton_Click();
    EXPECT_EQ(main.Calls, QStringList{"ResetHotList"});
    ASSERT_EQ(platform.Boxes.Shown.size(), 2);
    EXPECT_EQ(platform.Boxes.Shown[0].title, "Reset HotList ?");
    EXPECT_EQ(platform.Boxes.Shown[0].buttons, MsgButtons::YesNo);
}

// Opening the dialog a second time returns the same form object.
TEST_F(SettingsFixture, SecondOpeningShowsTheSameWindow) {
    SettingsForm* first = &Open();
    EXPECT_EQ(&Open(), first);
}

}  // namespace
}  // namespace tidepost::test
