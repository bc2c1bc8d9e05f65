// The local forms server under load and its page templates at a ship's size.
// Throughput: 16 loopback clients, a new connection per request, a 1 KiB page without tags through
// the whole server (Host, cookie, debug log, file), against nginx (Debian's package) serving the
// same file in the same run: one worker, no access log, no keep-alive, started on a free loopback
// port with a configuration of its own. RatioToNginx says how many times nginx's rate ours reaches
// (target 1.2). Each answer must be status 200 with the page's bytes, from both; without nginx, or
// when either does not answer the page, the benchmark fails. The page is held in memory with the
// forms folder's copy, as the Forms menu hands it to the server, so it never waits on the data
// disk's writer: with flushDelayMs:150 an aged disk (SlowDisk: every flush 150 ms more) stores
// texts on that writer the whole time ours is measured, and the ratio must stay as without.
// Templates: both table tags over in.idx and OUT.IDX of 30,000 lines, and one tag of all 30,000
// rows, each against a 50 ms budget (FractionOfBudget).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <arpa/inet.h>
#include <grp.h>
#include <pwd.h>
#include <atomic>
#include <chrono>
#include <ctime>
#include <netinet/in.h>
#include <sys/socket.h>
#include <optional>
#include <thread>
#include <unistd.h>
#include <vector>

#include "StoreOwners.h"
#include "BenchApplication.h"
#include "SlowDisk.h"
#include "foundation/AppSettings.h"
#include "foundation/Foundation.h"
#include "link/Link.h"
#include "messages/Messages.h"
#include "platform/AtomicFile.h"
#include "platform/BackgroundWriter.h"
#include "platform/LinuxPeerOwner.h"
#include "platform/SystemClock.h"
#include "remote/FormsFolderCopy.h"
#include "remote/FormsServer.h"
#include "remote/HttpServerProcessing.h"
#include "platform/QtSettingsStore.h"
#include "Smoke.h"

using namespace tidepost;

namespace {

constexpr int kClients = 16;
constexpr int kLines = 30000;

// One request over a new connection: the whole answer, "" when none came.
QByteArray OneRequest(quint16 port, const QByteArray& request) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return {};
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
                    ::send(fd, request.constData(), size_t(request.size()), MSG_NOSIGNAL) == request.size();
    QByteArray answer;
    char buffer[4096];
    while (ok) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        answer.append(buffer, n);
    }
    ::close(fd);
    return answer;
}

// The page itself, as a server that found it answers: status 200 and the page's bytes as the body.
bool IsThePage(const QByteArray& answer, const QByteArray& page) {
    return answer.startsWith("HTTP/1.1 200 ") && answer.endsWith("\r\n\r\n" + page);
}

// Requests per second of `kClients` clients for `seconds`, while `pump` runs this thread's events;
// 0 when more than one answer in a hundred was not the page.
template <typename Pump>
double Rate(quint16 port, const QByteArray& request, const QByteArray& page, double seconds, Pump&& pump) {
    std::atomic<bool> stop{false};
    std::atomic<long> done{0}, failed{0};
    std::atomic<int> finished{0};
    std::vector<std::thread> clients;
    for (int i = 0; i < kClients; ++i)
        clients.emplace_back([&] {
            while (!stop) (IsThePage(OneRequest(port, request), page) ? done : failed)++;
            ++finished;
        });
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < seconds * 1000) pump();
    stop = true;
    // A client's last request may still wait for its answer, which comes only through this
    // thread's events (a page read on the data disk's writer is answered on its way back): the
    // events go on until every client has finished, and only then are they joined.
    while (finished < kClients) pump();
    for (std::thread& t : clients) t.join();
    return failed > done / 100 ? 0.0 : double(done) / (double(timer.elapsed()) / 1000.0);
}

quint16 FreePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// An nginx of its own: one worker, no access log, no keep-alive, every file it writes in a
// temporary folder, serving `folder` on a free loopback port.
class Nginx {
public:
    // Why it could not be started; "" once it answers.
    QString Error;
    quint16 Port = 0;

