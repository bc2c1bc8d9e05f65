#pragma once
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace tidepost::test {

// A FIFO under the staging name a write of a file uses (`path` + ".tmp~"), which nobody reads: the
// write's open waits there as on a network disk that stopped answering. Going, it reads the FIFO,
// so that the write goes on; it then fails (a FIFO cannot be flushed) and removes the name, and
// the file stays as it was. Until that is seen the read end stays open: a write into a FIFO
// without a reader would end the test program.
class HungStaging {
public:
    explicit HungStaging(const QString& path) : m_name(QFile::encodeName(path + ".tmp~")) {
        m_made = ::mkfifo(m_name.constData(), 0600) == 0;
    }
    ~HungStaging() {
        if (!m_made) return;
        const int reader = ::open(m_name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        struct stat st {};
        while (::lstat(m_name.constData(), &st) == 0 && S_ISFIFO(st.st_mode) &&
               std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (::lstat(m_name.constData(), &st) == 0 && S_ISFIFO(st.st_mode)) {
            // Nobody opened it (the write never came): the reader is kept, in case it still comes.
            ::unlink(m_name.constData());
            return;
        }
        if (reader >= 0) ::close(reader);
    }
    HungStaging(const HungStaging&) = delete;
    HungStaging& operator=(const HungStaging&) = delete;

    bool Made() const { return m_made; }

private:
    QByteArray m_name;
    bool m_made = false;
};

}  // namespace tidepost::test
