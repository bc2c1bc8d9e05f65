/*
 * Tests of the EGC reply parsers and of the download steps that a listing or log reply sets off.
 * Replies are built by EgcFixture's Listing and Log helpers. They are either fed straight to the
 * gEGC decoders or run through Dispatch, the full reply dispatch. The tests then check the parsed
 * entries, the command queue, the error log and the ini marks. A download runs in order: a listing
 * queues "st -e", and the log reply then queues the "ty EGC.nnn" fetches. TakeQueued removes a
 * queued line to count it as sent before the next reply is dispatched.
 */
#include <QFile>
#include <gtest/gtest.h>
#include <functional>

#include "egc/EgcReplyParsers.h"
#include "egc/EgcFixture.h"
#include "foundation/IniFile.h"

using namespace tidepost;
using namespace tidepost::test;

namespace {

using EgcListing = EgcFixture;

// Keeps the entries' order, so one QStringList comparison checks both which names were parsed and
// how they were sorted.
QStringList Names(const QList<EgcFileEntry>& list) {
    QStringList names;
    for (const EgcFileEntry& e : list) names.append(e.Name);
    return names;
}

// While the start still looks through the store folders a listing starts no download: an EGC
// stored meanwhile could be taken for one a crash left unindexed. The next poll's listing does.
TEST_F(EgcListing, NoDownloadStartsBeforeTheStartHasLookedThroughTheStoreFolders) {
    // finishStores is cleared so that Dispatch does not settle the pending writes, which keeps the
    // look through the store folders unfinished while the first listing is handled.
    m.StoreFoldersCheck.Start(f);
    finishStores = false;
    Dispatch(Listing({EgcSpec{}}));
    EXPECT_TRUE(Queued().isEmpty());
    EXPECT_TRUE(DownloadEnded());

    // Settling the writes here lets the look finish; the same listing then starts a download,
    // whose first step is the log query.
    SettleWrites(f.Writes);
    Dispatch(Listing({EgcSpec{}}));
    EXPECT_EQ(Queued(), QStringList{"st -e"});
    EXPECT_FALSE(DownloadEnded());
}

TEST_F(EgcListing, BothLayoutsGiveTheSameEntries) {
    // The dates straddle the two-digit year pivot: 69-12-31 becomes 2069 and 70-01-01 becomes
    // 1970, so date order (006, 007, 005) differs from number order. The size 77000 does not fit
    // in 16 bits.
    const QList<EgcSpec> egcs{{7, 101, 31, 0, 0, "06-12-31", "14:05", 512},
                              {5, 101, 31, 0, 0, "69-12-31", "09:00", 77000},
                              {6, 101, 31, 0, 0, "70-01-01", "23:59", 1}};
    for (int layout : {1, 2}) {
        SCOPED_TRACE(layout);
        // One decoder reads both layouts. Layout 1 ends with a "bytes free" line; layout 2 pads
        // the name to 36 columns and runs the size straight on from the time.
        e.gEGC.DecodeEGCFileList(Listing(egcs, layout));
        const QList<EgcFileEntry> list = e.gEGC.GetEgcFileList();
        ASSERT_EQ(list.size(), 3);
        // The counters answer as strings, "3" and "True", not as numbers.
        EXPECT_EQ(e.gEGC.CountFiles(), "3");
        EXPECT_EQ(e.gEGC.IsFileListLoaded(), "True");
        // The pivot: 69 is 2069, 70 is 1970; sorted by date.
        EXPECT_EQ(Names(list), (QStringList{"EGC.006", "EGC.007", "EGC.005"}));
        EXPECT_EQ(list[0].Date, "1970-01-01");
        EXPECT_EQ(list[2].Date, "2069-12-31");
        EXPECT_EQ(list[1].Time, "14:05");
        EXPECT_EQ(list[1].Number, 7);
        EXPECT_EQ(list[1].Size, 512);
        EXPECT_EQ(list[2].Size, 77000) << "sizes beyond 16 bits";
    }
}

// The two EGC.008 lines share name and stamp, and the test expects them in reply order (sizes 20
// then 30). EGC.001 at 09:59 comes first; the 10:00 ones follow by number, 8, 8, 9.
TEST_F(EgcListing, SameStampSortsByNumberAndKeepsOrderOtherwise) {
    // Two listed with the same name and stamp keep the reply's order (told apart by size).
    const QList<EgcSpec> egcs{{9, 101, 31, 0, 0, "06-12-31", "10:00", 10},
                              {8, 101, 31, 0, 0, "06-12-31", "10:00", 20},
                              {8, 101, 31, 0, 0, "06-12-31", "10:00", 30},
                              {1, 101, 31, 0, 0, "06-12-31", "09:59", 40}};
    e.gEGC.DecodeEGCFileList(Listing(egcs));
    const QList<EgcFileEntry> list = e.gEGC.GetEgcFileList();
    ASSERT_EQ(list.size(), 4);
    EXPECT_EQ(Names(list), (QStringList{"EGC.001", "EGC.008", "EGC.008", "EGC.009"}));
    EXPECT_EQ(list[1].Size, 20);
    EXPECT_EQ(list[2].Size, 30);
}

// The reply mixes one layout-1 line with one layout-2 line. The "bytes free" line selects layout
// 1, so the layout-2 line yields no entry. The layout-1 line has an empty extension, giving the
// bare stem "EGC" and number 0.
TEST_F(EgcListing, BytesFreeChoosesTheColonLayoutAndEmptyExtensionKeepsTheStem) {
    const QString reply = "ls EGC.*\r\nEGC     .           12  06-12-31  14:05\r\n"
                          "EGC.001                             06-12-31  14:05512 bytes\r\n"
                          "   100 bytes free\r\n" + prompt;
    e.gEGC.DecodeEGCFileList(reply);
    const QList<EgcFileEntry> list = e.gEGC.GetEgcFileList();
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].Name, "EGC");
    EXPECT_EQ(list[0].Number, 0);
}