    Nginx(const QString& folder, const QByteArray& probe, const QByteArray& page) {
        QString nginx = QStandardPaths::findExecutable("nginx");
        if (nginx.isEmpty()) nginx = QStandardPaths::findExecutable("nginx", {"/usr/sbin", "/usr/local/sbin"});
        if (nginx.isEmpty()) {
            Error = "nginx is not installed";
            return;
        }
        if (!m_conf.isValid()) {
            Error = "no temporary folder for nginx";
            return;
        }
        Port = FreePort();
        const QByteArray dir = m_conf.path().toUtf8();
        // Its worker runs as the user named here (as root, nobody by default): the one who owns
        // the page's private folder, so that it can read the page.
        const passwd* user = ::getpwuid(::geteuid());
        const group* grp = ::getgrgid(::getegid());
        QByteArray config = "worker_processes 1;\ndaemon off;\npid " + dir + "/nginx.pid;\nerror_log " + dir +
                            "/error.log;\n";
        if (::geteuid() == 0 && user && grp) config += "user " + QByteArray(user->pw_name) + " " + grp->gr_name + ";\n";
        config += "events { worker_connections 1024; }\nhttp {\n access_log off;\n keepalive_timeout 0;\n";
        for (const char* temp : {"client_body", "proxy", "fastcgi", "uwsgi", "scgi"})
            config += " " + QByteArray(temp) + "_temp_path " + dir + "/" + temp + ";\n";
        config += " server {\n  listen 127.0.0.1:" + QByteArray::number(Port) + ";\n  root " + folder.toUtf8() +
                  ";\n }\n}\n";
        QFile file(m_conf.path() + "/nginx.conf");
        if (!file.open(QIODevice::WriteOnly) || file.write(config) != config.size()) {
            Error = "cannot write nginx.conf";
            return;
        }
        file.close();
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(nginx, {"-p", m_conf.path(), "-e", m_conf.path() + "/error.log", "-c", m_conf.path() + "/nginx.conf"});
        if (!m_process.waitForStarted(3000)) {
            Error = "nginx did not start";
            return;
        }
        QElapsedTimer wait;
        wait.start();
        QByteArray answer;
        while (answer.isEmpty() && wait.elapsed() < 5000 && m_process.state() == QProcess::Running) {
            answer = OneRequest(Port, probe);
            if (answer.isEmpty()) QThread::msleep(20);
        }
        if (!IsThePage(answer, page)) {
            QFile log(m_conf.path() + "/error.log");
            Error = "nginx did not answer the page: " +
                    QString::fromUtf8(answer.isEmpty() ? m_process.readAll() : answer.left(answer.indexOf("\r\n"))) +
                    (log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll().right(300)) : QString());
        }
    }
    ~Nginx() {
        if (m_process.state() == QProcess::NotRunning) return;
        m_process.terminate();
        if (!m_process.waitForFinished(3000)) m_process.kill();
        m_process.waitForFinished(1000);
    }

private:
    QTemporaryDir m_conf;
    QProcess m_process;
};

// A data folder and a settings store of its own.
struct BenchPlatform {
    QTemporaryDir data;
    QTemporaryDir config;
    QtSettingsStore settings{config.path()};
    Platform Os;
    BenchPlatform() { Os.Settings = &settings; }
    QString DataFolder() const { return data.path(); }
    void WriteDataFile(const QString& name, const QByteArray& bytes) const {
        const QString path = data.path() + "/" + name;
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) file.write(bytes);
    }
};

struct ServerSetup {
    BenchPlatform platform;
    SystemClock clock;
    LinuxPeerOwner peers;
    Foundation f{platform.Os};
    Link link{f};
    Messages m{f, link};
    FormsServer server{f, m};
    // The forms folder's copy, as the Forms menu keeps it and hands it to the server.
    FormsFolderCopy forms{f, 64};
    QTemporaryDir runtime;

