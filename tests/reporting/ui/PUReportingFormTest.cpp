/*
 * Checks the PU reporting form itself: which of a program's New, Start, Stop and Delete buttons
 * the status and type codes show, its captions and accessible descriptions, that a hidden button
 * is disabled and does nothing even when pressed through accessibility, what a language change
 * resets, and the keyboard. Dialog::Fill dispatches a typical four-program list under reply mode
 * 2, which loads and shows the form; DialogKeys builds on it to activate the window, send keys to
 * the focus widget and unload between cases. Buttons strings read New, Start, Stop, Delete, a
 * letter where shown and "-" where hidden.
 */
#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QTest>
#include <gtest/gtest.h>

#include "reporting/ui/ReportingUiFixture.h"
#include "foundation/ui/ShownControls.h"
#include "support/HiddenControls.h"

using namespace tidepost;
using test::ReportingUiFixture;

namespace {

struct Dialog : ReportingUiFixture {
    // The dialog as the list of a typical transceiver leaves it.
    void Fill() {
        // Mode 2 lets the list reach the dialog and show it.
        link.Requests.PUReplyMode = 2;
        // Index 0 local and running with two rows, 1 closed, 2 remote with one row, 3 local and
        // stopped with one row.
        Dispatch(ListReply({ProgramLine(0, "local", "PU[i", "12,12345,1 101,23456,2"), ProgramLine(1, "closed", "PU[-"),
                            ProgramLine(2, "remote", "PU[s", "300,555,7"), ProgramLine(3, "local", "PU[s", "102,12345,3")}));
    }
};

// Type "1" always gives New alone and type "3" no button, whatever the status; otherwise status
// "1" gives Delete, "2" Stop and Delete, "3" Start and Delete, while status "" or an unknown code
// such as "9" leaves the buttons as they were, which is the only place the two starting states
// differ.
TEST_F(Dialog, TheButtonsFollowTheStatusThenTheType) {
    // From a fresh dialog (no action buttons) and from one that shows all four.
    struct Case {
        QString status, type;
        QString fromNone, fromAll;
    } cases[] = {
        {"", "", "----", "NSTD"},    {"", "1", "N---", "N---"},  {"", "2", "----", "NSTD"},  {"", "3", "----", "----"},
        {"1", "", "---D", "---D"},   {"1", "1", "N---", "N---"}, {"1", "2", "---D", "---D"}, {"1", "3", "----", "----"},
        {"2", "", "--TD", "--TD"},   {"2", "1", "N---", "N---"}, {"2", "2", "--TD", "--TD"}, {"2", "3", "----", "----"},
        {"3", "", "-S-D", "-S-D"},   {"3", "1", "N---", "N---"}, {"3", "2", "-S-D", "-S-D"}, {"3", "3", "----", "----"},
        {"9", "7", "----", "NSTD"},
    };
    PUReportingForm& form = Form();
    for (const Case& c : cases) {
        SCOPED_TRACE(("status '" + c.status + "' type '" + c.type + "'").toStdString());
        // Each case runs from all four hidden and from all four shown, to tell a rule that sets
        // the buttons from one that leaves them.
        for (bool all : {false, true}) {
            for (QPushButton* b : {form.NewButton(1), form.StartButton(1), form.StopButton(1), form.DeleteButton(1)})
                SetControlShown(b, all);
            form.SetProgramStatus(1, c.status);
            form.SetProgramType(1, c.type, "PU-");
            form.ApplyButtonTable(1);
            EXPECT_EQ(Buttons(1), all ? c.fromAll : c.fromNone);
        }
    }
}

// A set call returns false for a code it has no name for and keeps the old caption, though
// TypeCode still reports the stored code; the prefix goes into the caption, so "3" with "ADS-"
// reads "Type: ADS-Remote".
TEST_F(Dialog, CodesOutsideTheNamesKeepTheCaption) {
    PUReportingForm& form = Form();
    EXPECT_TRUE(form.SetProgramType(2, "3", "ADS-"));
    EXPECT_EQ(Text("PrgType(2)"), "Type: ADS-Remote");
    EXPECT_FALSE(form.SetProgramType(2, "4", "PU-"));
    EXPECT_EQ(form.TypeCode(2), "4");
    EXPECT_EQ(Text("PrgType(2)"), "Type: ADS-Remote");
    EXPECT_TRUE(form.SetProgramStatus(2, ""));
    EXPECT_EQ(Text("PrgStatus(2)"), "Status: ");
    EXPECT_FALSE(form.SetProgramStatus(2, "12"));
    EXPECT_EQ(Text("PrgStatus(2)"), "Status: ");
}

// A fresh dialog hides every action button but keeps each Status enabled, and titles its frames
// from 1: index 0 is "Program 1".
TEST_F(Dialog, AFreshDialogShowsCaptionsButNoActionButtons) {
    PUReportingForm& form = Form();
    EXPECT_EQ(form.windowTitle(), "PU Reporting Setup");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Buttons(i), "----");
        EXPECT_TRUE(form.StatusButton(i)->isEnabled());
        EXPECT_EQ(form.findChild<QGroupBox*>(QString("ProgramFrame(%1)").arg(i))->title(), QString("Program %1").arg(i + 1));
        EXPECT_EQ(Text(QString("PrgType(%1)").arg(i).toLatin1()), "Type:");
        EXPECT_EQ(Text(QString("PrgStatus(%1)").arg(i).toLatin1()), "Status:");
        EXPECT_EQ(form.StatusButton(i)->text(), "Status");
        EXPECT_EQ(form.NewButton(i)->text(), "New");
        EXPECT_EQ(form.StartButton(i)->text(), "Start");
        EXPECT_EQ(form.StopButton(i)->text(), "Stop");
        EXPECT_EQ(form.DeleteButton(i)->text(), "Delete");
    }
    EXPECT_EQ(form.OKButton()->text(), "Ok");
    EXPECT_EQ(Text("OceanLabel(3,2)"), "Pacific:");
    EXPECT_EQ(Text("ColumnHeader(0,0)"), "Ocean");
    EXPECT_EQ(Text("ColumnHeader(0,3)"), "Mem.No.");
    for (const char* name : {"LES1", "DNID16", "Mem9", "NewButton4", "StartButton3", "StopButton2", "DeleteButton1",
                             "Status4Button", "OKButton"})
        EXPECT_NE(form.findChild<QWidget*>(name), nullptr) << name;
}

