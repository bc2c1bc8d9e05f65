#pragma once
#include <gtest/gtest.h>

#include <QStringList>

#include "config/Config.h"
#include "config/ConfigHandlers.h"
#include "config/IConfigMainWindow.h"
#include "foundation/Foundation.h"
#include "foundation/IniFile.h"
#include "link/DispatchReply.h"
#include "link/Link.h"
#include "messages/Messages.h"
#include "support/FakeLinkWindow.h"
#include "support/TestPlatform.h"
#include "support/SettleWrites.h"

namespace tidepost::test {

// The main window as the configuration dialogs see it: what they set, in order.
class FakeConfigMainWindow : public IConfigMainWindow {
public:
    void CcFieldVisible(bool value) override { Calls << QString("Cc %1").arg(value); }
    void BCcFieldVisible(bool value) override { Calls << QString("Bcc %1").arg(value); }
    void MainFormSetUp() override { Calls << "MainFormSetUp"; }
    bool ResetHotList() override {
        Calls << "ResetHotList";
        return true;
    }
    void RunConfigPasswordAction(qint32 code) override { Calls << QString("action %1").arg(code); }
    void UpdateMnuInsertVesselName() override { Calls << "UpdateMnuInsertVesselName"; }
    QStringList Calls;
};

// The configuration area, without its windows, over a data folder with the built-in LES files
// and a settings file; the line end after an echo is learnt as CR LF.
struct ConfigCore : ::testing::Test {
    TestPlatform platform;
    Foundation f{platform.Os};
    Link link{f};
    Messages m{f, link};
    Config c{f, link, m};
    FakeLinkWindow window;
    FakeConfigMainWindow main;

    ConfigCore() {
        f.gConfiguration.DataPath = platform.DataFolder();
        link.Windows.Window = &window;
        link.Dialogue.EchoTerminator = "\r\n";
        link.Dialogue.EchoTerminatorLength = 2;
        c.MainWindow = &main;
        ReadIniFile(f);
        // The default settings file of a first start is on the disk before the test's writes.
        f.Writes.WaitForAll();
        RegisterConfigHandlers(c);
    }
    // Every fixture built on this one has done its start (the data folder laid out, the stores'
    // first reads handed to their owners): from here on the window thread never touches the data
    // folder. A fixture that has a SetUp of its own calls this one at its end.
    void SetUp() override { platform.ArmDiskGuard(); }

    // A whole reply through the dispatch, as the engine hands it over.
    void Dispatch(const QString& reply) {
        link.Dialogue.ReplyBuffer = reply;
        link.Dialogue.DialogueState = 2;
        DispatchReply(link);
    }
    // A data file once the writes handed over have landed.
    QByteArray Data(const char* name) {
        SettleWrites(f.Writes);
        return platform.ReadDataFile(name);
    }
    // The LES list files read by their owner, as the start reads them.
    void ReadLesLists() {
        f.LesLists.Load();
        SettleWrites(f.Writes);
    }
};

}  // namespace tidepost::test
