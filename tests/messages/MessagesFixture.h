#pragma once
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "foundation/IniFile.h"
#include "link/Link.h"
#include "link/DispatchReply.h"
#include "messages/MessageHandlers.h"
#include "messages/Messages.h"
#include "support/FakeLinkWindow.h"
#include "support/SettleWrites.h"
#include "support/WindowThreadDiskUse.h"
#include "support/TestPlatform.h"

namespace tidepost::test {

// The message area on a link with the fake main window and a data folder; the line end after an
// echo is already learnt as CR LF.
struct MessagesFixture : ::testing::Test {
    TestPlatform platform;
    Foundation f{platform.Os};
    Link link{f};
    Messages m{f, link};
    FakeLinkWindow window;

    MessagesFixture() {
        f.gConfiguration.DataPath = platform.DataFolder();
        link.Windows.Window = &window;
        link.Dialogue.EchoTerminator = "\r\n";
        link.Dialogue.EchoTerminatorLength = 2;
        RegisterMessageHandlers(m);
        // The settings as the start reads them (a first start's default file is on its way).
        ReadIniFile(f);
        // The store folders' owners read them, as at the start (a fixture that names folders reads
        // them again).
        LoadStoreFolders(m);
        m.RemoteConfig.Seen.Load();
        SettleWrites(f.Writes);
    }
    // Every fixture built on this one has done its start (the data folder laid out, the stores'
    // first reads handed to their owners): from here on the window thread never touches the data
    // folder. A fixture that has a SetUp of its own calls this one at its end.
    void SetUp() override { platform.ArmDiskGuard(); }

    // A whole reply through the dispatch, as the engine hands it over: the reply to the command
    // line it sent last, whose echo the reply begins with.
    void Dispatch(const QString& reply) {
        link.Dialogue.LastCommandSent = reply.section(QRegularExpression("[\r\n]"), 0, 0);
        link.Dialogue.ReplyBuffer = reply;
        link.Dialogue.DialogueState = 2;
        // A reply handler, and the outcomes of the writes it hands over, never touch the data disk:
        // a disk that stops answering would stop the dialogue with them.
        WindowThreadDiskUse window(platform.DataFolder());
        DispatchReply(link);
        // A stored message's row and delete follow the flushes of its file and index line.
        if (settleWrites) SettleWrites(f.Writes);
        EXPECT_TRUE(window.Uses().isEmpty()) << "the data disk was used on the window thread:\n"
                                             << window.Uses().join("\n").toStdString();
    }
    // The store folders are read by their owners, as at the start (again after the test laid
    // files in them behind the owners' backs).
    void ReadStoreFolders() {
        m.InboxStore.Reload();
        m.EgcStore.Reload();
        SettleWrites(f.Writes);
    }
    // Whether Dispatch lets the background writer finish what the reply handed to it.
    bool settleWrites = true;
    QString ErrorLogText() const { return QString::fromLatin1(platform.ReadDataFile("ErrorLog.txt")); }
};

}  // namespace tidepost::test