TEST_F(EgcListing, ALineWithABadSizeOrDateIsSkippedAndLogged) {
    // first builds a layout-1 line and second a layout-2 line. Each run has one good line, one
    // with the size "5x2" and one with month 13.
    const auto first = [](const QString& number, const QString& size, const QString& date) {
        return QString("EGC").leftJustified(8) + "." + number + QString(5, ' ') + size.rightJustified(5) + "  " + date +
               "  14:05\r\n";
    };
    const auto second = [](const QString& number, const QString& size, const QString& date) {
        return ("EGC." + number).leftJustified(36) + date + "  14:05" + size + " bytes\r\n";
    };
    // Unary + turns the captureless lambdas into function pointers, so both share one type in the
    // initializer list and line == +first can pick the layout's trailer.
    for (auto line : {+first, +second}) {
        const QString reply = "ls EGC.*\r\n" + line("007", "512", "06-12-31") + line("008", "5x2", "06-12-31") +
                              line("009", "512", "06-13-31") +
                              (line == +first ? QString("   100 bytes free\r\n") : QString()) + prompt;
        e.gEGC.DecodeEGCFileList(reply);
        EXPECT_EQ(Names(e.gEGC.GetEgcFileList()), QStringList{"EGC.007"});
    }
    // Two bad lines per layout times two layouts gives 4, because the error log is kept across
    // both runs.
    EXPECT_EQ(ErrorLogText().count("Type mismatch in the EGC listing line"), 4);
}

TEST_F(EgcListing, EmptyListingEmptiesTheMarkAndEndsTheDownload) {
    SetIniValue(f, "[LastEgcNumber]", "005", false);
    SetIniValue(f, "[LastEgcDate]", "2006-12-31 10:00", false);
    // After the empty listing both marks are blanked, nothing is queued and the download counts as
    // ended, yet the file list holds one empty record.
    Dispatch(Listing({}));
    EXPECT_EQ(GetIniValue(f, "[LastEgcNumber]"), "");
    EXPECT_EQ(GetIniValue(f, "[LastEgcDate]"), "");
    EXPECT_TRUE(DownloadEnded());
    EXPECT_TRUE(Queued().isEmpty());
    EXPECT_EQ(e.gEGC.GetEgcFileList().size(), 1) << "one empty record";
}