// Descriptions read "Program n, ocean, column", the first index being the program and the second
// the ocean: LesLabel(0, 0) is "Program 1, West, LES" and MemLabel(2, 3) "Program 3, Indian,
// Mem.No."; status lines and buttons carry the program alone.
TEST_F(Dialog, EveryValueSaysWhereItStands) {
    Fill();
    PUReportingForm& form = Form();
    EXPECT_EQ(form.LesLabel(0, 0)->accessibleDescription(), "Program 1, West, LES");
    EXPECT_EQ(form.DnidLabel(3, 1)->accessibleDescription(), "Program 4, East, DNID");
    EXPECT_EQ(form.MemLabel(2, 3)->accessibleDescription(), "Program 3, Indian, Mem.No.");
    EXPECT_EQ(form.findChild<QLabel*>("PrgStatus(1)")->accessibleDescription(), "Program 2");
    EXPECT_EQ(form.StartButton(3)->accessibleDescription(), "Program 4");
    // A label reads out its text; a button its caption.
    QAccessibleInterface* les = QAccessible::queryAccessibleInterface(form.LesLabel(0, 0));
    ASSERT_NE(les, nullptr);
    // Fill's LES value "12" is read out as shown, padded to three digits.
    EXPECT_EQ(les->text(QAccessible::Name), "012");
    QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(&form);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->role(), QAccessible::Dialog);
    EXPECT_EQ(dialog->text(QAccessible::Name), "PU Reporting Setup");
}