    ServerSetup() {
        platform.Os.Clock = &clock;
        platform.Os.PeerOwner = &peers;
        f.gConfiguration.DataPath = platform.DataFolder();
        QDir().mkpath(platform.DataFolder() + "/html");
        SaveAppSetting(f, f.gProductName, "ElectronicForms", "LocalPort", "0");
        server.RuntimeFolder = runtime.path();
        server.Folder = &forms;
    }
    // The copy reads the forms folder, as at the start.
    void ReadFormsFolder() {
        forms.ReadAgain(platform.DataFolder() + "/html");
        while (forms.Reading()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
};

// While it lives, texts of 1 KiB are stored one after the other on the data disk's writer (each a
// new file written and flushed), two handed over at any time, so a request that went to that
// writer would wait behind them.
class TextsStored {
public:
    TextsStored(Foundation& f, const QString& folder) : m_f(f), m_folder(folder) {
        QDir().mkpath(folder);
        for (int i = 0; i < 2; ++i) Next();
    }
    ~TextsStored() {
        m_stopping = true;
        m_f.Writes.WaitForAll();
    }
    TextsStored(const TextsStored&) = delete;
    TextsStored& operator=(const TextsStored&) = delete;
    int Stored() const { return m_stored; }

private:
    void Next() {
        const QString path = m_folder + QString("/%1.in").arg(m_handed++, 8, 10, QChar('0'));
        BackgroundWrite job;
        job.Paths = {path};
        job.Write = [path] { return WriteNewFile(path, QByteArray(1024, 't')); };
        job.Receiver = &m_alive;
        job.Done = [this](const FileError& error) {
            if (!error) ++m_stored;
            if (!m_stopping) Next();
        };
        m_f.Writes.Write(std::move(job));
    }

    Foundation& m_f;
    const QString m_folder;
    QObject m_alive;
    int m_handed = 0;
    int m_stored = 0;
    bool m_stopping = false;
};

// The server with a 1 KiB page without tags in its forms folder, and the request for it.
struct PageSetup : ServerSetup {
    QByteArray page = "<html><body><p>";
    QByteArray request;
    // Why it cannot serve; "" when it answered the page.
    std::string Error;

    static void Pump() { QCoreApplication::processEvents(QEventLoop::AllEvents, 5); }

    PageSetup() {
        while (page.size() < 1024 - 18) page += "Catch report form ";
        page = page.left(1024 - 18) + "</p></body></html>";
        platform.WriteDataFile("html/page.htm", page);
        // A ship's forms were written long before they are served; a page changed within the last
        // seconds is compared with its file each time, so the measuring starts once it has settled.
        QThread::msleep(3100);
        ReadFormsFolder();
        server.StartFormsServer();
        if (!server.IsListening()) {
            Error = "the server did not listen";
            return;
        }
        request = "GET /page.htm HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(server.BoundPort()) +
                  "\r\nCookie: TidepostForms=" + server.Cookie() + "\r\n\r\n";
        // The server answers on this thread: the probe runs beside the event loop.
        std::atomic<bool> probed{false};
        QByteArray answer;
        std::thread probe([&] {
            answer = OneRequest(server.BoundPort(), request);
            probed = true;
        });
        while (!probed) Pump();
        probe.join();
        if (!IsThePage(answer, page))
            Error = ("our server did not answer the page: " + answer.left(answer.indexOf("\r\n"))).toStdString();
    }
};

void ThroughputAgainstNginx(benchmark::State& state) {
    bench::Application();
    const int flushDelayMs = static_cast<int>(state.range(0));
    std::optional<bench::SlowDisk> disk;
    if (flushDelayMs > 0) disk.emplace(flushDelayMs);
    PageSetup s;
    if (!s.Error.empty()) {
        state.SkipWithError(s.Error.c_str());
        return;
    }
    const QByteArray& page = s.page;
    const QByteArray& request = s.request;
    const auto pumpOurs = &PageSetup::Pump;
    Nginx nginx(s.platform.DataFolder() + "/html",
                "GET /page.htm HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n", page);
    if (!nginx.Error.isEmpty()) {
        const std::string why = nginx.Error.toStdString();
        state.SkipWithError(why.c_str());
        return;
    }
    const QByteArray nginxRequest = "GET /page.htm HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(nginx.Port) +
                                    "\r\nConnection: close\r\n\r\n";
    double ours = 0, theirs = 0, serverBusy = 0;
    int stored = 0;
    for (auto _ : state) {
        // Each measured twice, in turns, so that a neighbour's load falls on both alike.
        for (int round = 0; round < 2; ++round) {
            std::optional<TextsStored> texts;
            if (disk) texts.emplace(s.f, s.platform.DataFolder() + "/Inbox");
            timespec cpu0{}, cpu1{};
            ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu0);
            const auto wall0 = std::chrono::steady_clock::now();
            ours += Rate(s.server.BoundPort(), request, page, 2.0, pumpOurs) / 2;
            if (texts) stored += texts->Stored();
            texts.reset();
            ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu1);
            const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
            serverBusy += ((cpu1.tv_sec - cpu0.tv_sec) + (cpu1.tv_nsec - cpu0.tv_nsec) / 1e9) / wall / 2;
            theirs += Rate(nginx.Port, nginxRequest, page, 2.0, [] { QThread::msleep(5); }) / 2;
        }
    }
    if (ours == 0 || theirs == 0) {
        state.SkipWithError(ours == 0 ? "our server's answers were not the page" : "nginx's answers were not the page");
        return;
    }
    state.counters["RequestsPerSecond"] = ours;
    state.counters["NginxRequestsPerSecond"] = theirs;
    state.counters["RatioToNginx"] = ours / theirs;
    // The texts the slow disk stored meanwhile: its writer was busy the whole time.
    if (disk) state.counters["TextsStored"] = stored;
    // How much of its time the server's thread was busy while ours was measured (1: a core flat out).
    state.counters["ServerThreadBusy"] = serverBusy;
}

