// A send called off while its groups wait for a disk that does not answer: the operator is never
// told that what was called off waits to be written, or will be sent.
#include <QCoreApplication>
#include <QFile>
#include <optional>

#include "messages/SendFixture.h"
#include "messages/StoreFolderWatch.h"
#include "support/HeldFlushes.h"
#include "support/QueuedTexts.h"

using namespace tidepost;

namespace {

class SendCallOffNotice : public test::SendTest {
protected:
    SendCallOffNotice() { LoadSentItems(); }

    // The watch looks once the folder has not answered for its bound.
    QStringList TellAfterTheBound() {
        QCoreApplication::sendPostedEvents();
        platform.Clock.AdvanceMs(StoreFolderWatch::kAnswersWithinMs);
        m.FolderWatch.Check();
        return test::DrainErrorQueue(f);
    }
};

TEST_F(SendCallOffNotice, NamesNothingCalledOff) {
    const struct {
        const char* name;
        bool anotherSendWaits;
    } cases[] = {{"only the send called off waits", false}, {"another send waits behind it", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<test::HeldFlushes> disk(std::in_place);
        Compose("Ops;Agent;");
        SendCallOff callOff;
        ASSERT_EQ(SendEditorMessage(m, SendingChoices{}, nullptr, {}, &callOff), SendEnd::Submitting);
        ASSERT_TRUE(disk->WaitForAsked(1));
        const QStringList calledOff = m.SentItems.WaitingLabels();
        ASSERT_EQ(calledOff.size(), 2);
        EXPECT_EQ(callOff.CallOff(), SendCallOff::Outcome::NothingSent);
        EXPECT_EQ(m.SentItems.WaitingLabels(), QStringList{}) << "nothing called off counts as waiting";
        QString waiting;
        if (c.anotherSendWaits) {
            Compose("Agent;");
            ASSERT_EQ(SendEditorMessage(m, SendingChoices{}, nullptr, {}), SendEnd::Submitting);
            waiting = m.SentItems.WaitingLabels().value(0);
            ASSERT_FALSE(waiting.isEmpty());
        }
        const QStringList told = TellAfterTheBound();
        if (!c.anotherSendWaits) {
            EXPECT_EQ(told, QStringList{}) << "nobody waits for what was called off";
        } else {
            ASSERT_EQ(told.size(), 1);
            EXPECT_TRUE(told[0].contains("These sent items wait to be written there: " + waiting + "."))
                << told[0].toStdString();
        }
        for (const QString& text : told)
            for (const QString& name : calledOff) EXPECT_FALSE(text.contains(name)) << text.toStdString();
        disk.reset();
        test::SettleWrites(f.Writes);
        const QStringList files = OutboxFiles();
        for (const QString& name : calledOff) EXPECT_FALSE(files.contains(name)) << "taken back";
        EXPECT_EQ(Read("Tidepost.uploads"), c.anotherSendWaits ? (waiting + "\r\n").toLatin1() : "<missing>");
        // The next case starts from an empty folder and a quiet watch.
        link.Dialogue.CommandQueue.clear();
        for (const QString& name : OutboxFiles()) QFile::remove(outbox + "/" + name);
        LoadSentItems();
        m.FolderWatch.Check();
        test::DrainErrorQueue(f);
    }
}

}  // namespace