// A fresh form hides 16 controls, four action buttons for each of four programs. After Fill the
// programs show "--TD", "N---", "----" and "-S-D", five buttons in all, leaving 11 hidden; at
// every step none of the hidden ones may be enabled.
TEST_F(Dialog, EveryHiddenButtonIsDisabled) {
    PUReportingForm& form = Form();
    EXPECT_EQ(test::HiddenControlCount(form), 16);
    EXPECT_EQ(test::HiddenButEnabled(form), QStringList{});
    // A typical list hides eleven; a later list shows some of them again, enabled.
    Fill();
    EXPECT_EQ(test::HiddenControlCount(form), 11);
    EXPECT_EQ(test::HiddenButEnabled(form), QStringList{});
    // This list re-shows buttons that Fill hid; they must come back enabled while the newly hidden
    // ones are disabled.
    Dispatch(ListReply({ProgramLine(0, "local", "PU[s"), ProgramLine(1, "local", "PU[i"), ProgramLine(2, "closed", "PU[-"),
                        ProgramLine(3, "remote", "PU[i")}));
    EXPECT_EQ((QStringList{Buttons(0), Buttons(1), Buttons(2), Buttons(3)}), (QStringList{"-S-D", "--TD", "N---", "----"}));
    EXPECT_EQ(test::HiddenButEnabled(form), QStringList{});
    // Not connected, the dialog opens without any of the sixteen.
    reportingUi.OpenPUReporting();
    // The fixture never connected here, so the opening hides all sixteen again.
    EXPECT_EQ(test::HiddenControlCount(form), 16);
    EXPECT_EQ(test::HiddenButEnabled(form), QStringList{});
}

// A screen reader (or any accessibility client) can press a button it finds in the dialog,
// shown or not: a hidden one must not act.
TEST_F(Dialog, AHiddenButtonPressedFromOutsideSendsNothing) {
    // Connected, so any press that got through would queue a command.
    f.gSession.SetMesConnected(true);
    Fill();
    PUReportingForm& form = Form();
    form.show();
    link.Dialogue.CommandQueue.clear();
    window.Calls.clear();
    // Reset so a New press, which sets the target to 1, would show.
    r.DnidReplyTarget = 0;
    // Each of these is hidden in the state Fill leaves.
    struct Case {
        const char* what;
        QPushButton* button;
    } hidden[] = {
        {"Start of the running program 1", form.StartButton(0)},
        {"Stop of the stopped program 4", form.StopButton(3)},
        {"New of program 1", form.NewButton(0)},
        {"New of program 4", form.NewButton(3)},
        {"Delete of the closed program 2", form.DeleteButton(1)},
        {"Stop of the remote program 3", form.StopButton(2)},
    };
    for (const Case& c : hidden) {
        SCOPED_TRACE(c.what);
        QAccessibleInterface* button = QAccessible::queryAccessibleInterface(c.button);
        ASSERT_NE(button, nullptr);
        // A hidden button reports itself both invisible and disabled and advertises no action.
        EXPECT_TRUE(button->state().invisible);
        EXPECT_TRUE(button->state().disabled);
        ASSERT_NE(button->actionInterface(), nullptr);
        EXPECT_EQ(button->actionInterface()->actionNames(), QStringList{});
        // The press action would start an animated click: it does not even begin.
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_FALSE(c.button->isDown());
        // A plain click on the disabled button, then one after enabling it: neither may queue, ask
        // for the DNID list, call the window or show a box.
        c.button->click();
        // Even a hidden button that something enabled does not act.
        c.button->setEnabled(true);
        c.button->click();
        c.button->setEnabled(false);
        EXPECT_EQ(link.Dialogue.CommandQueue, "");
        EXPECT_EQ(r.DnidReplyTarget, 0);
        EXPECT_TRUE(window.Calls.isEmpty());
        EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
    }
    // No New press got as far as loading the DNID program form.
    EXPECT_FALSE(reportingUi.DNIDPUProgramForms.isLoaded());
    // The buttons it shows still act.
    form.StopButton(0)->click();
    // Program 0 is running, so its Stop is shown and queues the stop followed by the refresh.
    EXPECT_EQ(link.Dialogue.CommandQueue, "pg -s 0\r\npg -d\r\nse -z posformat=pu\r\n");
}