// Exactly `state.range(0)` requests of the page, by the same clients, for counting what the server
// does per request (bench/forms-server-syscalls.sh runs it under strace with 0 and with N requests).
void ServedRequests(benchmark::State& state) {
    bench::Application();
    PageSetup s;
    if (!s.Error.empty()) {
        state.SkipWithError(s.Error.c_str());
        return;
    }
    const long total = static_cast<long>(state.range(0));
    long wrong = 0;
    for (auto _ : state) {
        std::atomic<long> issued{0}, answered{0}, failed{0};
        std::vector<std::thread> clients;
        for (int i = 0; i < kClients; ++i)
            clients.emplace_back([&] {
                while (issued++ < total) {
                    (IsThePage(OneRequest(s.server.BoundPort(), s.request), s.page) ? answered : failed)++;
                }
            });
        while (answered + failed < total) PageSetup::Pump();
        for (std::thread& t : clients) t.join();
        wrong += failed;
    }
    if (wrong > 0) state.SkipWithError("answers that were not the page");
}

struct TemplateSetup : ServerSetup {
    cHttpServerProcessing http{f, m};
    TemplateSetup() {
        f.gInboxDir = platform.DataFolder() + "/Inbox/";
        f.gOutboxDir = platform.DataFolder() + "/sent items/";
        QDir().mkpath(f.gInboxDir);
        QDir().mkpath(f.gOutboxDir);
        f.gIniEntries.Loaded = f.gIniEntries.LoadTried = true;
        f.gIniEntries.Items = {{"[outbox]", f.gOutboxDir}};
        const char* statuses[] = {"Delivered", "Conf.OK", "Failed", "Sending", "PC Cleared", "ConfReq"};
        QByteArray in, out;
        for (int i = 0; i < kLines; ++i) {
            const QByteArray day = QByteArray::number(100000 + i / 30 * 3);
            const QByteArray counter = QByteArray::number(i % 30 + 1).rightJustified(2, '0');
            in += "IN." + QByteArray::number(i % 999 + 1).rightJustified(3, '0') + ":102:0:0:12-07-03 12:00:" +
                  QByteArray::number(200 + i % 7000) + ":" + QByteArray::number(1000 + i) + ":Mem:" +
                  (i % 5 ? "Yes" : "No") + ":" + day + counter + ".in\r\n";
            out += day + counter + ".out;someone@example.org;102;E-Mail 7 Bit;12-07-03;09:05; 1234;OUT." +
                   QByteArray::number(i) + ";" + statuses[(i * 7) % 6] + ";0;0;0;0;03;07;09;05;Someone;;;Subject\r\n";
        }
        platform.WriteDataFile("Inbox/in.idx", in);
        platform.WriteDataFile("sent items/OUT.IDX", out);
        bench::ReadStoreFolders(m);
    }
};

void Template(benchmark::State& state, const QString& page, int rows) {
    bench::Application();
    TemplateSetup s;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const QString html = s.http.ReplaceTemplateTags(page);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (html.count(QStringLiteral("</tr>\r\n")) < rows) {
            state.SkipWithError("a table lacks rows");
            return;
        }
    }
    state.counters["FractionOfBudget"] = seconds / double(state.iterations()) / 0.050;
}

void BothTableTags(benchmark::State& state) {
    Template(state, "<html><%=REQUESTINBOX%><hr><%=REQUESTOUTBOX%></html>", 2048);
}
void OneTagOfAllRows(benchmark::State& state) { Template(state, "<%=REQUESTOUTBOX 30000%>", kLines); }

// What the server does for one request of the page besides the network: the checks, the page
// (held in memory) and the answer's bytes.
void AnswerWithoutNetwork(benchmark::State& state) {
    bench::Application();
    PageSetup s;
    if (!s.Error.empty()) {
        state.SkipWithError(s.Error.c_str());
        return;
    }
    for (auto _ : state) {
        std::optional<LoopbackHttpServer::Response> answer;
        const LoopbackHttpServer::Response now =
            s.server.Answer(s.request, [&answer](const LoopbackHttpServer::Response& r) { answer = r; });
        if (!now.Body.isEmpty()) answer = now;
        while (!answer) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (answer->Body != s.page) {
            state.SkipWithError("not the page");
            return;
        }
        benchmark::DoNotOptimize(LoopbackHttpServer::Format(*answer));
    }
}

BENCHMARK(ThroughputAgainstNginx)->Arg(0)->Arg(150)->ArgName("flushDelayMs")->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(1))->UseRealTime();
BENCHMARK(ServedRequests)->Arg(0)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(1))->UseRealTime();
BENCHMARK(AnswerWithoutNetwork)->Unit(benchmark::kMicrosecond);
BENCHMARK(BothTableTags)->Unit(benchmark::kMillisecond);
BENCHMARK(OneTagOfAllRows)->Unit(benchmark::kMillisecond);

}  // namespace
