/*
 * Tests of the inbox, EGC and sent-items views, built on FolderViewsFixture. Each test writes
 * index lines and message files into the data folder and has the store read its folders again. It
 * then clicks a view's button, which fills that view's grid. Checks read rows back through
 * TextMatrix and Column, and look at the seam calls, message boxes, queued texts and the index
 * bytes on disk. SettleWrites is called first where the store writes on its writer. The fixtures
 * build on one another: InboxView makes the inbox folder, InboxDelete lays out five messages and
 * opens the inbox, and InboxOpen records what the viewer is asked to show.
 */
#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>
#include <utility>

#include "editor/FolderViewsFixture.h"
#include "messages/InboxIndexLine.h"
#include "support/QueuedTexts.h"
#include "support/SettleWrites.h"

using namespace tidepost;
using namespace tidepost::test;

namespace {

// One in.idx line as the message store writes it.
QByteArray InLine(const QString& file, const QString& priority = "0", const QString& read = "No",
                  const QString& when = "26-12-10 14:05", const QString& bits = "0") {
    // Colon-separated fields in the grid's column order after the file name: MSG plus the name's
    // first eight characters, LES, priority, bits, date, size, 4711, routing, read flag, file.
    // InLine("26121001.txt") gives "MSG26121001:112:0:0:26-12-10 14:05:
    // 512:4711:Direct:No:26121001.txt".
    return ("MSG" + file.left(8) + ":112:" + priority + ":" + bits + ":" + when + ": 512:4711:Direct:" + read + ":" +
            file)
        .toLatin1();
}

// Points f.gInboxDir at a fresh inbox folder under the data folder and has the store read it
// before any test runs.
struct InboxView : FolderViewsFixture {
    QString inboxDir;
    InboxView() {
        inboxDir = platform.DataFolder() + "/inbox";
        QDir().mkpath(inboxDir);
        f.gInboxDir = inboxDir;
        ReadStoreFolders();
    }
    // A file laid in the inbox as a former run left it: the inbox's owner reads the folder again,
    // as at the start.
    void WriteIn(const QString& name, const QByteArray& bytes) {
        // One file of a name in any letter case, as the folder would hold it.
        for (const QString& other : QDir(inboxDir).entryList(QDir::Files))
            if (other != name && other.compare(name, Qt::CaseInsensitive) == 0) QFile::remove(inboxDir + "/" + other);
        {
            // The file is closed at the end of its scope, so its bytes are on the disk before the
            // folders are read again. If it cannot be opened, the ASSERT returns from the helper.
            QFile file(inboxDir + "/" + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        ReadStoreFolders();
    }
    QByteArray ReadIn(const QString& name) const {
        QFile file(inboxDir + "/" + name);
        // "<missing>" makes a comparison with expected index bytes fail visibly, instead of
        // matching an empty file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
};

TEST_F(InboxView, EveryLineShowsWithItsLookAndTheNewestOnTop) {
    WriteIn("IN.IDX", InLine("26121001.txt", "0", "Yes", "26-12-10 01:00") + "\r\n" +      //
                          InLine("26121002.txt", "1", "No", "26-12-10 02:00") + "\r\n" +   //
                          "\r\n" +                                                         // empty line
                          InLine("26121003.txt", "2", "no", "26-12-10 03:00") + "\r\n" +   //
                          InLine("26121004.txt", "x", "NO", "26-12-10 04:00") + "\r\n" +   // bad code
                          InLine("26121005.txt", "3", "Yes", "26-12-10 05:00", "6") + "\r\n" +
                          InLine("26121006.txt", " 3", "Yes", "26-12-10 06:00", "7") + "\r\n" +
                          InLine("26121007.txt", "5", "Yes", "26-12-10 07:00", "9") + "\n");
    views.InboxButton_Click();

    // Eight rows are the heading and seven lines; the final line ends in a bare LF and is still
    // read.
    ASSERT_EQ(inbox->Rows(), 8) << "the empty line is skipped, the bad one and all after it shown";
    EXPECT_EQ(Column(*inbox, 0), (QStringList{"26121007.txt", "26121006.txt", "26121005.txt", "26121004.txt",
                                              "26121003.txt", "26121002.txt", "26121001.txt"}));
    QStringList top;
    for (int c = 0; c < 9; ++c) top.append(inbox->TextMatrix(7, c));
    EXPECT_EQ(top, (QStringList{"26121001.txt", "MSG26121001", "112", "Routine", "7 Bit IA5", "26-12-10 01:00", "512",
                                "4711", "Direct"}));
    // Reading the rows newest first shows the codes: priority 0 is Routine, 1 Safety, 2 Urgent, 3
    // Distress (" 3" too), and others Unknown. Bits 0 are 7 Bit IA5, 6 are 5 Bit TELEX, 7 are 8
    // Bit Data, and 9 are Unknown. Distress and Urgent rows get colour 255. A row is bold when its
    // read flag is No in any letter case.
    struct Look {
        int row;
        const char* priority;
        const char* bits;
        int colour;
        bool bold;
    };
    for (const Look& l : {Look{1, "Unknown", "Unknown", 0, false}, Look{2, "Distress", "8 Bit Data", 255, false},
                          Look{3, "Distress", "5 Bit TELEX", 255, false}, Look{4, "Unknown", "7 Bit IA5", 0, true},
                          Look{5, "Urgent", "7 Bit IA5", 255, true}, Look{6, "Safety", "7 Bit IA5", 0, true},
                          Look{7, "Routine", "7 Bit IA5", 0, false}}) {
        SCOPED_TRACE(l.row);
        EXPECT_EQ(inbox->TextMatrix(l.row, 3), l.priority);
        EXPECT_EQ(inbox->TextMatrix(l.row, 4), l.bits);
        EXPECT_EQ(inbox->RowForeColor(l.row), l.colour);
        EXPECT_EQ(inbox->RowBold(l.row), l.bold);
    }
    EXPECT_EQ(inbox->TextMatrix(0, 0), "Disk Filename");
    EXPECT_EQ(inbox->TextMatrix(0, 8), "Routing");
    EXPECT_EQ(inbox->Row(), 1);
    // Opening the inbox reports exactly these two seam calls, in this order.
    EXPECT_EQ(seamCalls, (QStringList{"MessageLogShown 1", "HotList 2003 0"}));
}

// In Russian every priority the inbox and EGC grids show comes from the string table, as the
// headings do, whether the rows are read at once, on a worker or arrive one by one; distress and
// urgent rows are still selected in red.
TEST_F(InboxView, InRussianThePrioritiesAreRussian) {
    f.Strings.SetMlLanguage(1049);
    const QStringList russian = {"Неизвестно", "Бедствие", "Срочный", "Безопасность", "Обычный"};
    WriteIn("IN.IDX", InLine("26121001.txt", "0", "Yes", "26-12-10 01:00") + "\r\n" +
                          InLine("26121002.txt", "1", "Yes", "26-12-10 02:00") + "\r\n" +
                          InLine("26121003.txt", "2", "Yes", "26-12-10 03:00") + "\r\n" +
                          InLine("26121004.txt", "3", "Yes", "26-12-10 04:00") + "\r\n" +
                          InLine("26121005.txt", "9", "Yes", "26-12-10 05:00") + "\r\n");
    WriteEgc("egc.idx", EgcLine("26121005.egc", "0") + "\r\n" + EgcLine("26121006.egc", "1") + "\r\n" +
                            EgcLine("26121007.egc", "2") + "\r\n" + EgcLine("26121008.egc", "3") + "\r\n" +
                            EgcLine("26121009.egc", "9") + "\r\n");
    for (const bool onWorker : {false, true}) {
        SCOPED_TRACE(onWorker ? "on a worker" : "at once");
        // With a limit of 0 the five lines load on a worker, and with 1000 they load at once, as
        // the trace names; the waits below let a worker finish.
        views.InboxBackgroundLoadLines = onWorker ? 0 : 1000;
        views.EgcBackgroundLoadLines = onWorker ? 0 : 1000;
        views.InboxButton_Click();
        ASSERT_TRUE(QTest::qWaitFor([this] { return views.InboxLoadsIdle(); }, 20000));
        EXPECT_EQ(inbox->TextMatrix(0, 3), "Приоритет");
        EXPECT_EQ(Column(*inbox, 3), russian) << "newest first";
        views.EGCButton_Click();
        ASSERT_TRUE(QTest::qWaitFor([this] { return views.EgcLoadsIdle(); }, 20000));
        EXPECT_EQ(egc->TextMatrix(0, 4), "Приоритет");
        QStringList egcPriorities;
        for (int row = 1; row < egc->Rows(); ++row) egcPriorities.append(egc->TextMatrix(row, 4));
        EXPECT_EQ(egcPriorities, (QStringList{"Неизвестно", "Бедствие", "Срочный", "Безопасность", "Обычный"}));
    }

    // Selected in red: the distress and urgent rows, by their Russian texts.
    for (const auto& [row, colour] : {std::pair{1, 0}, {2, 255}, {3, 255}, {4, 0}}) {
        inbox->SetRow(row);
        views.InBox_SetAllColumnsSelected();
        EXPECT_EQ(inbox->ForeColorSel(), colour) << row;
    }

    // An EGC stored while the view is shown.
    views.AddEgcRow(QString::fromLatin1(EgcLine("26121010.egc", "3")));
    EXPECT_EQ(egc->TextMatrix(1, 4), "Бедствие");
}

TEST_F(InboxView, MissingIndexIsCreatedEmpty) {
    views.InboxButton_Click();
    // The file is made in lower case, and the grid keeps only its heading row.
    EXPECT_TRUE(QFile::exists(inboxDir + "/in.idx")) << "named as the message store names it";
    EXPECT_EQ(inbox->Rows(), 1);
    EXPECT_TRUE(seamCalls.contains("MessageLogShown 1"));
}

TEST_F(InboxView, MissingFolderKeepsTheViewAndSaysSo) {
    f.gInboxDir = platform.DataFolder() + "/nowhere";
    views.InboxButton_Click();
    // The owner reads the folder on its writer: the failure is told, queued, once it is known.
    SettleWrites(f.Writes);
    EXPECT_FALSE(seamCalls.contains("HotList 2003 0")) << "nothing is counted";
    EXPECT_EQ(inbox->Rows(), 1);
    const QStringList texts = QueuedTexts();
    ASSERT_EQ(texts.size(), 1);
    // The queued text names the handler and error 76 and ends with the user's instructions. The
    // missing folder is not created.
    EXPECT_TRUE(texts[0].startsWith("(MainForm.InboxButton_Click) Error '76': ")) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].endsWith("Please set a valid Inbox path in Options->Configuration->Routing and make sure "
                                  "you have write access."));
    EXPECT_FALSE(QDir(f.gInboxDir).exists());
}

TEST_F(InboxView, SortByColumnAlternatesPerView) {
    WriteIn("in.idx", InLine("26121002.txt", "0", "No", "26-12-10 01:00") + "\r\n" +
                          InLine("26121001.txt", "0", "No", "26-12-10 02:00") + "\r\n" +
                          InLine("26121003.txt", "0", "No", "26-12-10 00:30") + "\r\n");
    views.InboxButton_Click();
    // Newest date first is the default: 26121001 (02:00), 26121002 (01:00), 26121003 (00:30).
    EXPECT_EQ(Column(*inbox, 0), (QStringList{"26121001.txt", "26121002.txt", "26121003.txt"})) << "by date";
    // Each click switches the inbox's sort order, first to 5, which keeps the date order, then to
    // 6, which reverses it.
    views.InSortColumn_Click();
    EXPECT_EQ(views.InboxSortOrder, 5);
    EXPECT_EQ(Column(*inbox, 0), (QStringList{"26121001.txt", "26121002.txt", "26121003.txt"}));
    views.InSortColumn_Click();
    EXPECT_EQ(views.InboxSortOrder, 6);
    EXPECT_EQ(Column(*inbox, 0), (QStringList{"26121003.txt", "26121002.txt", "26121001.txt"}));

    // The sent items keep their own order: still 0 after the inbox clicks, and 5 after their own
    // first click.
    EXPECT_EQ(views.SentItemsSortOrder, 0) << "each view keeps its own setting";
    views.SentItemsSortColumn_Click();
    EXPECT_EQ(views.SentItemsSortOrder, 5);

    // Opening the view again shows the default order whatever the last click left.
    views.InboxButton_Click();
    EXPECT_EQ(Column(*inbox, 0), (QStringList{"26121001.txt", "26121002.txt", "26121003.txt"}))
        << "opening again gives the default order";
}

TEST_F(InboxView, SortByColumnWithSeveralRowsSelectedMovesOnlyThose) {
    WriteIn("in.idx", InLine("26121004.txt", "0", "No", "26-12-10 04:00") + "\r\n" +
                          InLine("26121001.txt", "0", "No", "26-12-10 03:00") + "\r\n" +
                          InLine("26121003.txt", "0", "No", "26-12-10 02:00") + "\r\n" +
                          InLine("26121002.txt", "0", "No", "26-12-10 01:00") + "\r\n");
    views.InboxButton_Click();
    // Only rows from Row to RowSel are sorted. Rows 2 to 3 (26121001, 26121003) are already in
    // order, so the first click changes nothing. The second click covers all four rows and gives
    // the order checked.
    inbox->SetRow(2);
    inbox->SetRowSel(3);
    views.InSortColumn_Click();
    EXPECT_EQ(Column(*inbox, 0), (QStringList{"26121004.txt", "26121001.txt", "26121003.txt", "26121002.txt"}));
    inbox->SetRow(1);
    inbox->SetRowSel(4);
    views.InSortColumn_Click();
    EXPECT_EQ(Column(*inbox, 0), (QStringList{"26121004.txt", "26121003.txt", "26121002.txt", "26121001.txt"}));
}

TEST(InboxIndexLine, MarkedUnreadChangesOnlyTheReadField) {
    // Only the read field changes from Yes to No; the rest of the line stays byte for byte.
    EXPECT_EQ(InboxLineMarkedUnread(u"A:112:0:0:26-12-10 14:05: 512:4711:Direct:Yes:26121001.txt"),
              "A:112:0:0:26-12-10 14:05: 512:4711:Direct:No:26121001.txt");
    // A line with too few fields to hold a read flag gives nullopt.
    EXPECT_EQ(InboxLineMarkedUnread(u"A:112:0:0"), std::nullopt);
}

// Five messages with files, newest first in the grid: 26121005 on row 1 … 26121001 on row 5.
struct InboxDelete : InboxView {
    // The index bytes as SetUp wrote them: 26121001 to 26121005 at 01:00 to 05:00, so the grid
    // shows 26121005 on row 1.
    QByteArray index;
    void SetUp() override {
        for (int i = 1; i <= 5; ++i) {
            const QString name = QString("2612100%1.txt").arg(i);
            WriteIn(name, "text");
            index += InLine(name, "0", "Yes", QString("26-12-10 0%1:00").arg(i)) + "\r\n";
        }
        WriteIn("in.idx", index);
        views.InboxButton_Click();
        InboxView::SetUp();
    }
    // Rebuilds the index in the order it was written, leaving out the numbers given; the file must
    // match these bytes exactly.
    QByteArray IndexWithout(std::initializer_list<int> gone) const {
        QByteArray out;
        for (int i = 1; i <= 5; ++i)
            if (std::find(gone.begin(), gone.end(), i) == gone.end())
                out += InLine(QString("2612100%1.txt").arg(i), "0", "Yes", QString("26-12-10 0%1:00").arg(i)) + "\r\n";
        return out;
    }
    // Keeps what follows the last slash of each box text: "Delete <dir>/26121001.txt ?" gives
    // "26121001.txt ?".
    QStringList Asked() const {
        QStringList names;
        for (const MessageBoxRequest& b : platform.Boxes.Shown) names.append(b.text.section('/', -1));
        return names;
    }
};

// The answers are queued before the delete. Whichever way the selection runs, the highest row is
// asked first. So rows 4 to 2 ask about 26121002, and Yes to all then takes 26121003 and 26121004
// unasked. No to all at the third question keeps 26121003 and everything above it.
TEST_F(InboxDelete, AnswersDecideWhatGoes) {
    struct Case {
        const char* name;
        QList<MsgAnswer> answers;
        int rowFrom, rowTo;
        QStringList asked;
        QStringList left;
        std::initializer_list<int> gone;
    };
    const Case cases[] = {
        {"yes each, top down", {MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes}, 1, 5,
         {"26121001.txt ?", "26121002.txt ?", "26121003.txt ?", "26121004.txt ?", "26121005.txt ?"}, {}, {1, 2, 3, 4, 5}},
        {"yes to all, bottom up", {MsgAnswer::YesToAll}, 4, 2, {"26121002.txt ?"}, {"26121005.txt", "26121001.txt"},
         {2, 3, 4}},
        {"no to all at the third", {MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::NoToAll}, 1, 5,
         {"26121001.txt ?", "26121002.txt ?", "26121003.txt ?"},
         {"26121005.txt", "26121004.txt", "26121003.txt"}, {1, 2}},
        {"closed without an answer", {MsgAnswer::Cancel}, 1, 5, {"26121001.txt ?"},
         {"26121005.txt", "26121004.txt", "26121003.txt", "26121002.txt", "26121001.txt"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform.Boxes.Shown.clear();
        // The index and files are laid out again for each case, because earlier cases deleted some
        // of them.
        WriteIn("in.idx", index);
        for (int i = 1; i <= 5; ++i) WriteIn(QString("2612100%1.txt").arg(i), "text");
        views.InboxButton_Click();
        for (MsgAnswer a : c.answers) platform.Boxes.Answer(a);
        inbox->SetRow(c.rowFrom);
        inbox->SetRowSel(c.rowTo);
        views.InboxDeleteMessage_Click();
        EXPECT_EQ(Asked(), c.asked);
        // The rows go at once; the index and files are checked again after the writes have
        // settled.
        EXPECT_EQ(Column(*inbox, 0), c.left);
        SettleWrites(f.Writes);
        EXPECT_EQ(Column(*inbox, 0), c.left);
        EXPECT_EQ(ReadIn("in.idx"), IndexWithout(c.gone)) << "the other lines stay byte for byte";
        for (int i : c.gone) EXPECT_FALSE(QFile::exists(inboxDir + QString("/2612100%1.txt").arg(i)));
    }
    // The first box offers these three captions and names the file by its full inbox path.
    EXPECT_EQ(platform.Boxes.Shown.value(0).buttonCaptions, (QStringList{"Yes", "Yes to all", "No to all"}));
    EXPECT_TRUE(platform.Boxes.Shown.value(0).text.startsWith("Delete " + inboxDir + "/"));
}

TEST_F(InboxDelete, AFileRemovedByHandStillLosesItsLineAndRow) {
    // The file is gone before the delete. The line and row are removed anyway and no error is
    // queued; the selection stays on row 3, now 26121002.
    QFile::remove(inboxDir + "/26121003.txt");
    inbox->SetRow(3);
    platform.Boxes.Answer(MsgAnswer::Yes);
    views.InboxDeleteMessage_Click();
    EXPECT_EQ(Column(*inbox, 0), (QStringList{"26121005.txt", "26121004.txt", "26121002.txt", "26121001.txt"}));
    SettleWrites(f.Writes);
    EXPECT_EQ(ReadIn("in.idx"), IndexWithout({3}));
    EXPECT_EQ(inbox->Row(), 3) << "the row that took its place";
    EXPECT_TRUE(QueuedTexts().isEmpty());
}

TEST_F(InboxDelete, MarkUnreadMarksTheChosenFilesAfterAReSort) {
    // After the click the order is oldest first, so rows 2 and 3 are 26121002 and 26121003, not
    // the rows they were before the sort.
    views.InSortColumn_Click();  // oldest first: 26121001 on row 1
    inbox->SetRow(2);
    inbox->SetRowSel(3);  // 26121002 and 26121003
    views.InboxMarkUnread_Click();
    SettleWrites(f.Writes);
    QByteArray expected;
    for (int i = 1; i <= 5; ++i)
        expected += InLine(QString("2612100%1.txt").arg(i), "0", i == 2 || i == 3 ? "No" : "Yes",
                           QString("26-12-10 0%1:00").arg(i)) +
                    "\r\n";
    EXPECT_EQ(ReadIn("in.idx"), expected);
    // The index is rewritten with only those two read flags changed, and no in.bak is left behind.
    EXPECT_FALSE(QFile::exists(inboxDir + "/in.bak"));
    EXPECT_EQ(Column(*inbox, 0).first(), "26121001.txt") << "the rows keep the order shown";
    EXPECT_TRUE(inbox->RowBold(inbox->FindRow(0, "26121002.txt")));
    EXPECT_TRUE(inbox->RowBold(inbox->FindRow(0, "26121003.txt")));
    EXPECT_FALSE(inbox->RowBold(inbox->FindRow(0, "26121004.txt")));
}

TEST_F(InboxDelete, MarkUnreadOfAMissingFileOnlyTurnsTheRowBold) {
    // With 26121005's file gone and the folder read again, marking its row unread only makes the
    // row bold; the index stays unchanged and no error is queued.
    QFile::remove(inboxDir + "/26121005.txt");
    ReadStoreFolders();
    inbox->SetRow(1);
    views.InboxMarkUnread_Click();
    EXPECT_TRUE(inbox->RowBold(1));
    EXPECT_EQ(ReadIn("in.idx"), index);
    EXPECT_TRUE(QueuedTexts().isEmpty());
}

// The viewer as a seam: what it was asked to show, and whether it could.
struct InboxOpen : InboxDelete {
    // One record per LoadTextBy call: the file shown, whether a next and a previous message exist,
    // and the viewer type.
    struct Shown {
        QString file;
        bool next, previous;
        int type;
    };
    QList<Shown> shown;
    void SetUp() override {
        InboxDelete::SetUp();
        // Returns true when the file is not in the folder. The tests below show that true means
        // the view takes the showing as failed.
        host.LoadTextBy = [this](const QString& folder, const QString& file, bool next, bool previous, int type) {
            shown.append({file, next, previous, type});
            return !QFile::exists(folder + "/" + file);
        };
    }
};

TEST_F(InboxOpen, FlagsFollowTheRowAndAFailedStepIsUndone) {
    struct Case {
        const char* name;
        int row;
        std::function<void()> act;
        QString file;
        bool next, previous;
        int rowAfter;
    };
    // With 26121003 missing, a step onto row 3 fails and the selection goes back to where it
    // started.
    QFile::remove(inboxDir + "/26121003.txt");
    // Next moves up toward newer rows and previous moves down. The top row has no next and the
    // bottom row has no previous; both flags are set for a row in between. The inbox shows type 1.
    const Case cases[] = {
        {"open the top row", 1, [this] { views.OpenSelectedInboxMessage(); }, "26121005.txt", false, true, 1},
        {"open the bottom row", 5, [this] { views.OpenSelectedInboxMessage(); }, "26121001.txt", true, false, 5},
        {"next from the second", 2, [this] { views.GetNextInboxMessage(); }, "26121005.txt", false, true, 1},
        {"previous from the fourth", 4, [this] { views.GetPrevInboxMessage(); }, "26121001.txt", true, false, 5},
        {"next onto a missing file", 4, [this] { views.GetNextInboxMessage(); }, "26121003.txt", true, true, 4},
        {"previous onto a missing file", 2, [this] { views.GetPrevInboxMessage(); }, "26121003.txt", true, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shown.clear();
        inbox->SetRow(c.row);
        c.act();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].file, c.file);
        EXPECT_EQ(shown[0].next, c.next);
        EXPECT_EQ(shown[0].previous, c.previous);
        EXPECT_EQ(shown[0].type, 1);
        EXPECT_EQ(inbox->Row(), c.rowAfter);
    }
}

TEST_F(InboxOpen, AnUnreadRowTurnsNormalOnceShownOnly) {
    WriteIn("in.idx", InLine("26121001.txt", "0", "No") + "\r\n" + InLine("26121009.txt", "0", "No", "26-12-11 00:00") +
                          "\r\n");
    views.InboxButton_Click();
    // Row 1 is 26121009, whose file does not exist, so opening it fails and the row stays bold.
    // 26121001 has a file, so row 2 turns normal.
    EXPECT_TRUE(views.OpenSelectedInboxMessage()) << "26121009.txt has no file";
    EXPECT_TRUE(inbox->RowBold(1));
    inbox->SetRow(2);
    EXPECT_FALSE(views.OpenSelectedInboxMessage());
    EXPECT_FALSE(inbox->RowBold(2));
}

TEST_F(InboxOpen, AnEmptyGridOpensNothing) {
    // An empty index leaves only the heading row, so nothing is opened and next shows nothing.
    WriteIn("in.idx", "");
    views.InboxButton_Click();
    EXPECT_FALSE(views.OpenSelectedInboxMessage());
    views.GetNextInboxMessage();
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(InboxOpen, TheEgcGridOpensItsOwnFolderAsTypeThree) {
    WriteEgc("26121001.egc", "text");
    WriteEgc("egc.idx", EgcLine("26121001.egc") + "\r\n");
    views.EGCButton_Click();
    // The EGC view shows its file as type 3, and its row turns normal once shown.
    EXPECT_FALSE(views.OpenSelectedEgc());
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].type, 3);
    EXPECT_FALSE(egc->RowBold(1));
}

using SentItemsView = FolderViewsFixture;

TEST_F(SentItemsView, OpensWithHeadersAndDeletesTheChosenSubmission) {
    for (const char* name : {"26121001.out", "26121002.out"}) Write(name, "text");
    const QByteArray first = SubmissionLine("26121001.out", "112", "1", "Delivered");
    Write("OUT.IDX", Lines({first, SubmissionLine("26121002.out", "112", "2", "Delivered")}));
    views.OutboxButton_Click();
    ASSERT_EQ(sent->Rows(), 3);
    EXPECT_EQ(sent->TextMatrix(0, 0), "Filename");
    EXPECT_EQ(sent->TextMatrix(0, 9), "Status");
    EXPECT_EQ(sent->Row(), 1);
    // Opening the sent items reports log 2 and hot-list 2004, where the inbox reported 1 and 2003.
    EXPECT_TRUE(seamCalls.contains("MessageLogShown 2"));
    EXPECT_TRUE(seamCalls.contains("HotList 2004 0"));

    sent->SetRow(sent->FindRow(0, "26121002.out"));
    platform.Boxes.Answer(MsgAnswer::Yes);
    views.SentItemsDeleteMessage_Click();
    ASSERT_EQ(platform.Boxes.Shown.size(), 1);
    // The box text joins f.gOutboxDir straight onto the file name, with no separator added here.
    EXPECT_EQ(platform.Boxes.Shown[0].text, "Delete " + f.gOutboxDir + "26121002.out ?");
    EXPECT_EQ(Column(*sent, 0), QStringList{"26121001.out"});
    // After the delete, OUT.IDX holds only the first line and the deleted message's file is gone.
    EXPECT_EQ(Read("OUT.IDX"), Lines({first}));
    EXPECT_FALSE(QFile::exists(f.gOutboxDir + "26121002.out"));
}

}  // namespace