// The unit numbers afresh once its EGCs are all deleted, so the high-water mark of the last EGC
// stored says nothing of the next listing: whatever it holds, every listed EGC is looked at.
TEST_F(EgcListing, EveryListedEgcIsLookedAtWhateverTheMark) {
    // The cases cover: a mark equal to a listed number, a mark with an unreadable date, an empty
    // number, an empty date, and a mark equal to the newest listed EGC.
    struct Case {
        const char* number;
        const char* date;
    };
    const QList<EgcSpec> listed{{5, 101, 31, 0, 0, "06-12-31", "10:00"},
                                {6, 101, 31, 0, 0, "06-12-31", "10:00"},
                                {9, 101, 31, 0, 0, "06-12-31", "09:59"},
                                {1, 101, 31, 0, 0, "07-01-01", "00:00"}};
    const Case cases[] = {
        {"005", "2006-12-31 10:00"}, {"006", "2006-12-31 10:00"}, {"005", "Unknown Unknown"},
        {"", "2006-12-31 10:00"},    {"001", ""},                 {"001", "2007-01-01 00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.number) + " " + c.date);
        SetIniValue(f, "[LastEgcNumber]", c.number, false);
        SetIniValue(f, "[LastEgcDate]", c.date, false);
        // In every case all four come back in date order: 009 at 09:59, then 005 and 006 at 10:00
        // by number, then 001 on 2007-01-01.
        EXPECT_TRUE(e.gEGC.DecodeEGCs(Listing(listed)));
        EXPECT_EQ(Names(e.gEGC.GetEgcFileList()), (QStringList{"EGC.009", "EGC.005", "EGC.006", "EGC.001"}));
        EXPECT_EQ(e.gEGC.CountFiles(), "4");
    }
}

TEST_F(EgcListing, AnEgcWhoseFetchOrDeleteWaitsIsNotNewAgain) {
    // A fetch waiting for 005 and a delete waiting for 006 leave only 007 as new in the listing.
    QueueCommand(link, "ty EGC.005 -b -k", true, false);
    QueueCommand(link, "delete EGC.006", true, false);
    EXPECT_TRUE(e.gEGC.DecodeEGCs(Listing({{5}, {6}, {7}})));
    EXPECT_EQ(Names(e.gEGC.GetEgcFileList()), QStringList{"EGC.007"});
}

TEST_F(EgcListing, LogRecords) {
    // The header line and the blank line after it are not records either. The second line shows
    // that padding spaces are trimmed and that a reference above 16 bits is kept.
    const QStringList lines = {
        "101 31 3 0 06-12-31 14:05 512 1234 0 0 +M EGC.007",
        "  101   31 3 0 06-12-31 14:05 512 99999 0 0 +M EGC.008  ",
        "101 31 3 06-12-31 14:05 512 1234 0 0 +M EGC.009",      // 11 columns: no record
        "101 31 3 0 0 06-12-31 14:05 512 1234 0 0 +M EGC.010",  // 13 columns: no record
        "101 31 3 0 06-12-31 14:05 512 1234 0 0 +M egc.011",    // lower case: no record
    };
    QString reply = "st -e\r\nLES Svc P L Date Time Size Ref A B Routing File\r\n\r\n";
    for (const QString& line : lines) reply += line + "\r\n";
    // The two-digit year 06 is read as 2006, as in the listing.
    e.gEGC.DecodeEgcLog(reply + prompt);
    const QList<EgcLogEntry> log = e.gEGC.GetEgcLogList();
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(e.gEGC.CountLog(), "2");
    EXPECT_EQ(e.gEGC.IsLogLoaded(), "True");
    const EgcLogEntry& r = log[0];
    EXPECT_EQ(r.Les, 101);
    EXPECT_EQ(r.Service, 31);
    EXPECT_EQ(r.Priority, 3);
    EXPECT_EQ(r.Language, 0);
    EXPECT_EQ(r.Date, "2006-12-31");
    EXPECT_EQ(r.Time, "14:05");
    EXPECT_EQ(r.Length, 512);
    EXPECT_EQ(r.Routing, "+M");
    EXPECT_EQ(r.FileName, "EGC.007");
    EXPECT_EQ(log[1].RefNo, 99999) << "reference numbers beyond 16 bits";
    EXPECT_FALSE(ErrorLogText().contains("Type mismatch")) << "lines that are no record are skipped silently";
}

// A column that does not fit its field is unknown; every other column of the line stands, above
// all the priority, which decides the alarm.
TEST_F(EgcListing, EachLogColumnIsReadOnItsOwn) {
    // Every case starts from whole; each case's lambda sets to -1 or "Unknown" only the columns
    // its line spoils, and every other field must still match.
    const EgcLogEntry whole{101, 31, 3, 0, "2006-12-31", "14:05", 512, 1234, 0, 0, "+M", "EGC.007"};
    struct Case {
        const char* line;
        std::function<void(EgcLogEntry&)> unknown;
        const char* logged;
    };
    // The spoiled columns are: a reference of 11 digits, a length above 32 bits, a letter in the
    // LES, a service of 40000, a letter for the priority, a fraction and letters or large values
    // in columns 9 and 10, a time without a colon, a date with colons, a time with seconds, and a
    // routing with a colon. Any fault in the date or the time makes both unknown.
    const Case cases[] = {
        {"101 31 3 0 06-12-31 14:05 512 99999999999 0 0 +M EGC.007", [](EgcLogEntry& e) { e.RefNo = -1; },
         "(reference)"},
        {"101 31 3 0 06-12-31 14:05 5000000000 1234 0 0 +M EGC.007", [](EgcLogEntry& e) { e.Length = -1; },
         "(length)"},
        {"101x 31 3 0 06-12-31 14:05 512 1234 0 0 +M EGC.007", [](EgcLogEntry& e) { e.Les = -1; }, "(LES)"},
        {"101 40000 3 0 06-12-31 14:05 512 1234 0 0 +M EGC.007", [](EgcLogEntry& e) { e.Service = -1; },
         "(service)"},
        {"101 31 x 0 06-12-31 14:05 512 1234 0 0 +M EGC.007", [](EgcLogEntry& e) { e.Priority = -1; },
         "(priority)"},
        {"101 31 3 0.5 06-12-31 14:05 512 1234 x 99999 +M EGC.007",
         [](EgcLogEntry& e) { e.Language = e.Column9 = e.Column10 = -1; }, "(language, column 9, column 10)"},
        {"101 31 3 0 06-12-31 1405 512 1234 0 0 +M EGC.007", [](EgcLogEntry& e) { e.Date = e.Time = "Unknown"; },
         "(date and time)"},
        {"101 31 3 0 06:12:31 14:05 512 1234 0 0 +M EGC.007", [](EgcLogEntry& e) { e.Date = e.Time = "Unknown"; },
         "(date and time)"},
        {"101 31 3 0 06-12-31 14:05:00 512 1234 0 0 +M EGC.007",
         [](EgcLogEntry& e) { e.Date = e.Time = "Unknown"; }, "(date and time)"},
        {"101 31 3 0 06-12-31 14:05 512 1234 0 0 +M:x EGC.007", [](EgcLogEntry& e) { e.Routing = "Unknown"; },
         "(routing)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The error log is removed before each case, so the count of its single mismatch line
        // starts from zero.
        QFile::remove(platform.DataFolder() + "/ErrorLog.txt");
        e.gEGC.DecodeEgcLog("st -e\r\n" + QString(c.line) + "\r\n" + prompt);
        const QList<EgcLogEntry> log = e.gEGC.GetEgcLogList();
        ASSERT_EQ(log.size(), 1);
        EgcLogEntry expected = whole;
        c.unknown(expected);
        const EgcLogEntry& r = log[0];
        EXPECT_EQ(r.Les, expected.Les);
        EXPECT_EQ(r.Service, expected.Service);
        EXPECT_EQ(r.Priority, expected.Priority);
        EXPECT_EQ(r.Language, expected.Language);
        EXPECT_EQ(r.Date, expected.Date);
        EXPECT_EQ(r.Time, expected.Time);
        EXPECT_EQ(r.Length, expected.Length);
        EXPECT_EQ(r.RefNo, expected.RefNo);
        EXPECT_EQ(r.Column9, expected.Column9);
        EXPECT_EQ(r.Column10, expected.Column10);
        EXPECT_EQ(r.Routing, expected.Routing);
        EXPECT_EQ(r.FileName, "EGC.007");
        const QString logText = ErrorLogText();
        // Each spoiled line gives exactly one entry, which names all its bad columns together,
        // such as "(language, column 9, column 10)".
        EXPECT_EQ(logText.count("(cEGC.DecodeEgcLog) Error '13': Type mismatch in the EGC log line"), 1);
        EXPECT_TRUE(logText.contains(QString(c.logged) + "; the EGC is still fetched, with those columns unknown."))
            << logText.toStdString();
    }
}

TEST_F(EgcListing, LogWithoutEchoIsEmptyAndTheEchoMayBeInAnyCase) {
    // Without the "st -e" echo nothing is loaded; an upper-case echo is accepted.
    e.gEGC.DecodeEgcLog("101 31 3 0 06-12-31 14:05 512 1234 0 0 +M EGC.007\r\n" + prompt);
    EXPECT_EQ(e.gEGC.IsLogLoaded(), "False");
    e.gEGC.DecodeEgcLog("ST -E\r\n101 31 3 0 2006-12-31 14:05 512 1234 0 0 +M EGC.007\r\n" + prompt);
    ASSERT_EQ(e.gEGC.CountLog(), "1");
    EXPECT_EQ(e.gEGC.GetEgcLogList()[0].Date, "2006-12-31") << "a four-digit year stays";
}

TEST_F(EgcListing, MarksDecideTheFetch) {
    struct Case {
        const char* routing;
        bool fetched;
    };
    // The routings carrying an M in either case are fetched; "Pr" and "-" are not, and each of
    // those logs one "not saved" line.
    const Case cases[] = {{"+M", true}, {"Pr+M", true}, {"Mem", true}, {"mem", true}, {"Pr", false}, {"-", false}};
    // A new number for each case keeps the per-name error-log counts apart, since the log is not
    // cleared between cases.
    int number = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.routing);
        link.Dialogue.CommandQueue.clear();
        // With ProcessingEgcs still set, the next listing would be ignored, as
        // WhileADownloadRunsAListingIsIgnored shows.
        f.gSession.SetProcessingEgcs(false);
        EgcSpec s;
        s.Number = number++;
        s.Routing = c.routing;
        ListAndLog({s});
        EXPECT_EQ(Queued().contains("ty " + s.Name() + " -b -k"), c.fetched);
        EXPECT_EQ(DownloadEnded(), !c.fetched);
        EXPECT_EQ(ErrorLogText().count(s.Name() + " not saved: EGC not marked for saving"), c.fetched ? 0 : 1);
    }
}

