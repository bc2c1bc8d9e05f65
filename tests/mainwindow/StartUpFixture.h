#pragma once
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <memory>
#include <utility>

#include "foundation/Foundation.h"
#include "foundation/IniFile.h"
#include "foundation/ui/FoundationUi.h"
#include "link/Link.h"
#include "link/ui/LinkUi.h"
#include "mainwindow/MainForm.h"
#include "messages/Messages.h"
#include "messages/ui/MessagesUi.h"
#include "support/TestPlatform.h"

namespace tidepost {

using Settings = QList<std::pair<QString, QString>>;

// The program as it starts: a program folder whose "DataPath.txt" names the data folder, and
// there the default settings file with the values a case gives.
struct StartUp : ::testing::Test {
    test::TestPlatform platform;
    Foundation f{platform.Os};
    FoundationUi ui{f};
    Link link{f};
    LinkUi linkUi{link};
    Messages messages{f, link};
    MessagesUi messagesUi{messages};
    // The work area the next window is built with in place of its own parts; null: its own.
    IWorkAreaCommands* workArea = nullptr;
    std::unique_ptr<MainForm> form;

    void WriteSettings(const Settings& values) {
        QFile marker(platform.ProgramFolder() + "/DataPath.txt");
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
        marker.write(platform.DataFolder().toLocal8Bit());
        marker.close();

        QList<KeyValuePair> entries = ParseIniFileText(DefaultIniFileText(platform.DataFolder()));
        for (const auto& setting : values) {
            const QString& key = setting.first;
            auto it = std::find_if(entries.begin(), entries.end(), [&](const KeyValuePair& e) { return e.Key == key; });
            if (it != entries.end()) it->Value = setting.second;
            else entries.append({key, setting.second});
        }
        platform.WriteDataFile("Tidepost.ini", platform.Os.Codec.Encode(IniFileText(entries)));
    }

    // A new run of the program: a fresh main window loads with these settings.
    void Load(const Settings& values, const QStringList& arguments = {"tidepost"}) {
        platform.DiskGuard.Disarm();
        WriteSettings(values);
        f.FoundationLoaded = false;
        form = std::make_unique<MainForm>(f, linkUi, &messages, workArea);
        form->Form_Load(arguments);
        // The start is done: from here on the window thread never touches the data folder.
        platform.ArmDiskGuard();
    }
    // The same with the disclaimer accepted in an earlier run.
    void LoadAccepted(Settings values, const QStringList& arguments = {"tidepost"}) {
        values.append(std::pair<QString, QString>("[AS IS Accepted?]", "YES"));
        Load(values, arguments);
    }
    // Windows let go meanwhile are deleted as the event loop would.
    ~StartUp() override {
        form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    template <typename T>
    T* Find(const char* name) {
        return form->findChild<T*>(name);
    }
};

}  // namespace tidepost
