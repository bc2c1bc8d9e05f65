#pragma once
// The four stores at the size a ship reaches after years of traffic: 30,000 lines each in in.idx,
// OUT.IDX and egc.idx with the 30,000 message files they name beside each, and 30,000 entries in
// address.dat, written into a data folder laid out as the default settings file names it.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <fcntl.h>
#include <unistd.h>

namespace tidepost::bench {

inline constexpr int kStoreLines = 30000;

// The spelling of the index files: a folder may hold them in small letters, or in capitals as
// another program (or an older start of this one) made them.
enum class IndexSpelling { Small, Capitals };

inline QString InboxIndexName(IndexSpelling s) { return s == IndexSpelling::Capitals ? "IN.IDX" : "in.idx"; }
inline QString OutboxIndexName(IndexSpelling s) { return s == IndexSpelling::Capitals ? "OUT.IDX" : "out.idx"; }
inline QString EgcIndexName(IndexSpelling s) { return s == IndexSpelling::Capitals ? "EGC.IDX" : "egc.idx"; }
// The spelling a benchmark's argument 0 or 1 asks for.
inline IndexSpelling SpellingOf(long long arg) { return arg ? IndexSpelling::Capitals : IndexSpelling::Small; }

// Files of the names `name(0)` to `name(count - 1)` in `folder`, empty unless `content` is given:
// the message files an index names. Their number, not their content, is what a look-up in the
// folder meets; a clean-up counts the bytes they give back.
template <typename Name>
inline void WriteMessageFiles(const QString& folder, Name name, int count = kStoreLines, QByteArrayView content = {}) {
    for (int i = 0; i < count; ++i) {
        const int fd = ::open(QFile::encodeName(folder + "/" + name(i)).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) continue;
        if (!content.isEmpty()) {
            [[maybe_unused]] const ssize_t written = ::write(fd, content.data(), size_t(content.size()));
        }
        ::close(fd);
    }
}

inline QString InboxFileName(int i) { return QString("26%1.txt").arg(i, 8, 10, QLatin1Char('0')); }

// Every third message unread.
inline QByteArray InboxIndexText(int lines = kStoreLines) {
    QByteArray text;
    for (int i = 0; i < lines; ++i)
        text += QString("MSG%1:112:%2:0:26-12-%3 14:%4: 512:%5:Direct:%6:%7\r\n")
                    .arg(i)
                    .arg(i % 4)
                    .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                    .arg(i % 60, 2, 10, QLatin1Char('0'))
                    .arg(100000 + i)
                    .arg(i % 3 ? "Yes" : "No")
                    .arg(InboxFileName(i))
                    .toLatin1();
    return text;
}

inline QString OutboxFileName(int i) { return QString("26%1.out").arg(i, 8, 10, QLatin1Char('0')); }

// With `unfinished`, the last line is a submission still "Initiated" without a reference, as a
// program that ended while sending leaves it.
inline QByteArray OutboxLogText(bool unfinished, int lines = kStoreLines) {
    QByteArray text;
    for (int i = 0; i < lines; ++i) {
        const bool open = unfinished && i == lines - 1;
        text += QString("26%1.out;alice@example.org;112;E-Mail 7 Bit;12-07-%3;09:%4; 12;%2;%5;0;0;0;0;03;07;"
                        "09;05;Alice;;;Hello\r\n")
                    .arg(i, 8, 10, QLatin1Char('0'))
                    .arg(open ? QString("<None>") : QString::number(i))
                    .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                    .arg(i % 60, 2, 10, QLatin1Char('0'))
                    .arg(open ? "Initiated" : "Delivered")
                    .toLatin1();
    }
    return text;
}

inline QString EgcFileName(int i) { return QString("26%1.egc").arg(i, 8, 10, QLatin1Char('0')); }

inline QByteArray EgcIndexText(int lines = kStoreLines) {
    QByteArray text;
    for (int i = 0; i < lines; ++i)
        text += QString("EGC.%1:112:4:%2:0:2026-12-10 14:05: 512:%3:0:%4:%5\r\n")
                    .arg(i % 1000, 3, 10, QLatin1Char('0'))
                    .arg(i % 4)
                    .arg(100000 + i)
                    .arg(i % 3 ? "Yes" : "No")
                    .arg(EgcFileName(i))
                    .toLatin1();
    return text;
}

inline QByteArray AddressBookText(int entries = kStoreLines) {
    static constexpr const char* kTypes[] = {"Email", "Telex", "Fax", "InmC", "DNID"};
    QByteArray file;
    for (int i = 0; i < entries; ++i) {
        file += "Contact" + QByteArray::number(i) + ":" + kTypes[i % 5] + ":" + (i % 2 ? "7" : "5") + ":" +
                QByteArray::number(100000000 + i * 7);
        if (i % 3 == 0) file += ":" + QByteArray::number(i % 100);
        file += "\r\n";
    }
    return file;
}

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

// The inbox index and its message files in `folder`.
inline void WriteInboxStore(const QString& folder, IndexSpelling spelling) {
    WriteBytes(folder + "/" + InboxIndexName(spelling), InboxIndexText());
    WriteMessageFiles(folder, InboxFileName);
}

// The outbox log and its message files in `folder`.
inline void WriteSentItemsStore(const QString& folder, IndexSpelling spelling, bool unfinishedSubmission = false) {
    WriteBytes(folder + "/" + OutboxIndexName(spelling), OutboxLogText(unfinishedSubmission));
    WriteMessageFiles(folder, OutboxFileName);
}

// The EGC index and its files in `folder`.
inline void WriteEgcStore(const QString& folder, IndexSpelling spelling) {
    WriteBytes(folder + "/" + EgcIndexName(spelling), EgcIndexText());
    WriteMessageFiles(folder, EgcFileName);
}

// The four stores in the folders "inbox/", "sent items/", "egc/" and "addressbook/" of `data`.
inline void WriteFourStores(const QString& data, bool unfinishedSubmission, IndexSpelling spelling = IndexSpelling::Small) {
    for (const char* folder : {"inbox", "sent items", "egc", "addressbook"}) QDir().mkpath(data + "/" + folder);
    WriteInboxStore(data + "/inbox", spelling);
    WriteSentItemsStore(data + "/sent items", spelling, unfinishedSubmission);
    WriteEgcStore(data + "/egc", spelling);
    WriteBytes(data + "/addressbook/address.dat", AddressBookText());
}

// Resident memory of this process in MiB.
inline double ResidentMiB() {
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

// The most resident memory this process has had so far, in MiB.
inline double PeakResidentMiB() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

}  // namespace tidepost::bench