TEST_F(EgcListing, NameNotAtALineEndOrTooEarlyIsFetchedAnyway) {
    // Found at position 8: too early to look at marks. The line is no record, so the log is read
    // once more first.
    Dispatch(Listing({{7}}));
    // The log query is taken as sent before its reply, so only what the reply queues remains.
    TakeQueued("st -e");
    Dispatch("st -e\r\nEGC.007\r\n" + prompt);
    EXPECT_EQ(Queued(), QStringList{"st -e"});
    TakeQueued("st -e");
    Dispatch("st -e\r\nEGC.007\r\n" + prompt);
    EXPECT_EQ(Queued(), QStringList{"ty EGC.007 -b -k"});
    link.Dialogue.CommandQueue.clear();
    // Not in the log at all.
    f.gSession.SetProcessingEgcs(false);
    // The same runs with a log that has no record at all: the log is read once more, then the EGC
    // is fetched.
    Dispatch(Listing({{8}}));
    TakeQueued("st -e");
    Dispatch(Log({}));
    TakeQueued("st -e");
    Dispatch(Log({}));
    EXPECT_EQ(Queued(), QStringList{"ty EGC.008 -b -k"});
}

// A new EGC without a record in the log would be stored without its priority, and a distress EGC
// would never sound. The log is read once more before anything of the download is fetched.
TEST_F(EgcListing, AnEgcWithoutALogRecordWaitsForOneFreshLog) {
    // eight has priority 3 and is left out of the first log; nine is routed "Pr", so it is not
    // marked for saving.
    EgcSpec seven, eight, nine;
    eight.Number = 8;
    eight.Priority = 3;
    nine.Number = 9;
    nine.Routing = "Pr";
    Dispatch(Listing({seven, eight, nine}));
    TakeQueued("st -e");
    // An unrelated "st -l" is queued first; the expected queue shows that the fresh "st -e" goes
    // in ahead of it.
    QueueCommand(link, "st -l", false, false);
    Dispatch(Log({seven, nine}));
    EXPECT_EQ(Queued(), (QStringList{"st -e", "st -l"})) << "the log first, and no fetch yet";
    EXPECT_FALSE(DownloadEnded());
    EXPECT_FALSE(ErrorLogText().contains("EGC.009 not saved")) << "said once, when the fetches are decided";

    // The transceiver has written the line by now.
    TakeQueued("st -e");
    Dispatch(Log({seven, eight, nine}));
    // The fetches queue after "st -l", and EGC.009 is left out.
    EXPECT_EQ(Queued(), (QStringList{"st -l", "ty EGC.007 -b -k", "ty EGC.008 -b -k"})) << "in listing order";
    EXPECT_EQ(ErrorLogText().count("EGC.009 not saved: EGC not marked for saving"), 1);
    EXPECT_FALSE(ErrorLogText().contains("no line in the EGC log"));

    // Once per download: still without a record after the fresh log, it is fetched all the same.
    link.Dialogue.CommandQueue.clear();
    f.gSession.SetProcessingEgcs(false);
    // EGC.010 is missing from both logs, so it is fetched anyway, with one error-log line saying
    // so.
    EgcSpec ten;
    ten.Number = 10;
    Dispatch(Listing({ten}));
    TakeQueued("st -e");
    Dispatch(Log({}));
    EXPECT_EQ(Queued(), QStringList{"st -e"});
    TakeQueued("st -e");
    Dispatch(Log({}));
    EXPECT_EQ(Queued(), QStringList{"ty EGC.010 -b -k"});
    EXPECT_TRUE(ErrorLogText().contains("(cEGC.HandleEGCLog) EGC.010 has no line in the EGC log, also after reading "
                                        "the log again; it is fetched and stored with its details unknown."));
    TakeQueued("ty EGC.010 -b -k");
    // A third log reply, after the fetch is taken, queues nothing.
    Dispatch(Log({}));
    EXPECT_TRUE(Queued().isEmpty()) << "a further log reply asks for nothing more";
}