// After the language changes, the type and status lines fall back to their bare captions in the
// new language, while codes, rows, buttons and enablement stay: index 1, closed, keeps its Status
// button disabled.
TEST_F(Dialog, ALanguageChangeResetsTheLinesButKeepsCodesRowsAndButtons) {
    Fill();
    PUReportingForm& form = Form();
    // Announces Russian, which every caption then follows.
    f.Strings.Notifier.AnnounceLanguage(1049, "Russian");
    EXPECT_EQ(form.windowTitle(), "Настройка донесений PU");
    EXPECT_EQ(Text("PrgType(0)"), "Тип:");
    EXPECT_EQ(Text("PrgStatus(0)"), "Состояние:");
    EXPECT_EQ(form.TypeCode(0), "2");
    EXPECT_EQ(form.StatusCode(0), "2");
    EXPECT_EQ(Rows(0), (QStringList{"012 12345 1", "101 23456 2", "", ""}));
    EXPECT_EQ((QStringList{Buttons(0), Buttons(1), Buttons(2), Buttons(3)}), (QStringList{"--TD", "N---", "----", "-S-D"}));
    EXPECT_FALSE(form.StatusButton(1)->isEnabled());
    // The accessible descriptions are rebuilt in the new language too, ocean index 1 included.
    EXPECT_EQ(form.LesLabel(0, 1)->accessibleDescription(), "Программа 1, Восток, LES");
    // The names keep the language of the load; the "Type: " text follows the language.
    Fill();
    EXPECT_EQ(Text("PrgType(0)"), "Тип: PU-Local");
    EXPECT_EQ(Text("PrgStatus(3)"), "Состояние: Stopped");
    // Back in English the line returns to the bare "Type:" until the next list.
    f.Strings.Notifier.AnnounceLanguage(1033, "English");
    EXPECT_EQ(Text("PrgType(0)"), "Type:");
}

// The dialog from the keyboard.
struct DialogKeys : Dialog {
    // Waits until the window is active, since key clicks go to the focus widget and would
    // otherwise reach nothing.
    void ShowActive() {
        Fill();
        ASSERT_TRUE(FormShown());
        QApplication::setActiveWindow(&Form());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
    }
    QString FocusName() const {
        const QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QString("(none)");
    }
    // Falls back to the form when no widget holds the focus.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* w = QApplication::focusWidget();
        QTest::keyClick(w ? w : &Form(), key, modifiers);
    }
    // The dialog goes; the next ShowActive loads it afresh.
    void OKButton_Unload() {
        // Clicks only when loaded, so a case whose key already closed the dialog can call this
        // too; the deleteLater flush makes the next Fill build a new form.
        if (reportingUi.PUReportingForms.isLoaded()) Form().OKButton_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Records the focus after each Tab, or Shift+Backtab going back.
    QStringList Walk(int steps, bool back = false) {
        QStringList names;
        for (int i = 0; i < steps; ++i) {
            Key(back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
            names.append(FocusName());
        }
        return names;
    }
};

// After Fill the focus starts on OK; Tab takes the shown, enabled buttons frame by frame, skipping
// index 1's disabled Status and every hidden button, and wraps from OK back to Status1Button;
// going back from there reaches OK, then DeleteButton4.
TEST_F(DialogKeys, TabWalksTheShownButtonsFrameByFrame) {
    ShowActive();
    EXPECT_EQ(FocusName(), "OKButton");
    EXPECT_EQ(Walk(10), (QStringList{"Status1Button", "StopButton1", "DeleteButton1", "NewButton2", "Status3Button",
                                     "Status4Button", "StartButton4", "DeleteButton4", "OKButton", "Status1Button"}));
    EXPECT_EQ(Walk(2, true), (QStringList{"OKButton", "DeleteButton4"}));
}

// Return and Space each press the focused Status button of index 2, so the same "pg -d 2" is
// queued twice.
TEST_F(DialogKeys, EnterPressesTheButtonWithTheFocus) {
    f.gSession.SetMesConnected(true);
    ShowActive();
    Form().StatusButton(2)->setFocus();
    link.Dialogue.CommandQueue.clear();
    Key(Qt::Key_Return);
    EXPECT_EQ(link.Dialogue.CommandQueue, "pg -d 2\r\n");
    Key(Qt::Key_Space);
    EXPECT_EQ(link.Dialogue.CommandQueue, "pg -d 2\r\npg -d 2\r\n");
}

// Escape on a Status button leaves the dialog open; on any other button it acts like OK, unloading
// without queuing.
TEST_F(DialogKeys, EscapeIsOkExceptOnAStatusButton) {
    ShowActive();
    Form().StatusButton(0)->setFocus();
    Key(Qt::Key_Escape);
    EXPECT_TRUE(FormShown());
    for (const QString name : {"StartButton4", "StopButton1", "DeleteButton1", "NewButton2", "OKButton"}) {
        Form().findChild<QPushButton*>(name)->setFocus();
        Key(Qt::Key_Escape);
        EXPECT_FALSE(reportingUi.PUReportingForms.isLoaded()) << name.toStdString();
        EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty()) << name.toStdString();
        // Runs the unload's deferred deletion before ShowActive loads a new form for the next
        // name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ShowActive();
    }
}

