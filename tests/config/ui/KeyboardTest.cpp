/*
 * Checks that the keyboard reaches the setup dialogs. TabRound lists the object names met along
 * the focus chain from a widget, and these are compared with the expected order and the accessible
 * names. The last test sends Tab, Shift+Tab and the arrow keys into each group of options. It
 * checks that focus enters the group at the chosen option, and that an arrow changes the choice
 * along with what the dialog does for it.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QTabWidget>
#include <QTest>

#include "ConfigContextFixture.h"
#include "config/ui/DefaultISPForm.h"
#include "config/ui/DefaultLESForm.h"
#include "config/ui/LesEditForm.h"
#include "config/ui/LesServicesForm.h"
#include "config/ui/RoutingForm.h"
#include "config/ui/SetLocalTimeForm.h"
#include "config/ui/SettingsForm.h"
#include "support/TabRound.h"

namespace tidepost::test {
namespace {

TEST_F(ConfigContextFixture, TabReachesEveryControlOfTheSmallDialogs) {
    LesEditForm& edit = Window<LesEditForm>();
    // Linked, with TDM origin 144: the same values that enable Info in the LES names tests, so
    // InfoButton is a stop in the round.
    f.gSession.SetMesConnected(true);
    f.gSession.SetTDMOrigin(144);
    edit.LoadLes("102", "Burum");
    EXPECT_EQ(TabRound(edit.LESName), (QStringList{"LESName", "OKButton", "CancelButton", "InfoButton"}));
    EXPECT_EQ(edit.LESName->accessibleName(), "LES Name:");

    LesServicesForm& services = Window<LesServicesForm>();
    EXPECT_EQ(TabRound(services.ServicesText), (QStringList{"ServicesText", "OKButton"}));

    DefaultLESForm& les = Window<DefaultLESForm>();
    // The four ocean combos have indexed object names, and each needs its own accessible name.
    EXPECT_EQ(TabRound(les.LesList[0]),
              (QStringList{"LesList(0)", "LesList(1)", "LesList(2)", "LesList(3)", "OKButton", "CancelButton"}));
    for (QComboBox* combo : les.LesList) EXPECT_FALSE(combo->accessibleName().isEmpty());

    DefaultISPForm& isp = Window<DefaultISPForm>();
    EXPECT_EQ(TabRound(isp.ISPComboBox), (QStringList{"ISPComboBox", "CheckSetDefaultLES", "OKButton", "CancelButton"}));
    EXPECT_EQ(isp.ISPComboBox->accessibleName(), "Default ISP:");
}

TEST_F(ConfigContextFixture, TabReachesEveryControlOfTheSettingsAndRoutingDialogs) {
    f.gSession.SetProductType(4);
    SettingsForm& settings = Window<SettingsForm>();
    // Option 0 unlocks the number boxes, and the check boxes are enabled, so every one of them is
    // a tab stop.
    settings.SelectPrintOption(0);  // the number boxes enabled
    settings.PrintOption[0]->setEnabled(true);
    for (QCheckBox* box : {settings.CheckPrintIncomingMsg, settings.CheckPrintEgcs, settings.CheckPrintMsgConf})
        box->setEnabled(true);
    QStringList round = TabRound(settings.TabStrip1);
    // Drops Qt's internal widgets and the scroll area's parts, which differ by style rather than
    // by dialog.
    round.removeIf([](const QString& name) { return name.startsWith("qt_") || name.startsWith("Scroll"); });
    EXPECT_EQ(round,
              (QStringList{"TabStrip1", "PrintOption0", "PageLines", "LineWidth", "WrapMargin", "DefaultButton", "CheckPrintIncomingMsg", "CheckPrintEgcs", "CheckPrintMsgConf",
                           "CheckNewMessageInfoBox", "CheckAllowRemoteConfig", "MsgTypeCombo", "MsgFormatCombo",
                           "MsgAddress", "CheckShowInHarbourButton", "ResetHotlistButton", "OKButton",
                           "CancelButton"}));
    EXPECT_EQ(settings.PageLines->accessibleName(), "Lines on page:");
    EXPECT_EQ(settings.MsgFormatCombo->accessibleName(), "Format:");

    RoutingForm& routing = Window<RoutingForm>();
    // All three local printer options are made available, so the routing dialog shows the option
    // group.
    routing.LocalPrinterPC = routing.LocalPrinterModem = routing.LocalPrinterOFF = true;
    routing.ShowForm();
    QStringList expected;
    // Fifteen route boxes come first: five rows of three columns, row by row.
    for (const char* row : {"Mail", "System", "FleetNET", "Safety", "Distress"})
        for (const char* col : {"Disk", "LocalPrinter", "RemotePrinter"}) expected << QString(row) + col;
    // The printer options are one stop, at the chosen one (none chosen: the first).
    expected << "OptionPC" << "InboxPath" << "InboxPathButton" << "OutboxPath"
             << "OutboxPathButton" << "EGCPath" << "EGCPathButton" << "OKButton" << "CancelButton";
    EXPECT_EQ(TabRound(routing.RouteBoxes[0][0]), expected);
    // Row 4, column 1 is the Distress row's LocalPrinter box, named for screen readers by row and
    // column.
    EXPECT_EQ(routing.RouteBoxes[4][1]->accessibleName(), "EGC SafetyNET Urgent+Distress: Local Printer");
    EXPECT_EQ(routing.PathBoxes[1]->accessibleName(), "Sent Items");
}

// Each group of options of the setup dialogs is entered at its chosen option, from either side,
// and the arrows change the choice with what the dialog does for it (the printer options unlock
// the page boxes, the routing options the local printer column).
TEST_F(ConfigContextFixture, TheKeyboardEntersEachGroupOfOptionsAtItsChoiceAndTheArrowsChangeIt) {
    f.gSession.SetProductType(2);  // one that has a printer of its own
    struct Case {
        const char* what;
        std::function<QWidget&(ConfigContextFixture&)> open;  // the dialog, its choice made
        const char* from;
        bool back;
        Qt::Key arrow;  // Qt::Key_unknown: none
        const char* focused;
        std::function<bool(ConfigContextFixture&)> done;  // what the choice did
    };
    // Each opener shows its dialog with a known choice already made: OFF for routing, print option
    // 1, and Never for the PC time.
    const auto routing = [](ConfigContextFixture& t) -> QWidget& {
        RoutingForm& form = t.Window<RoutingForm>();
        form.LocalPrinterPC = form.LocalPrinterModem = form.LocalPrinterOFF = true;
        form.LocalPrinterOFFValue = true;
        form.ShowForm();
        return form;
    };
    const auto settings = [](ConfigContextFixture& t) -> QWidget& {
        SettingsForm& form = t.Window<SettingsForm>();
        form.SelectPrintOption(1);
        form.show();
        return form;
    };
    const auto localTime = [](ConfigContextFixture& t) -> QWidget& {
        SetLocalTimeForm& form = t.Window<SetLocalTimeForm>();
        form.SetPcTimeNever->setChecked(true);
        form.show();
        return form;
    };
    const Case cases[] = {
        {"routing, Tab", routing, "DistressRemotePrinter", false, Qt::Key_unknown, "OptionOFF",
         [](ConfigContextFixture& t) { return t.Window<RoutingForm>().OptionOFF->isChecked(); }},
        {"routing, Shift+Tab", routing, "InboxPath", true, Qt::Key_unknown, "OptionOFF",
         [](ConfigContextFixture& t) { return !t.Window<RoutingForm>().RouteBoxes[0][1]->isEnabled(); }},
        {"routing, an arrow", routing, "InboxPath", true, Qt::Key_Left, "OptionModem",
         [](ConfigContextFixture& t) {
             RoutingForm& form = t.Window<RoutingForm>();
             return form.OptionModem->isChecked() && form.RouteBoxes[0][1]->isEnabled();
         }},
        {"printer, Shift+Tab", settings, "DefaultButton", true, Qt::Key_unknown, "PrintOption1",
         [](ConfigContextFixture& t) { return !t.Window<SettingsForm>().PageLines->isEnabled(); }},
        {"printer, an arrow", settings, "DefaultButton", true, Qt::Key_Up, "PrintOption0",
         [](ConfigContextFixture& t) {
             SettingsForm& form = t.Window<SettingsForm>();
             return form.PrintOption[0]->isChecked() && !form.PrintOption[1]->isChecked() &&
                    form.PageLines->isEnabled();
         }},
        {"PC time, Shift+Tab", localTime, "UtcTimeEx", true, Qt::Key_unknown, "SetPcTimeNever",
         [](ConfigContextFixture& t) { return t.Window<SetLocalTimeForm>().SetPcTimeNever->isChecked(); }},
        {"PC time, an arrow", localTime, "UtcTimeEx", true, Qt::Key_Down, "SetPcTimeAlways",
         [](ConfigContextFixture& t) { return t.Window<SetLocalTimeForm>().SetPcTimeAlways->isChecked(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget& dialog = c.open(*this);
        // Keys move focus only in the active window, so the test waits until the dialog is active
        // before sending any.
        dialog.activateWindow();
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        auto* from = dialog.findChild<QWidget*>(c.from);
        ASSERT_NE(from, nullptr);
        from->setFocus(Qt::OtherFocusReason);
        // Tab or Shift+Tab from a neighbouring control must enter the group at the chosen option,
        // not at the group's first or last button.
        QTest::keyClick(from, Qt::Key_Tab, c.back ? Qt::ShiftModifier : Qt::NoModifier);
        // The arrow goes to whatever widget the Tab reached. Up, Down or Left must both move the
        // choice and apply it, for example by re-enabling the local printer column or the page
        // boxes.
        if (c.arrow != Qt::Key_unknown) QTest::keyClick(QApplication::focusWidget(), c.arrow);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), c.focused);
        EXPECT_TRUE(c.done(*this));
        // Hides the dialog, so the next case activates its own window afresh.
        dialog.hide();
    }
}

}  // namespace
}  // namespace tidepost::test