TEST_F(EgcListing, ModelsOneAndSixFetchWithoutKeep) {
    // Models 1 and 6 fetch with "-b" alone; model 2 keeps "-k".
    for (int model : {1, 6, 2}) {
        SCOPED_TRACE(model);
        link.Dialogue.CommandQueue.clear();
        f.gSession.SetProcessingEgcs(false);
        f.gSession.SetProductModel(model);
        ListAndLog({{7}});
        EXPECT_EQ(Queued(), QStringList{model == 2 ? "ty EGC.007 -b -k" : "ty EGC.007 -b"});
    }
}

TEST_F(EgcListing, ASecondLogReplyQueuesNoFetchAgain) {
    // Both fetches queue in listing order.
    ListAndLog({{7}, {8}});
    EXPECT_EQ(Queued(), (QStringList{"ty EGC.007 -b -k", "ty EGC.008 -b -k"}));
    // The fetch of EGC.007 was sent and stored; a second "st -e" then arrives.
    TakeQueued("ty EGC.007 -b -k");
    // The repeated log reply keeps only the fetch not yet sent; EGC.007 is not queued again.
    Dispatch(Log({{7}, {8}}));
    EXPECT_EQ(Queued(), QStringList{"ty EGC.008 -b -k"});
    // Once all fetches have gone, yet another log reply fetches nothing either.
    TakeQueued("ty EGC.008 -b -k");
    Dispatch(Log({{7}, {8}}));
    EXPECT_TRUE(Queued().isEmpty());
}

