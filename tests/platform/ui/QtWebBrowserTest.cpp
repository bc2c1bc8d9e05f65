#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/ChildProgram.h"
#include "platform/ui/QtWebBrowser.h"

using namespace tidepost;

namespace {

// A stand-in for the desktop's opener: a script that notes the address it was given in
// "opened.txt" beside it and ends with the body's exit code.
class OpenerStandIn {
public:
    explicit OpenerStandIn(const QByteArray& body) {
        QFile script(Path());
        if (script.open(QIODevice::WriteOnly))
            script.write("#!/bin/sh\nprintf '%s' \"$1\" > '" + m_folder.path().toLocal8Bit() + "/opened.txt'\n" + body +
                         "\n");
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    }
    QString Path() const { return m_folder.path() + "/opener"; }
    QByteArray Opened() const {
        QFile file(m_folder.path() + "/opened.txt");
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_folder;
};

// The opener has ended and been collected, and what its end posted has been delivered.
bool OpenerDone(const OpenerStandIn& opener) {
    const bool ended = QTest::qWaitFor(
        [&] {
            for (const ChildProgram* p :
                 QCoreApplication::instance()->findChildren<ChildProgram*>(Qt::FindDirectChildrenOnly))
                if (p->Program() == opener.Path()) return false;
            return true;
        },
        10'000);
    QCoreApplication::sendPostedEvents();
    return ended;
}

TEST(QtWebBrowser, AnOpenerThatFindsNoBrowserIsToldAndOneThatStartsOneIsNot) {
    const QUrl url("http://127.0.0.1:8080/form.htm?key=a%20b");
    const struct {
        const char* name;
        QByteArray body;
        int failures;
    } cases[] = {
        {"a browser took it", "exit 0", 0},
        {"no browser to run (xdg-open's 3)", "exit 3", 1},
        {"the browser failed (xdg-open's 4)", "exit 4", 1},
        {"killed", "kill -9 $$", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenerStandIn opener(c.body);
        QtWebBrowser browser;
        browser.Opener = opener.Path();
        int failures = 0;
        browser.OpenUrl(url, [&failures] { ++failures; });
        EXPECT_EQ(failures, 0) << "never told while the call runs";
        ASSERT_TRUE(OpenerDone(opener));
        EXPECT_EQ(failures, c.failures);
        EXPECT_EQ(opener.Opened(), "http://127.0.0.1:8080/form.htm?key=a%20b");
    }
}

TEST(QtWebBrowser, AnOpenerThatRunsTheBrowserUntilItEndsIsNotToldLate) {
    // Some desktops have no service that takes the address: the opener runs the browser itself and
    // ends with it, whatever the browser's exit code says about its run.
    OpenerStandIn opener("sleep 0.5; exit 1");
    QtWebBrowser browser;
    browser.Opener = opener.Path();
    browser.StartLimitMs = 100;
    int failures = 0;
    browser.OpenUrl(QUrl("http://127.0.0.1/a.htm"), [&failures] { ++failures; });
    ASSERT_TRUE(OpenerDone(opener));
    EXPECT_EQ(opener.Opened(), "http://127.0.0.1/a.htm");
    EXPECT_EQ(failures, 0);
}

TEST(QtWebBrowser, AFailureAfterTheAdapterHasGoneReachesNobody) {
    OpenerStandIn opener("exit 3");
    int failures = 0;
    {
        QtWebBrowser browser;
        browser.Opener = opener.Path();
        browser.OpenUrl(QUrl("http://127.0.0.1/a.htm"), [&failures] { ++failures; });
    }
    ASSERT_TRUE(OpenerDone(opener));
    EXPECT_EQ(opener.Opened(), "http://127.0.0.1/a.htm");
    EXPECT_EQ(failures, 0);
}

}  // namespace