// Start, Stop and Delete ask for the list again, which shows the other button of the pair in the
// place of the one pressed. The keyboard stays there, with the same program: not on the next
// shown button (another program's Status or Delete), where a second Space would act on that
// program; after a Delete it asks no second delete question.
TEST_F(DialogKeys, TheKeyboardStaysInThePlaceOfTheButtonPressed) {
    // Connected, so the presses queue their commands.
    f.gSession.SetMesConnected(true);
    struct Case {
        const char* pressed;
        QString command;
        int program;
        QString typeAfter, statusAfter;
        const char* focusAfter;
    } cases[] = {
        {"StopButton1", "pg -s 0", 0, "local", "PU[s", "StartButton1"},
        {"StartButton4", "pg -i 3,P", 3, "local", "PU[i", "StopButton4"},
        {"DeleteButton1", "pg -c 0", 0, "closed", "PU[-", "NewButton1"},
        {"DeleteButton4", "pg -c 3", 3, "closed", "PU[-", "NewButton4"},
        // Taken over from elsewhere: none of its buttons is left but Status.
        {"StopButton1", "pg -s 0", 0, "remote", "PU[s", "Status1Button"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressed + (" then " + c.typeAfter).toStdString());
        ShowActive();
        Form().findChild<QPushButton*>(c.pressed)->setFocus();
        link.Dialogue.CommandQueue.clear();
        platform.Boxes.Shown.clear();
        Key(Qt::Key_Space);
        EXPECT_TRUE(link.Dialogue.CommandQueue.startsWith(c.command + "\r\n"))
            << link.Dialogue.CommandQueue.toStdString();
        // Delete asks its question on the first press; the second press must raise the count no
        // further.
        const int questions = platform.Boxes.Shown.size();

        QStringList lines = {ProgramLine(0, "local", "PU[i", "12,12345,1"), ProgramLine(1, "closed", "PU[-"),
                             ProgramLine(2, "remote", "PU[s", "300,555,7"), ProgramLine(3, "local", "PU[s", "102,12345,3")};
        // Only the pressed program's line changes, to the state the action leads to.
        lines[c.program] = ProgramLine(c.program, c.typeAfter, c.statusAfter);
        Dispatch(ListReply(lines));
        // Stop gives way to Start, Start to Stop and Delete to New in the same place; a program
        // taken over as remote keeps only Status, which takes the focus.
        EXPECT_EQ(FocusName().toStdString(), c.focusAfter);

        // Space again acts on whatever now holds the focus, which is the same program's button.
        Key(Qt::Key_Space);
        EXPECT_EQ(platform.Boxes.Shown.size(), questions) << "no delete question";
        // Closes the dialog so the next case starts from a fresh load.
        OKButton_Unload();
    }
}

// The close box unloads like OK and queues nothing.
TEST_F(DialogKeys, TheCloseBoxIsOk) {
    ShowActive();
    Form().close();
    EXPECT_FALSE(reportingUi.PUReportingForms.isLoaded());
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
}

}  // namespace