TEST_F(EgcListing, WhileADownloadRunsAListingIsIgnored) {
    // The first listing starts the download: ProcessingEgcs is set, EGCTimer runs and "st -e" is
    // queued.
    Dispatch(Listing({{7}}));
    EXPECT_TRUE(f.gSession.ProcessingEgcs());
    EXPECT_TRUE(window.TimerOn("EGCTimer"));
    EXPECT_EQ(Queued(), QStringList{"st -e"});
    // The listing during the download leaves both the queue and the one-entry file list as they
    // were.
    Dispatch(Listing({{7}, {8}}));
    EXPECT_EQ(Queued(), QStringList{"st -e"});
    EXPECT_EQ(e.gEGC.GetEgcFileList().size(), 1);
}

TEST_F(EgcListing, FetchTextFrames) {
    struct Case {
        QString reply;
        QString text;
    };
    // The text starts after the echo and two more lines, and stops before the prompt. With only
    // one line after the echo, everything before the prompt is returned. With nothing after the
    // two lines and no prompt, the text is empty. A reply without line breaks comes back as it is.
    const Case cases[] = {
        {"ty EGC.007 -b -k\r\nA\r\nB\r\nText\r\nmore" + prompt, "Text\r\nmore"},
        {"ty EGC.007 -b -k\r\nA\r\nText" + prompt, "ty EGC.007 -b -k\r\nA\r\nText"},
        {"ty EGC.007 -b -k\r\nA\r\nB\r\n", ""},
        {"c", "c"},
    };
    for (const Case& c : cases) EXPECT_EQ(e.gEGC.ExtractEgcMsgFromBuffer(c.reply), c.text);
}

TEST(EgcNames, OnlyEgcAndThreeDigits) {
    // Only "EGC." with exactly three digits is accepted; two or four digits, lower case, a space,
    // a letter, a trailing CR and the empty string are all rejected.
    EXPECT_TRUE(IsEgcFileName("EGC.007"));
    for (const char* bad : {"EGC.07", "EGC.0071", "egc.007", "EGC.0 7", "EGC.00x", "EGC.007\r", ""})
        EXPECT_FALSE(IsEgcFileName(bad)) << bad;
}

}  // namespace
