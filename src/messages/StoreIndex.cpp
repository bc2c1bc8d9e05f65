#include "messages/StoreIndex.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <optional>

#include "foundation/DataFileText.h"
#include "foundation/ErrorHandling.h"
#include "foundation/Foundation.h"
#include "foundation/IndexLines.h"
#include "foundation/StoreIndexNames.h"
#include "platform/AtomicFile.h"
#include "platform/BackgroundWriter.h"
#include "platform/FileLookup.h"

namespace tidepost {

namespace {

// The section of the disk's failure box of a removal that failed: the message is gone, its line
// stays.
QString IndexNotRewritten(const Foundation& f, const FileError& err, const QString& index, const QStringList&) {
    const QString text = ComposeErrorText(QStringLiteral("cMsgLog.DeleteFromMsgLog"), err.number, err.description);
    return WithFileErrorText(f, text, err.number, index);
}

// Removes the line of `fileName` from `index`, on the writer's thread. An index that is missing is
// created empty, and one that cannot be created is no failure to tell.
FileError RemoveLine(const AnsiCodec& codec, const QString& index, const QString& fileName, const QString& staging) {
    if (!QFileInfo::exists(index) && AppendToFile(index, {})) return {};
    // Read a piece at a time; the line goes and the system copies the others.
    FileLineReader lines(index);
    // Each byte is one character: the name's bytes are compared, no line is decoded.
    const QByteArray name = codec.Encode(fileName);
    std::optional<FileSplice> gone;
    FileError err = lines.Open();
    if (!err)
        err = lines.ForEachLine([&](QByteArrayView text, qint64 start, qint64 next) {
            // Only the last field names the stored file: a free-text field may hold the same text.
            if (LastField(text, ':') != name) return false;
            gone = FileSplice{start, next - start, {}};
            return true;
        });
    if (err || !gone || codec.Decode(name) != fileName) return err;
    return SpliceFileAtomic(lines.Descriptor(), index, {*gone}, staging);
}

StoredMessageType TypeOf(const QString& ext) {
    return ext.compare(QLatin1String("egc"), Qt::CaseInsensitive) == 0 ? StoredMessageType::Egc
                                                                        : StoredMessageType::Received;
}

}  // namespace

StoreIndex::StoreIndex(Foundation& f, QString ext, std::function<QString()> folder)
    : m_f(f), m_ext(std::move(ext)), m_folder(std::move(folder)), m_store(f.Writes) {}

QString StoreIndex::Path() const {
    return FindFileNoCase(NormalizeSeparators(m_folder()), StoreIndexName(m_ext));
}

void StoreIndex::Keep(const IndexedStore::Text& text, std::function<void(const FileError&)> done) {
    m_store.Keep(text, std::move(done));
}

void StoreIndex::Keep(const IndexedStore::Text& text, QObject* receiver, std::function<void(const FileError&)> done) {
    m_store.Keep(text, [receiver = QPointer<QObject>(receiver), done = std::move(done)](const FileError& err) {
        if (receiver && done) done(err);
    });
}

void StoreIndex::Hand(std::function<FileError()> write, QObject* receiver,
                      std::function<void(const FileError&)> done) {
    // A store handed over from now on follows this rewrite.
    m_store.CloseGroup();
    BackgroundWrite job;
    // The name in any letter case is the same file to the writers.
    job.Paths = {QDir::cleanPath(NormalizeSeparators(m_folder())) + u'/' + StoreIndexName(m_ext)};
    // The caller shows the change at once: a reader of the index does not wait for it.
    job.ReadersWait = false;
    job.Write = std::move(write);
    job.Receiver = &m_receiver;
    job.Done = [receiver = QPointer<QObject>(receiver), hasReceiver = receiver != nullptr,
                done = std::move(done)](const FileError& err) {
        if (done && (!hasReceiver || receiver)) done(err);
    };
    m_f.Writes.Write(std::move(job));
}

void StoreIndex::Mark(ReadMark mark, const QString& fileName, QObject* receiver,
                      std::function<void(const FileError&)> done) {
    // Looked for, read and rewritten on the writer's thread, with a copy of the code page of now.
    Hand(
        [codec = m_f.Os.Codec, folder = m_folder(), fileName, type = TypeOf(m_ext), mark] {
            return mark == ReadMark::Read ? MarkMessageRead(codec, folder, fileName, type)
                                          : MarkMessageUnread(codec, folder, fileName, type);
        },
        receiver,
        [this, writer = MarkWriter(), done = std::move(done)](const FileError& err) {
            if (!err) m_f.StoreFailures.Succeeded(writer);
            if (done) done(err);
        });
}

void StoreIndex::Remove(const QString& fileName, QObject* receiver, std::function<void()> done) {
    if (fileName.isEmpty() || m_folder().isEmpty()) return;
    const QString index = Path();
    const QString staging = QFileInfo(index).path() + u'/' + m_ext + QStringLiteral(".tmp");
    Foundation& f = m_f;
    // The failure is told even where the receiver is gone: the message is, its line is not.
    Hand([codec = f.Os.Codec, index, fileName, staging] { return RemoveLine(codec, index, fileName, staging); },
         nullptr,
         [&f, index, writer = RemoveWriter(), receiver = QPointer<QObject>(receiver),
          hasReceiver = receiver != nullptr, done = std::move(done)](const FileError& err) {
             // Told once an episode of the disk's failures: each message deleted on a full disk
             // fails alike.
             if (err) f.StoreFailures.Failed(f, index, writer, err, index, {}, &IndexNotRewritten);
             else f.StoreFailures.Succeeded(writer);
             if (done && (!hasReceiver || receiver)) done();
         });
}

void StoreIndex::Rewrite(QString staging, std::function<bool(QByteArray& content)> change, QObject* receiver,
                         std::function<void(const FileError&)> done) {
    Hand(
        [change = std::move(change), index = Path(), staging = std::move(staging)]() -> FileError {
            QByteArray content;
            if (const FileError err = ReadFileBytes(index, content)) return err;
            return change(content) ? WriteFileAtomic(index, content, staging) : FileError{};
        },
        receiver, std::move(done));
}

}  // namespace tidepost
