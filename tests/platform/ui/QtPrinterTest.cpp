#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrintDialog>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

#include "platform/ui/QtPrinter.h"
#include "platform/ui/TextPdf.h"

using namespace tidepost;

namespace {

// Stand-ins for the print system's commands, first on PATH; the real PATH comes back at the end.
// A script's text may name the stand-ins' folder as @DIR@. No job of these tests reaches a real
// printer.
class PrintSystemOnPath {
public:
    explicit PrintSystemOnPath(const QByteArray& lp, const QByteArray& lpstat = "exit 0")
        : m_path(qgetenv("PATH")) {
        Write("lp", lp);
        Write("lpstat", lpstat);
        qputenv("PATH", (Folder() + ":" + m_path).toLocal8Bit());
    }
    // Restores PATH first. The temporary folder and its scripts are removed afterwards, as members
    // are destroyed.
    ~PrintSystemOnPath() { qputenv("PATH", m_path); }
    QString Folder() const { return m_folder.path(); }
    // A file the script never wrote reads as an empty array, so a job that never ran compares as
    // "".
    QByteArray Read(const QString& name) const {
        QFile file(Folder() + "/" + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    // The body is taken by value so @DIR@ can be replaced in a copy. A shebang is added in front
    // and the owner's execute bit is set, so the shell can run the file by name from PATH.
    void Write(const QString& name, QByteArray body) {
        body.replace("@DIR@", Folder().toLocal8Bit());
        QFile script(Folder() + "/" + name);
        if (script.open(QIODevice::WriteOnly)) script.write("#!/bin/sh\n" + body + "\n");
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    }
    QTemporaryDir m_folder;
    QByteArray m_path;
};

// The pages of a PDF: one "/Type /Page" object each.
int PdfPages(const QByteArray& pdf) {
    // Latin-1 maps each byte to one character. The \b stops "/Type /Pages", the page tree node,
    // from being counted as a page.
    return static_cast<int>(QString::fromLatin1(pdf).count(QRegularExpression("/Type\\s*/Page\\b")));
}

// A job handed over; what the print system answered, once it has.
struct Answer {
    // error stays empty until the callback runs. answers counts every call of the callback, so a
    // second answer shows up.
    std::optional<PrinterError> error;
    int answers = 0;
    bool answeredInsideTheCall = false;
};

// The callback may run long after Hand returns, so it shares ownership of the Answer instead of
// referring to a local.
std::shared_ptr<Answer> Hand(QtPrinter& printer, const QStringList& lines, const PrintSetup& setup = {}) {
    auto answer = std::make_shared<Answer>();
    printer.Print(setup, lines, [answer](const PrinterError& e) {
        answer->error = e;
        ++answer->answers;
    });
    answer->answeredInsideTheCall = answer->answers > 0;
    return answer;
}

bool WaitFor(QtPrinter& printer, const Answer& answer) {
    const bool answered = QTest::qWaitFor([&] { return answer.answers > 0 && printer.Idle(); }, 10000);
    EXPECT_FALSE(answer.answeredInsideTheCall) << "the caller must never wait for the print system";
    EXPECT_EQ(answer.answers, answered ? 1 : 0);
    return answered;
}

TEST(QtPrinter, TellsWhatThePrintSystemDidWithTheJob) {
    const struct {
        const char* what;
        QByteArray lp;
        QString description;  // "": taken
    } cases[] = {
        {"taken", "cat > /dev/null; echo 'request id is Office-7 (1 file(s))'", ""},
        {"refused", "cat > /dev/null; echo 'lp: Error - Destination \"Office\" is not accepting jobs.' >&2; exit 1",
         "Printer error: Destination \"Office\" is not accepting jobs"},
        {"no default printer", "echo \"$0: Error - No default destination.\" >&2; exit 1",
         "Printer error: No default destination"},
        {"no answer", "exec sleep 30", "Printer error: the print system did not answer within 0.3 s"},
        {"killed", "kill -9 $$", "Printer error"},
        {"failed without a word", "exit 2", "Printer error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PrintSystemOnPath system(c.lp);
        QtPrinter printer;
        // Only the hanging case shortens the limit, to 300 ms, which is the "0.3 s" in its
        // expected text. The other cases keep the default, so a busy machine does not fail them.
        if (c.description.contains("did not answer")) printer.AnswerLimitMs = 300;
        const auto answer = Hand(printer, {"", "Noon report"});
        ASSERT_TRUE(WaitFor(printer, *answer));
        // For a taken job, error holds number 0, which reads as false where it is tested.
        EXPECT_EQ(answer->error->number, c.description.isEmpty() ? 0 : 482);
        EXPECT_EQ(answer->error->description, c.description);
    }
}

TEST(QtPrinter, WithoutThePrintCommandTheJobFails) {
    const QByteArray path = qgetenv("PATH");
    QTemporaryDir empty;
    // With PATH naming only an empty folder, lp cannot be found. PATH is restored before the
    // ASSERT, which would otherwise return early and leave it empty for later tests.
    qputenv("PATH", empty.path().toLocal8Bit());
    QtPrinter printer;
    const auto answer = Hand(printer, {"", "text"});
    const bool answered = WaitFor(printer, *answer);
    qputenv("PATH", path);
    ASSERT_TRUE(answered);
    EXPECT_EQ(answer->error->number, 482);
    EXPECT_EQ(answer->error->description, "Printer error: the print command lp could not be started");
}

// The job reaches lp on its standard input as a PDF of every line, for the printer and with the
// settings chosen; a print without a chosen printer goes to the system's default with its own
// settings.
TEST(QtPrinter, TheJobGoesToLpAsAPdfWithTheChosenSettings) {
    // The script writes one argument per line to args and keeps the job from its standard input as
    // job.pdf.
    PrintSystemOnPath system("printf '%s\\n' \"$@\" > @DIR@/args; cat > @DIR@/job.pdf");
    QtPrinter printer;
    auto answer = Hand(printer, {"", "A short text"});
    ASSERT_TRUE(WaitFor(printer, *answer));
    EXPECT_FALSE(*answer->error);
    EXPECT_EQ(system.Read("args"), "-t\nTidepost\n");
    EXPECT_TRUE(system.Read("job.pdf").startsWith("%PDF-"));
    EXPECT_EQ(PdfPages(system.Read("job.pdf")), 1);

    QStringList lines;
    for (int i = 0; i < 200; ++i) lines << QString("Line %1").arg(i);
    // Traced through the expected arguments: "Bridge" becomes -d Bridge, the 2 becomes -n 2, and
    // the last field 1 asks for two-sided-long-edge.
    answer = Hand(printer, lines, PrintSetup{"Bridge", 2, false, 1});
    ASSERT_TRUE(WaitFor(printer, *answer));
    EXPECT_EQ(system.Read("args"), "-t\nTidepost\n-d\nBridge\n-o\nsides=two-sided-long-edge\n-n\n2\n");
    const int pages = PdfPages(system.Read("job.pdf"));
    EXPECT_GE(pages, 3) << "200 lines of 10 points do not fit on two pages";
    EXPECT_LE(pages, 5);

    // With 1 in the second field no -n is passed, and 0 in the last field gives sides=one-sided.
    answer = Hand(printer, {"x"}, PrintSetup{"Bridge", 1, false, 0});
    ASSERT_TRUE(WaitFor(printer, *answer));
    EXPECT_EQ(system.Read("args"), "-t\nTidepost\n-d\nBridge\n-o\nsides=one-sided\n");
}

// Jobs reach the print system one at a time, in the order given, each answered in turn; one that
// gets no answer does not stop the ones after it.
TEST(QtPrinter, JobsGoOneAfterTheOtherInOrder) {
    // The printer's name (lp's fourth argument) names the job to the stand-in.
    PrintSystemOnPath system("echo \"start $4\" >> @DIR@/log; cat > /dev/null;"
                             " case $4 in stuck) exec sleep 30;; esac;"
                             " echo \"end $4\" >> @DIR@/log");
    QtPrinter printer;
    // A limit of 1.5 s lets the stuck job fail well within the 10 s wait, leaving time for the
    // third job.
    printer.AnswerLimitMs = 1500;
    QStringList answered;
    for (const char* name : {"one", "stuck", "three"}) {
        // name points to a string literal, so capturing the pointer stays valid when the callback
        // runs later.
        printer.Print(PrintSetup{name}, {"text"}, [&answered, name](const PrinterError& e) {
            answered << QString(name) + (e ? " failed" : " taken");
        });
    }
    // No job is answered inside Print; the answers come only from the event loop.
    EXPECT_TRUE(answered.isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered.size() == 3 && printer.Idle(); }, 10000));
    EXPECT_EQ(answered, (QStringList{"one taken", "stuck failed", "three taken"}));
    const QStringList log = QString::fromLatin1(system.Read("log")).split('\n', Qt::SkipEmptyParts);
    // "stuck" never logs its end, and "three" starts only after stuck's limit has passed. This
    // shows the jobs run one at a time.
    EXPECT_EQ(log, (QStringList{"start one", "end one", "start stuck", "start three", "end three"}))
        << "one job ends before the next starts";
}

// The dialog's "print to file" writes the PDF there, without the print system.
TEST(QtPrinter, PrintToFileWritesThePdfThere) {
    // Any run of lp would leave the file "called" behind and fail, so a print to file must not
    // start it.
    PrintSystemOnPath system("touch @DIR@/called; exit 1");
    QtPrinter printer;
    QTemporaryDir dir;
    PrintSetup setup;
    setup.OutputFile = dir.path() + "/out.pdf";
    auto answer = Hand(printer, {"", "text"}, setup);
    ASSERT_TRUE(WaitFor(printer, *answer));
    EXPECT_FALSE(*answer->error);
    QFile file(setup.OutputFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(PdfPages(file.readAll()), 1);
    EXPECT_FALSE(QFile::exists(system.Folder() + "/called"));

    // A folder that does not exist makes writing the file fail, and that is answered as 482.
    setup.OutputFile = dir.path() + "/no such folder/out.pdf";
    answer = Hand(printer, {"", "text"}, setup);
    ASSERT_TRUE(WaitFor(printer, *answer));
    EXPECT_EQ(answer->error->number, 482);
    EXPECT_TRUE(answer->error->description.startsWith("Printer error: ")) << answer->error->description.toStdString();
}

TEST(TextPdf, LandscapePagesLieOnTheirSide) {
    // The two captures are the page's width and height. A page lies on its side when the width is
    // the larger.
    const QRegularExpression box("/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)");
    for (const bool landscape : {false, true}) {
        const QRegularExpressionMatch m = box.match(QString::fromLatin1(TextPdf({"x"}, landscape)));
        ASSERT_TRUE(m.hasMatch());
        EXPECT_EQ(m.captured(1).toDouble() > m.captured(2).toDouble(), landscape);
    }
}

// --- the printer choice ---

struct Choice {
    // choice stays empty until ChoosePrinter's callback has run.
    std::optional<PrinterChoice> choice;
    bool answeredInsideTheCall = false;
};

std::shared_ptr<Choice> Choose(QtPrinter& printer, QWidget* owner) {
    auto answer = std::make_shared<Choice>();
    printer.ChoosePrinter(owner, 0, PrintSetup{}, [answer](const PrinterChoice& c) { answer->choice = c; });
    answer->answeredInsideTheCall = answer->choice.has_value();
    return answer;
}

// lp always fails here, so only lpstat is examined. A clean exit with no output means no printer.
// A failure gives its message after "Printer error: ", and a hang gives the time-limit text.
TEST(QtPrinter, TheDialogComesOnlyWhenThePrintSystemHasNamedItsPrinters) {
    const struct {
        const char* what;
        QByteArray lpstat;
        PrinterChoice::Outcome outcome;
        QString description;
    } cases[] = {
        {"no printer", "exit 0", PrinterChoice::NoPrinter, ""},
        {"print system down", "echo \"$0: Bad file descriptor\" >&2; exit 1", PrinterChoice::Failed,
         "Printer error: Bad file descriptor"},
        {"no answer", "exec sleep 30", PrinterChoice::Failed,
         "Printer error: the print system did not answer within 0.3 s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PrintSystemOnPath system("exit 1", c.lpstat);
        QtPrinter printer;
        if (c.description.contains("did not answer")) printer.AnswerLimitMs = 300;
        const auto answer = Choose(printer, nullptr);
        // The choice is never given inside the call, because lpstat has to answer first.
        EXPECT_FALSE(answer->answeredInsideTheCall);
        ASSERT_TRUE(QTest::qWaitFor([&] { return answer->choice.has_value(); }, 10000));
        EXPECT_EQ(answer->choice->outcome, c.outcome);
        EXPECT_EQ(answer->choice->Error.description, c.description);
        EXPECT_TRUE(printer.Idle());
    }
}

TEST(QtPrinter, AWindowThatClosedMeanwhileGetsNoDialog) {
    // lpstat takes 0.2 s before it names Office, so the owner is destroyed while lpstat is still
    // running.
    PrintSystemOnPath system("exit 1", "sleep 0.2; echo Office");
    QtPrinter printer;
    auto owner = std::make_unique<QWidget>();
    const auto answer = Choose(printer, owner.get());
    owner.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer->choice.has_value(); }, 10000));
    EXPECT_EQ(answer->choice->outcome, PrinterChoice::Cancelled);
}

TEST(QtPrinter, TheDialogCancelledChoosesNothing) {
    PrintSystemOnPath system("exit 1", "echo Office");
    QtPrinter printer;
    bool dialogSeen = false;
    // The dialog opens only after lpstat answers, so a timer polls every 20 ms for it and rejects
    // it once it is modal.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            dialogSeen = true;
            dialog->reject();
        }
    });
    closer.start(20);
    const auto answer = Choose(printer, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer->choice.has_value(); }, 10000));
    EXPECT_TRUE(dialogSeen);
    EXPECT_EQ(answer->choice->outcome, PrinterChoice::Cancelled);
}

}  // namespace
