/*
 * Tests cDefaultMessage, which saves one default message per key as a tagged file under
 * DefaultMessages in the data folder and reads it back, including an older bracketed format.
 * Writes are handed to f.Writes, so the Exists and Disk helpers settle them before they look at
 * the disk. Files written straight to disk reach the message store only after Read makes it load
 * again.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "foundation/Foundation.h"
#include "messages/cDefaultMessage.h"
#include "support/SettleWrites.h"
#include "support/TestPlatform.h"

namespace tidepost::test {
namespace {

struct DefaultMessageTest : ::testing::Test {
    TestPlatform platform;
    Foundation f{platform.Os};

    DefaultMessageTest() {
        // Points the data folder and the drafts folder into the test platform's folder, so nothing
        // outside it is touched.
        f.gConfiguration.DataPath = platform.DataFolder();
        f.gDraftsDir = platform.DataFolder() + "/Drafts";
    }
    // Path of a key's file relative to the data folder.
    QString Key(int n) const { return QString("DefaultMessages/DefaultMsg%1.txt").arg(n); }
    // Once the writes handed over have landed.
    bool Exists(const QString& name) {
        SettleWrites(f.Writes);
        return QFileInfo::exists(platform.DataFolder() + "/" + name);
    }
    QByteArray Disk(const QString& name) {
        SettleWrites(f.Writes);
        return platform.ReadDataFile(name);
    }
    // The files as their owner reads them at the start.
    void Read() {
        f.DefaultMessages.Load();
        SettleWrites(f.Writes);
    }
};

TEST_F(DefaultMessageTest, SavedMessageIsTheTaggedFileByteForByte) {
    cDefaultMessage m(f);
    m.Init(3);
    ASSERT_TRUE(m.CreateMessage("Noon report", "Line 1\nLine 2", "Noon", "Owner;", "Agent;", "Office;"));
    // The layout is fixed: CR LF after each element, Version 2, the header elements in this order,
    // and the body's LF written as CR LF.
    EXPECT_EQ(Disk(Key(3)),
              QByteArray("<Message>\r\n<Version>2</Version>\r\n<Header>\r\n<Name>Noon report</Name>\r\n"
                         "<To>Owner;</To>\r\n<Cc>Agent;</Cc>\r\n<Bcc>Office;</Bcc>\r\n<Subject>Noon</Subject>\r\n"
                         "</Header>\r\n<BodyText>Line 1\r\nLine 2</BodyText>\r\n</Message>"));
}

TEST_F(DefaultMessageTest, ValuesComeBackUnchanged) {
    struct Case {
        const char* what;
        QString body;
        QString subject;
    };
    // Markup characters, blanks at either end, control characters and Latin-1 characters must all
    // survive the write and the read.
    const Case cases[] = {
        {"markup characters", "a < b & c > d &amp;", "<tag>"},
        {"blanks at the ends", "  indented body  ", " subject "},
        {"control characters", QString("bell\x07 and\x1b escape"), QString("form\x0c feed")},
        {"single-byte accents", QString::fromLatin1("caf\xe9 \xb0 deg"), "plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cDefaultMessage writer(f);
        writer.Init(1);
        ASSERT_TRUE(writer.CreateMessage("Name", c.body, c.subject, "To;", "", ""));
        cDefaultMessage reader(f);
        ASSERT_TRUE(reader.LoadMessage(1));
        EXPECT_EQ(reader.GetBodyText(), c.body);
        EXPECT_EQ(reader.GetSubject(), c.subject);
        EXPECT_EQ(reader.GetName(), "Name");
        EXPECT_EQ(reader.GetTo(), "To;");
    }
}

// An empty name is stored with the key number appended, so key 5 reads back as "Default message
// 5".
TEST_F(DefaultMessageTest, EmptyNameIsStoredAsDefaultMessageAndTheKey) {
    cDefaultMessage m(f);
    m.Init(5);
    ASSERT_TRUE(m.CreateMessage("", "body", "", "", "", ""));
    cDefaultMessage reader(f);
    ASSERT_TRUE(reader.LoadMessage(5));
    EXPECT_EQ(reader.GetName(), "Default message 5");
}

TEST_F(DefaultMessageTest, WithoutInitNothingIsWritten) {
    cDefaultMessage m(f);
    EXPECT_FALSE(m.CreateMessage("Name", "body", "", "", "", ""));
    // The DefaultMessages folder is not even created.
    EXPECT_FALSE(QFileInfo::exists(platform.DataFolder() + "/DefaultMessages"));
}

TEST_F(DefaultMessageTest, ReadingFiles) {
    struct Case {
        const char* what;
        QByteArray bytes;
        bool loads;
        QString name;
        QString body;
        QString subject;
    };
    // The older format needs a "]" and then a line end, and the name stops at the first "]". Its
    // body keeps CR LF, while a tagged body reads back with LF. A failed load can still leave
    // fields read before the failure, such as Name N or body x. A load succeeds only with a
    // BodyText element. Element names are case-sensitive, a repeated element takes its last value,
    // and unknown elements are skipped.
    const Case cases[] = {
        {"older format", "[Greeting]\r\nHello", true, "Greeting", "Hello", ""},
        {"older format, body of several lines", "[Crew]]\r\nA\r\nB", true, "Crew", "A\r\nB", ""},
        {"older format without ]", "[Greeting\r\nHello", false, "", "", ""},
        {"older format without a line end", "[Greeting] Hello", false, "", "", ""},
        {"only the message tags", "<Message></Message>", false, "", "", ""},
        {"no body element", "<Message><Header><Name>N</Name></Header></Message>", false, "N", "", ""},
        {"another first element", "<Note><BodyText>x</BodyText></Note>", false, "", "", ""},
        {"malformed", "<Message><BodyText>x</BodyText>", false, "", "x", ""},
        {"empty file", "", false, "", "", ""},
        {"element names are case-sensitive", "<Message><bodytext>x</bodytext></Message>", false, "", "", ""},
        {"later element wins, unknown ignored",
         "<Message><Header><Name>A</Name><Extra>e</Extra><Name>B</Name></Header><Other/>"
         "<BodyText>one</BodyText><BodyText>two</BodyText></Message>",
         true, "B", "two", ""},
        {"line ends in the body", "<Message>\r\n<BodyText>a\r\nb</BodyText>\r\n</Message>", true, "", "a\nb", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case overwrites the same key's file and reloads the store before reading it.
        platform.WriteDataFile(Key(2), c.bytes);
        Read();
        cDefaultMessage m(f);
        EXPECT_EQ(m.LoadMessage(2), c.loads);
        EXPECT_EQ(m.GetName(), c.name);
        EXPECT_EQ(m.GetBodyText(), c.body);
        EXPECT_EQ(m.GetSubject(), c.subject);
        EXPECT_EQ(m.GetTo(), "");
    }
}

TEST_F(DefaultMessageTest, SecondLoadOnOneInstanceLeavesNothingOfTheFirst) {
    cDefaultMessage writer(f);
    writer.Init(1);
    ASSERT_TRUE(writer.CreateMessage("One", "body", "subject", "to", "cc", "bcc"));
    cDefaultMessage m(f);
    ASSERT_TRUE(m.LoadMessage(1));
    // The failed load for key 2 clears every field that the first load filled.
    EXPECT_FALSE(m.LoadMessage(2));
    for (const QString& value : {m.GetName(), m.GetBodyText(), m.GetSubject(), m.GetTo(), m.GetCc(), m.GetBcc()})
        EXPECT_EQ(value, "");
}

TEST_F(DefaultMessageTest, DeleteAndExists) {
    cDefaultMessage m(f);
    m.Init(4);
    // ExistsFile and Delete give their answer at once, before the queued writes settle.
    EXPECT_FALSE(m.ExistsFile());
    EXPECT_FALSE(m.Delete());
    ASSERT_TRUE(m.CreateMessage("n", "b", "", "", "", ""));
    EXPECT_TRUE(m.ExistsFile()) << "at once";
    EXPECT_TRUE(Exists(Key(4)));
    // Makes the file read-only for its owner, so the check at the end shows that Delete removes it
    // anyway.
    QFile::setPermissions(platform.DataFolder() + "/" + Key(4), QFileDevice::ReadOwner);
    EXPECT_TRUE(m.Delete());
    EXPECT_FALSE(m.ExistsFile()) << "at once";
    EXPECT_FALSE(m.Delete());
    EXPECT_FALSE(Exists(Key(4))) << "a read-only file goes too";
}

}  // namespace
}  // namespace tidepost::test
