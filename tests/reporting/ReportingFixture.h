#pragma once
#include <QFile>
#include <gtest/gtest.h>

#include "link/DispatchReply.h"
#include "link/Link.h"
#include "messages/Messages.h"
#include "reporting/Reporting.h"
#include "reporting/ReportingHandlers.h"
#include "support/FakeLinkWindow.h"
#include "support/SettleWrites.h"
#include "support/TestPlatform.h"

namespace tidepost::test {

// The reporting area over a link with the fake main window; replies are handed to the link's
// dispatch whole, as the engine hands them on.
struct ReportingFixture : ::testing::Test {
    TestPlatform platform;
    Foundation f{platform.Os};
    Link link{f};
    FakeLinkWindow window;
    Messages m{f, link};
    Reporting r{f, link, m};

    ReportingFixture() {
        f.gConfiguration.DataPath = platform.DataFolder();
        link.Windows.Window = &window;
        UseLineEnd("\r\n");
        link.Dialogue.CurrentPrompt = "can0:/$ ";
        RegisterReportingHandlers(r);
    }
    // Every fixture built on this one has done its start (the data folder laid out, the stores'
    // first reads handed to their owners): from here on the window thread never touches the data
    // folder. A fixture that has a SetUp of its own calls this one at its end.
    void SetUp() override { platform.ArmDiskGuard(); }

    void UseLineEnd(const QString& end) {
        link.Dialogue.EchoTerminator = end;
        link.Dialogue.EchoTerminatorLength = static_cast<qint16>(end.size());
    }
    // A reply that has arrived whole, dispatched by its echo.
    void Dispatch(const QString& reply) {
        link.Dialogue.ReplyBuffer = reply;
        link.Dialogue.DialogueState = 2;
        DispatchReply(link);
    }
    // The reply to "pg -d": the header line and the program lines, each ended by the line end.
    QString ListReply(const QStringList& lines) const {
        const QString& end = link.Dialogue.EchoTerminator;
        QString reply = "pg -d" + end + "Prg Type    Status   Connection" + end;
        for (const QString& line : lines) reply += line + end;
        return reply + link.Dialogue.CurrentPrompt;
    }
    // A program line as the transceiver writes it: number, type and token padded to 21
    // characters, the slots, one blank.
    static QString ProgramLine(int n, const QString& type, const QString& token, const QString& slotText = {}) {
        return (QString::number(n) + "  " + type.leftJustified(7) + ' ' + token).leftJustified(21) + slotText + ' ';
    }

    // A DNID line as the transceiver lists it, 58 characters: the provider in columns 1-27, the
    // status in 28-29, the LES as three digits in 31-33, the DNID in 35-40, the member in 43-45,
    // the sub-address in 49, the channel in 55 and the random in 58, each number right-aligned.
    static QString DnidLine(const QString& provider, int status, int les, int dnid, int member, int sub = 0,
                            int channel = 1, int random = 0) {
        QString line = provider.left(27).leftJustified(58);
        const auto put = [&line](int from, int to, const QString& text) {
            line.replace(from - 1, to - from + 1, text.rightJustified(to - from + 1));
        };
        put(28, 29, QString::number(status));
        put(31, 33, QString::number(les).rightJustified(3, '0'));
        put(35, 40, QString::number(dnid));
        put(43, 45, QString::number(member));
        put(49, 49, QString::number(sub));
        put(55, 55, QString::number(channel));
        put(58, 58, QString::number(random));
        return line;
    }
    // The reply to "st -d": header, the lines, the trailer, each ended by the line end.
    QString DnidReply(const QStringList& lines) const {
        const QString& end = link.Dialogue.EchoTerminator;
        QString reply = "st -d" + end + "Provider Name St LES DNID Mem Sa Ch Rd" + end;
        for (const QString& line : lines) reply += line + end;
        return reply + QString("%1 DNID(s) stored").arg(lines.size()) + end + link.Dialogue.CurrentPrompt;
    }
    // A data file once the writes handed over (and those their outcomes hand over) have landed.
    QString ReadDataFile(const QString& name) {
        SettleWrites(f.Writes);
        return QString::fromLatin1(platform.ReadDataFile(name));
    }
};

}  // namespace tidepost::test
