/*
 * Tests the DNID list dialog, which a "st -d" reply opens through the fixture's Dispatch. Each row
 * shows a stored DNID with a check box that follows the row's status. OK compares each box with
 * the state its row was loaded with and queues one "st -d" command per changed row: E to enable or
 * D to disable, then the LES, DNID, member and sub-address. The tests also cover opening from the
 * menu, closing without sending, the keyboard, and recaptioning and fitting in Russian.
 */
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>

#include "reporting/ui/ReportingUiFixture.h"
#include "reporting/ui/DNIDForm.h"

using namespace tidepost;
using test::ReportingUiFixture;

namespace {

struct DnidDialog : ReportingUiFixture {
    // Connected, so opening the list asks the transceiver rather than showing the store.
    DnidDialog() { f.gSession.SetMesConnected(true); }
    // The dialog as a reply with these lines leaves it.
    DNIDForm& Open(const QStringList& lines) {
        Dispatch(DnidReply(lines));
        // Assumes that the reply has loaded the dialog.
        return *reportingUi.DNIDForms.loaded();
    }
    QString Queue() const { return link.Dialogue.CommandQueue; }
    // Clicking a provider label toggles that row's box, as the cases below show.
    void ClickProvider(DNIDForm& form, int row) { QTest::mouseClick(form.LabelProvider(row), Qt::LeftButton); }
    // The controls Tab visits from `first`, once round, by name.
    static QStringList TabRound(QWidget* first) {
        QStringList names;
        QWidget* w = first;
        // Follows the focus chain round until it returns to first, keeping only controls that take
        // Tab focus, are enabled and are visible in the dialog.
        do {
            if (w->focusPolicy() & Qt::TabFocus && w->isEnabled() && w->isVisibleTo(first->window()))
                names << w->objectName();
            w = w->nextInFocusChain();
        } while (w != first);
        return names;
    }
};

// The two lines share DNID 12345 and differ in LES and member; LES 12 is written "012" in the line
// and shown as "12".
const QString kNorth = ReportingUiFixture::DnidLine("North Sea Fleet Services", 1, 12, 12345, 1);
const QString kHarbour = ReportingUiFixture::DnidLine("Harbour Data Ltd", 1, 102, 12345, 3);

TEST_F(DnidDialog, RowsShowTheStoreAsItWasWhenTheDialogLoaded) {
    DNIDForm& form = Open({kNorth, kHarbour, DnidLine("A&B", 0, 301, 42, 7, 2, 3, 1), DnidLine("Odd", 5, 102, 9, 1)});
    // Rows in order: North, Harbour, A&B with status 0 and Odd with status 5.
    ASSERT_EQ(form.RowCount(), 4);
    auto text = [&form](const char* name, int row) {
        return form.findChild<QLabel*>(QString("%1(%2)").arg(name).arg(row))->text();
    };
    EXPECT_EQ(form.windowTitle(), "DNID List");
    EXPECT_EQ(text("LabelNo", 2), "3.");
    EXPECT_EQ(text("LabelProvider", 2), "A&B");
    // Plain text with no buddy keeps "&" as a character instead of a shortcut marker.
    EXPECT_EQ(form.LabelProvider(2)->textFormat(), Qt::PlainText);
    EXPECT_EQ(form.LabelProvider(2)->buddy(), nullptr);
    EXPECT_EQ((QStringList{text("LabelLES", 2), text("LabelDNID", 2), text("LabelMember", 2), text("LabelSubAdr", 2),
                           text("LabelChannel", 2), text("LabelRandom", 2)}),
              (QStringList{"301", "42", "7", "2", "3", "1"}));
    EXPECT_EQ(text("LabelLES", 0), "12");
    // Status 1 ticks the box, 0 leaves it clear and 5 shows it half ticked; the status label reads
    // Enabled only for 1.
    EXPECT_EQ((QList<Qt::CheckState>{form.CheckEnabled(0)->checkState(), form.CheckEnabled(2)->checkState(),
                                     form.CheckEnabled(3)->checkState()}),
              (QList<Qt::CheckState>{Qt::Checked, Qt::Unchecked, Qt::PartiallyChecked}));
    EXPECT_EQ((QStringList{form.LabelStatus(0)->text(), form.LabelStatus(2)->text(), form.LabelStatus(3)->text()}),
              (QStringList{"Enabled", "Disabled", "Disabled"}));
    EXPECT_EQ(form.CheckEnabled(1)->accessibleName(), "Enable Harbour Data Ltd");
}

TEST_F(DnidDialog, OkSendsOnlyTheRowsTheOperatorChanged) {
    struct Case {
        const char* what;
        std::function<void(DnidDialog&, DNIDForm&)> act;
        QString queue;
    } cases[] = {
        {"nothing changed", [](DnidDialog&, DNIDForm&) {}, ""},
        {"two clicks on a provider", [](DnidDialog& t, DNIDForm& f) { t.ClickProvider(f, 1); t.ClickProvider(f, 1); }, ""},
        {"row 2 unticked", [](DnidDialog& t, DNIDForm& f) { t.ClickProvider(f, 1); }, "st -d D102,12345,3,0\r\n"},
        {"a disabled row ticked", [](DnidDialog&, DNIDForm& f) { f.CheckEnabled(2)->click(); }, "st -d E301,42,7,2\r\n"},
        {"status 5 ticked", [](DnidDialog& t, DNIDForm& f) { t.ClickProvider(f, 3); }, "st -d E102,9,1,0\r\n"},
        {"status 5 ticked, then cleared", [](DnidDialog&, DNIDForm& f) { f.ToggleRow(3); f.ToggleRow(3); },
         "st -d D102,9,1,0\r\n"},
    };
    // Each case opens a fresh dialog from the same four rows, and only a final state that differs
    // from the loaded one is sent. Unticking Harbour gives "st -d D102,12345,3,0"; the half-ticked
    // row toggled twice ends clear, which differs from half ticked, so D is sent.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        link.Dialogue.CommandQueue.clear();
        DNIDForm& form = Open({kNorth, kHarbour, DnidLine("A&B", 0, 301, 42, 7, 2, 3, 1), DnidLine("Odd", 5, 102, 9, 1)});
        c.act(*this, form);
        form.OKButton->click();
        EXPECT_EQ(Queue(), c.queue);
        EXPECT_FALSE(reportingUi.DNIDForms.isLoaded());
        // OK unloads the dialog; running the deferred delete lets the next Open build a new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(DnidDialog, OkComparesTheDialogsOwnRowsWhenANewerListArrived) {
    DNIDForm& form = Open({kNorth, kHarbour});
    // A shorter list comes in while the dialog is open: it is only brought forward.
    Dispatch(DnidReply({kNorth}));
    // The open dialog is kept, so the newer list does not replace it.
    ASSERT_EQ(&form, reportingUi.DNIDForms.loaded());
    EXPECT_EQ(form.RowCount(), 2);
    form.ToggleRow(1);
    link.Dialogue.CommandQueue.clear();
    form.OKButton->click();
    // OK compares against the dialog's own two rows, not against the one-row list that came later.
    EXPECT_EQ(Queue(), "st -d D102,12345,3,0\r\n");
}

TEST_F(DnidDialog, CancelEscAndTheCloseBoxSendNothing) {
    for (int way = 0; way < 3; ++way) {
        DNIDForm& form = Open({kHarbour});
        // A change made first shows that each way of closing discards it.
        form.ToggleRow(0);
        link.Dialogue.CommandQueue.clear();
        if (way == 0) form.CancelButton->click();
        else if (way == 1) QTest::keyClick(&form, Qt::Key_Escape);
        else form.close();
        EXPECT_FALSE(reportingUi.DNIDForms.isLoaded()) << way;
        EXPECT_EQ(Queue(), "") << way;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(DnidDialog, AnEmptyListSaysSoAndOkSendsNothing) {
    DNIDForm& form = Open({});
    EXPECT_EQ(form.RowCount(), 0);
    // The empty list still has row 0's number label, which holds the message.
    ASSERT_NE(form.LabelNo(0), nullptr);
    EXPECT_EQ(form.LabelNo(0)->text(), "No DNID's in mobile.");
    link.Dialogue.CommandQueue.clear();
    form.OKButton->click();
    EXPECT_EQ(Queue(), "");
}

TEST_F(DnidDialog, OpeningAsksTheTransceiverOrShowsTheStore) {
    r.DnidReplyTarget = 1;
    reportingUi.OpenDnidList();
    // A connected open resets the reply target, queues "st -d" and shows the wait form; the dialog
    // comes only with the reply.
    EXPECT_EQ(r.DnidReplyTarget, 0);
    EXPECT_EQ(Queue(), "st -d\r\n");
    EXPECT_EQ(window.Calls, QStringList{"ShowWaitForm"});
    EXPECT_FALSE(reportingUi.DNIDForms.isLoaded());

    // Not connected, before any list: the empty text, and nothing asked.
    link.Dialogue.CommandQueue.clear();
    window.Calls.clear();
    f.gSession.SetMesConnected(false);
    reportingUi.OpenDnidList();
    EXPECT_EQ(Queue(), "");
    EXPECT_TRUE(window.Calls.isEmpty());
    ASSERT_TRUE(reportingUi.DNIDForms.isLoaded());
    EXPECT_TRUE(reportingUi.DNIDForms.loaded()->isVisible());
    EXPECT_EQ(reportingUi.DNIDForms.loaded()->LabelNo(0)->text(), "No DNID's in mobile.");
    reportingUi.DNIDForms.unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // After a list: that list.
    Dispatch(DnidReply({kNorth, kHarbour}));
    reportingUi.DNIDForms.unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Not connected now, so the stored two-row list is shown without a command.
    reportingUi.OpenDnidList();
    ASSERT_TRUE(reportingUi.DNIDForms.isLoaded());
    EXPECT_EQ(reportingUi.DNIDForms.loaded()->RowCount(), 2);
    EXPECT_EQ(Queue(), "");
}

TEST_F(DnidDialog, TheKeyboardReachesEveryBoxAndSpaceTogglesIt) {
    DNIDForm& form = Open({kNorth, kHarbour, DnidLine("Odd", 5, 102, 9, 1)});
    QApplication::setActiveWindow(&form);
    // Only the check boxes and the two buttons take Tab, in row order; the labels are left out.
    EXPECT_EQ(TabRound(form.CheckEnabled(0)),
              (QStringList{"CheckEnabled(0)", "CheckEnabled(1)", "CheckEnabled(2)", "OKButton", "CancelButton"}));
    form.CheckEnabled(2)->setFocus();
    // The half-ticked box goes to ticked on Space, and from then on only between ticked and clear.
    QTest::keyClick(form.CheckEnabled(2), Qt::Key_Space);
    EXPECT_EQ(form.CheckEnabled(2)->checkState(), Qt::Checked);
    QTest::keyClick(form.CheckEnabled(2), Qt::Key_Space);
    EXPECT_EQ(form.CheckEnabled(2)->checkState(), Qt::Unchecked);
    QTest::keyClick(form.CheckEnabled(2), Qt::Key_Space);
    EXPECT_EQ(form.CheckEnabled(2)->checkState(), Qt::Checked);
    EXPECT_TRUE(form.OKButton->isDefault());
}

TEST_F(DnidDialog, ALanguageChangeRecaptionsAndKeepsTheRows) {
    DNIDForm& form = Open({kHarbour});
    form.ToggleRow(0);
    // The title, the header label and the accessible name change, while the toggled box stays
    // clear.
    f.Strings.Notifier.AnnounceLanguage(1049, "Russian");
    EXPECT_EQ(form.windowTitle(), "Список DNID");
    EXPECT_EQ(form.findChild<QLabel*>("EnableLabel")->text(), "Включить");
    EXPECT_EQ(form.CheckEnabled(0)->accessibleName(), "Включить Harbour Data Ltd");
    EXPECT_EQ(form.CheckEnabled(0)->checkState(), Qt::Unchecked);
    // The status column shows the state the row was loaded with, in the new language.
    EXPECT_EQ(form.LabelStatus(0)->text(), "Включено");
    f.Strings.Notifier.AnnounceLanguage(1033, "English");
    // Back in English the label reads Enabled again, because it shows the loaded state and not the
    // box.
    EXPECT_EQ(form.LabelStatus(0)->text(), "Enabled");
}

TEST_F(DnidDialog, InRussianEveryColumnShowsWhole) {
    f.Strings.SetMlLanguage(1049);
    DNIDForm& form = Open({kHarbour, DnidLine("A&B", 0, 301, 42, 7, 2, 3, 1)});
    form.show();
    // Processing events lets the layout set the sizes before they are measured.
    QApplication::processEvents();
    EXPECT_EQ((QStringList{form.LabelStatus(0)->text(), form.LabelStatus(1)->text()}),
              (QStringList{"Включено", "Отключено"}));
    QWidget* viewport = form.findChild<QScrollArea*>("DnidScroll")->viewport();
    for (const char* name : {"EnableLabel", "ProviderLabel", "StatusLabel", "LESLabel", "DNIDLabel", "MemberLabel",
                             "SubAdrLabel", "ChannelLabel", "RandomLabel", "LabelStatus(1)", "LabelRandom(1)"}) {
        SCOPED_TRACE(name);
        auto* label = form.findChild<QLabel*>(name);
        ASSERT_NE(label, nullptr);
        // Each label must be at least as wide as its text needs and lie within the scroll area's
        // viewport, so that no column is cut.
        EXPECT_GE(label->width(), label->sizeHint().width());
        // Inside what the scroll area shows.
        const QRect at(label->mapTo(viewport, QPoint(0, 0)), label->size());
        EXPECT_TRUE(viewport->rect().contains(at)) << at.right() << " > " << viewport->rect().right();
    }
}

}  // namespace
