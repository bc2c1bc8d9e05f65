/*
 * Tests the info-log view over a plain QTreeWidget, driving it the way the menu does and checking
 * the rows and header the widget ends up with. The fixture's Open sets up the columns, loads the
 * rows, then sets column 1's tag to "DESC" before clicking header 1. That sequence leaves the list
 * newest first with the tag cleared again. Rows added later go on top whatever the sort order, and
 * get the same red-and-bold rule as loaded rows. Nothing is drawn unless the view value the view
 * was given is 4.
 */
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "link/cInfoLog.h"
#include "foundation/Foundation.h"
#include "mainwindow/InfoLogView.h"
#include "support/TestPlatform.h"

using namespace tidepost;

namespace {

InfoLogEntry Entry(const QString& when, quint8 type, qint16 number, const QString& text) {
    InfoLogEntry e;
    e.oDate = QDateTime::fromString(when, "yyyy-MM-dd HH:mm:ss");
    e.InfoType = type;
    e.InfoNumber = number;
    e.InfoMessage = text;
    return e;
}

struct InfoLog : ::testing::Test {
    test::TestPlatform platform;
    Foundation f{platform.Os};
    QTreeWidget list;
    // The view reads this value when it acts, so a test may change it after construction;
    // NothingHappensInAnotherView sets it to 1 and gets no rows.
    long shownView = 4;  // the info-log view
    InfoLogView view{&list, f, shownView};
    // Opens the view as the menu does: columns, rows, then newest first.
    void Open(const QList<InfoLogEntry>& entries) {
        view.SetUpInfoLogGridColumns();
        view.LoadInfoLogGrid(entries);
        view.SetTag(1, "DESC");
        view.MessageGrid_HeaderClick(1);
    }
    QStringList Column(int col) const {
        QStringList texts;
        for (int i = 0; i < list.topLevelItemCount(); ++i) texts.append(list.topLevelItem(i)->text(col));
        return texts;
    }
    // A highlighted row has a bold first column and pure red text in the fourth column, so both
    // must hold.
    bool Red(int row) const {
        const QTreeWidgetItem* item = list.topLevelItem(row);
        return item->font(0).bold() && item->foreground(3).color() == QColor(255, 0, 0);
    }
};

TEST_F(InfoLog, AnEmptyLogShowsTheCaptionsOnly) {
    Open({});
    ASSERT_EQ(list.columnCount(), 4);
    EXPECT_EQ(list.headerItem()->text(0), "Date");
    EXPECT_EQ(list.headerItem()->text(3), "Text");
    // The captions come from the string table, in the current language.
    f.Strings.CurrentLanguageId = 1049;
    view.SetUpInfoLogGridColumns();
    EXPECT_EQ(list.headerItem()->text(0), f.Strings.GetString(323, 1049));
    EXPECT_EQ(list.headerItem()->text(3), f.Strings.GetString(326, 1049));
    EXPECT_NE(list.headerItem()->text(3), "Text");
    EXPECT_EQ(list.topLevelItemCount(), 0);
}

// The list is drawn in Arial 8 once shown, however it was set up before.
TEST_F(InfoLog, TheShownListHasItsFont) {
    Open({Entry("2024-01-02 03:04:05", 1, 7, "Seven")});
    EXPECT_EQ(list.font().family(), "Arial");
    EXPECT_EQ(list.font().pointSize(), 8);
}

TEST_F(InfoLog, HighlightRuleForLoadedAndAddedRows) {
    struct Case {
        const char* text;
        int number;
        bool highlighted;
    };
    // The text match ignores case but not spacing: "search&rescue" is red, "SEARCH & RESCUE" is
    // not. Numbers 21 and 553 are red whatever the text; 19 and 10000 are not.
    const Case cases[] = {{"MRCC SEARCH&RESCUE call", 5, true}, {"search&rescue", 5, true},
                          {"SEARCH & RESCUE", 5, false},       {"any", 21, true},
                          {"any", 553, true},                  {"any", 10000, false},
                          {"any", 19, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + std::to_string(c.number));
        EXPECT_EQ(InfoLogView::Highlighted(c.text, c.number), c.highlighted);
        Open({Entry("2026-12-10 10:00:00", 2, qint16(c.number), c.text)});
        EXPECT_EQ(Red(0), c.highlighted) << "loaded";
        // An added entry lands in row 0 under any order, so Red(0) checks the added row and not
        // the loaded one.
        view.AddMessageGridInfoEntry(QDateTime::currentDateTime(), 1, qint16(c.number), c.text);
        EXPECT_EQ(Red(0), c.highlighted) << "added";
    }
    for (int n : InfoLogView::HighlightedInfoNumbers) EXPECT_TRUE(InfoLogView::Highlighted("x", n)) << n;
}

TEST_F(InfoLog, OpensNewestFirstAndHeaderClicksTurnTheOrder) {
    Open({Entry("2026-12-10 09:00:00", 1, 9, "a"), Entry("2026-12-10 11:00:00", 2, 10, "b"),
          Entry("2026-12-10 10:00:00", 4, 100, "c"), Entry("2026-12-10 08:00:00", 7, 2, "d")});
    EXPECT_EQ(Column(0), (QStringList{"2026-12-10 11:00:00", "2026-12-10 10:00:00", "2026-12-10 09:00:00",
                                      "2026-12-10 08:00:00"}));
    // Type names follow the rows' date order. For example, the 11:00 row has type 2 and reads
    // "Error", and the 08:00 row has type 7 and reads "Unknown".
    EXPECT_EQ(Column(1), (QStringList{"Error", "Tidepost info", "Info", "Unknown"}));
    EXPECT_EQ(view.Tag(1), "");
    // Header clicks are one-based: clicking 3 sorts the fourth column and moves the sort icon to
    // that header.
    view.MessageGrid_HeaderClick(3);
    EXPECT_EQ(Column(2), (QStringList{"2", "9", "10", "100"})) << "numbers by value";
    EXPECT_FALSE(list.headerItem()->icon(2).isNull());
    EXPECT_TRUE(list.headerItem()->icon(0).isNull()) << "the other indicator goes";
    view.MessageGrid_HeaderClick(3);
    EXPECT_EQ(Column(2), (QStringList{"100", "10", "9", "2"}));
    view.MessageGrid_HeaderClick(1);
    EXPECT_EQ(Column(0).first(), "2026-12-10 08:00:00") << "the first click on Date sorts ascending";
    view.AddMessageGridInfoEntry(QDateTime::fromString("2026-12-10 12:00:00", "yyyy-MM-dd HH:mm:ss"), 4, 10000,
                                 "in\r\nharbour");
    EXPECT_EQ(Column(0).first(), "2026-12-10 12:00:00") << "a new entry goes on top of any order";
    EXPECT_EQ(Column(1).first(), "Tidepost Info");
    EXPECT_EQ(list.topLevelItemCount(), 5);
}

TEST_F(InfoLog, NothingHappensInAnotherView) {
    shownView = 1;
    view.SetUpInfoLogGridColumns();
    EXPECT_EQ(list.columnCount(), 1);
    view.AddMessageGridInfoEntry(QDateTime::currentDateTime(), 1, 5, "x");
    EXPECT_EQ(list.topLevelItemCount(), 0);
}

TEST_F(InfoLog, ALineOfOtherThanFourFieldsAddsNoRow) {
    Open({});
    // Fields are split on QChar(2), and a row is added only when the line has four fields and the
    // count passed is 4. Three fields with 4, or four fields with 3, both add nothing.
    view.MessageGrid_AddLine(1, QString("a") + QChar(2) + "1" + QChar(2) + "5", 4);
    view.MessageGrid_AddLine(1, QString("a") + QChar(2) + "1" + QChar(2) + "5" + QChar(2) + "t", 3);
    EXPECT_EQ(list.topLevelItemCount(), 0);
    view.MessageGrid_AddLine(1, QString("a") + QChar(2) + "1" + QChar(2) + "5" + QChar(2) + "t", 4);
    EXPECT_EQ(list.topLevelItemCount(), 1);
}

}  // namespace
