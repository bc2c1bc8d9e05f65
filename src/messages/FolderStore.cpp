#include "messages/FolderStore.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

#include "foundation/DataFileText.h"
#include "foundation/ErrorHandling.h"
#include "foundation/Foundation.h"
#include "foundation/IndexLines.h"
#include "foundation/StoreIndexNames.h"
#include "foundation/UsefullFileRoutines.h"
#include "messages/MessageFileNames.h"
#include "platform/AtomicFile.h"
#include "platform/BackgroundWriter.h"
#include "platform/FileLookup.h"
#include "platform/IClock.h"

namespace tidepost {

namespace {

// The section of the disk's failure box of a removal that failed: the text and its line stay.
QString IndexNotRewritten(const Foundation& f, const FileError& err, const QString& index, const QStringList&) {
    const QString text = ComposeErrorText(QStringLiteral("cMsgLog.DeleteFromMsgLog"), err.number, err.description);
    return WithFileErrorText(f, text, err.number, index);
}

// The first line of an index whose file name (the last ":" field) is `name`; the same rule for the
// file and for the owner's copy of it.
template <typename Lines>
FileError FindLineOf(const Lines& lines, QByteArrayView name, std::optional<FileSplice>& found) {
    return lines.ForEachLine([&](QByteArrayView text, qint64 start, qint64 next) {
        // Only the last field names the stored file: a free-text field may hold the same text.
        if (LastField(text, ':') != name) return false;
        found = FileSplice{start, next - start, {}};
        return true;
    });
}

// Removes the line of `name` from the index file, on the writer's thread. An index that is missing
// is created empty, and one that cannot be created is no failure to tell. Whether it held one.
FileError RemoveLineFromFile(const QString& index, const QByteArray& name, const QString& staging, bool& named) {
    named = false;
    if (!QFileInfo::exists(index) && AppendToFile(index, {})) return {};
    // Read a piece at a time; the line goes and the system copies the others.
    FileLineReader lines(index);
    std::optional<FileSplice> gone;
    FileError err = lines.Open();
    if (!err) err = FindLineOf(lines, name, gone);
    if (err || !gone) return err;
    named = true;
    return SpliceFileAtomic(lines.Descriptor(), index, {*gone}, staging);
}

// The line of `name` taken out of the copy; what it was, with its line end, or none.
std::optional<QByteArray> TakeLineOut(QByteArray& index, const QByteArray& name) {
    std::optional<FileSplice> gone;
    (void)FindLineOf(BytesLineReader(index), name, gone);
    if (!gone) return std::nullopt;
    QByteArray line = index.mid(qsizetype(gone->Offset), qsizetype(gone->Length));
    index.remove(qsizetype(gone->Offset), qsizetype(gone->Length));
    return line;
}

// The last line of the copy that is `line` exactly, taken out: the line a store appended, which an
// older line naming the same file (its file long gone) must not stand in for.
void TakeExactLineOut(QByteArray& index, const QByteArray& line) {
    for (qsizetype at = index.lastIndexOf(line); at >= 0; at = at > 0 ? index.lastIndexOf(line, at - 1) : -1) {
        const qsizetype end = at + line.size();
        const bool startsLine = at == 0 || index[at - 1] == '\n' || index[at - 1] == '\r';
        const bool endsLine = end == index.size() || index[end] == '\r' || index[end] == '\n';
        if (!startsLine || !endsLine) continue;
        qsizetype next = end;
        if (next < index.size() && index[next] == '\r') ++next;
        if (next < index.size() && index[next] == '\n') ++next;
        index.remove(at, next - at);
        return;
    }
}

// A line appended to the copy as AppendLineToFile appends it to the file: a last line left
// without its line end is ended first.
void AppendLine(QByteArray& index, const QByteArray& line) {
    if (!index.isEmpty() && !index.endsWith('\n') && !index.endsWith('\r')) index += "\r\n";
    index += line + "\r\n";
}

StoredMessageType TypeOf(const QString& ext) {
    return ext.compare(QLatin1String("egc"), Qt::CaseInsensitive) == 0 ? StoredMessageType::Egc
                                                                        : StoredMessageType::Received;
}

}  // namespace

FolderStore::FolderStore(Foundation& f, MessageFileCounters& given, QString ext, std::function<QString()> folder)
    : m_f(f), m_given(given), m_ext(std::move(ext)), m_folder(std::move(folder)), m_store(f.Writes, m_onDisk) {}

FolderStore::~FolderStore() = default;

QString FolderStore::Folder() const {
    const QString folder = m_folder();
    return folder.isEmpty() ? QString() : QDir::cleanPath(NormalizeSeparators(folder));
}

QString FolderStore::IndexName() const { return StoreIndexName(m_ext); }

StoredMessageType FolderStore::Type() const { return TypeOf(m_ext); }

QString FolderStore::Path() const {
    if (Loaded() && !m_indexPath.isEmpty()) return m_indexPath;
    return Folder() + u'/' + IndexName();
}

bool FolderStore::Loaded() const { return m_loaded && !m_loadFailure && m_loadedFolder == Folder(); }

void FolderStore::Load() {
    if (Folder() == m_loadedFolder && (m_loading || (m_loaded && !m_loadFailure))) return;
    Read();
}

void FolderStore::Reload() { Read(); }

void FolderStore::Change(const std::function<void(QByteArray& index)>& change) {
    change(m_index);
    if (m_loading) m_sinceRead.push_back(change);
}

void FolderStore::Read() {
    const QString folder = Folder();
    const bool another = folder != m_loadedFolder;
    if (another || !Loaded()) {
        // Another folder, or none read yet: nothing of the old copy holds.
        if (another) m_readOnce = false;
        m_loaded = false;
        m_index.clear();
        m_names = StoredNames();
    }
    m_loadedFolder = folder;
    m_loading = true;
    m_loadingSinceMs = m_f.Os.Clock ? m_f.Os.Clock->MonotonicMs() : 0;
    if (WaitingStarted) WaitingStarted();
    // A failure stays told until the read again tells otherwise.
    if (another) m_loadFailure = {};
    m_sinceRead.clear();
    m_namesSinceRead.clear();
    const quint64 generation = ++m_loadGeneration;
    struct Read {
        QString IndexPath;
        QByteArray Index;
        QStringList Names;
        FileError Failure;
    };
    auto read = std::make_shared<Read>();
    BackgroundWrite job;
    job.Paths = {folder + u'/' + IndexName()};
    job.ReadersWait = false;
    job.Write = [folder, name = IndexName(), read, onDisk = m_onDisk] {
        const WriteOnDisk counted(onDisk);
        if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
            read->Failure = {kErrPathNotFound, QStringLiteral("Path not found")};
            return FileError{};
        }
        if ((read->Failure = ListStoredNames(folder, read->Names))) return FileError{};
        read->IndexPath = FindFileNoCase(folder, name);
        // A missing index is made here, once, under the one name the stores then append to.
        if (!QFileInfo::exists(read->IndexPath)) read->Failure = AppendToFile(read->IndexPath, {});
        if (!read->Failure) read->Failure = ReadFileBytes(read->IndexPath, read->Index);
        return FileError{};
    };
    job.Receiver = &m_receiver;
    job.Done = [this, generation, read](const FileError&) {
        Loaded(generation, read->IndexPath, read->Index, read->Names, read->Failure);
    };
    m_f.Writes.Write(std::move(job));
}

void FolderStore::Loaded(quint64 generation, const QString& indexPath, const QByteArray& index,
                         const QStringList& names, const FileError& failure) {
    if (generation != m_loadGeneration) return;
    m_loading = false;
    m_loaded = true;
    m_readOnce = true;
    m_loadFailure = failure;
    if (!failure) {
        m_indexPath = indexPath;
        m_index = index;
        for (const auto& change : m_sinceRead) change(m_index);
        // The folder as listed, and the names handed out since.
        m_names = StoredNames();
        m_names.Load(names + m_namesSinceRead);
    }
    m_sinceRead.clear();
    m_namesSinceRead.clear();
    if (m_waiting.empty()) m_left.clear();
    auto waiting = std::move(m_whenLoaded);
    m_whenLoaded.clear();
    for (auto& [receiver, then] : waiting)
        if (receiver && then) then();
}

void FolderStore::WhenLoaded(QObject* receiver, std::function<void()> then) {
    if (!m_loading) {
        if (then) then();
        return;
    }
    m_whenLoaded.emplace_back(receiver, std::move(then));
}

quint64 FolderStore::StartWaiting(const QString& label, qint64 bytes) {
    const quint64 id = ++m_lastWaiting;
    m_waiting[id] = {label, bytes, m_f.Os.Clock ? m_f.Os.Clock->MonotonicMs() : 0};
    m_bytesWaiting += bytes;
    if (WaitingStarted) WaitingStarted();
    return id;
}

void FolderStore::StopWaiting(quint64 id) {
    const auto it = m_waiting.find(id);
    if (it == m_waiting.end()) return;
    m_bytesWaiting -= it->second.Bytes;
    m_waiting.erase(it);
    // The disk answers: the next download fetches what was left on the transceiver.
    if (m_waiting.empty() && !m_loading) m_left.clear();
}

QStringList FolderStore::Fetchable(const QList<Offered>& offered) {
    m_left.clear();
    // A folder whose first read waits for the disk can hold no text at all.
    const bool canHold = Loaded() || !m_loading;
    qint64 bytes = m_bytesWaiting;
    qsizetype texts = qsizetype(m_waiting.size());
    QStringList fetchable;
    for (const Offered& text : offered) {
        if (!text.Alarm && !(canHold && bytes + text.Bytes <= m_bound.Bytes && texts < m_bound.Texts)) {
            if (!m_left.contains(text.Label)) m_left.append(text.Label);
            continue;
        }
        bytes += text.Bytes;
        ++texts;
        fetchable.append(text.Label);
    }
    return fetchable;
}

bool FolderStore::MayWait(const QString& label, qint64 bytes, bool alarm) {
    if (alarm || HasRoomFor(bytes)) return true;
    if (!m_left.contains(label)) m_left.append(label);
    return false;
}

QStringList FolderStore::WaitingLabels() const {
    QStringList labels;
    for (const auto& [id, text] : m_waiting)
        if (!labels.contains(text.Label)) labels.append(text.Label);
    return labels;
}

qint64 FolderStore::WaitingSinceMs() const { return m_waiting.empty() ? -1 : m_waiting.begin()->second.SinceMs; }

bool FolderStore::IsWaiting(const QString& label) const {
    for (const auto& [id, text] : m_waiting)
        if (text.Label == label) return true;
    return false;
}

QString FolderStore::Keep(const Text& text, QObject* receiver, std::function<void(const Kept&)> done) {
    if (!Loaded()) return {};
    if (!MayWait(text.Label, text.Content.size(), text.Alarm)) return {};
    const QString folder = Folder();
    const QDate day = m_f.Os.Clock->Now().date();
    const QString name = m_names.TakeNewName(m_given, folder, m_ext, day);
    if (name.isEmpty()) return {};
    if (m_loading) m_namesSinceRead.append(name);
    const QByteArray line = text.LineOf(name);
    Change([line](QByteArray& index) { AppendLine(index, line); });
    const quint64 id = StartWaiting(text.Label, text.Content.size());
    IndexedStore::Text stored;
    stored.File = folder + u'/' + name;
    // On the writer: a name another program took meanwhile gives way to the disk's next free one.
    stored.WriteFile = [given = &m_given, day, folder, ext = m_ext, content = text.Content](QString& file) {
        return WriteNewMessageFile(*given, day, folder, ext, content, file);
    };
    stored.LineOf = text.LineOf;
    stored.Index = folder + u'/' + IndexName();
    stored.Line = line;
    stored.Room = text.Room;
    m_store.Keep(stored, [this, id, name, line, room = text.Room, receiver = QPointer<QObject>(receiver),
                          hasReceiver = receiver != nullptr, done = std::move(done)](
                             const IndexedStore::Outcome& outcome) {
        StopWaiting(id);
        if (!outcome.Removed.isEmpty() && room.Remove) {
            Change([remove = room.Remove, removed = outcome.Removed](QByteArray& index) { remove(index, removed); });
            for (const QString& gone : outcome.Removed) m_names.Free(gone);
        }
        const QString given = outcome.Name.isEmpty() ? name : outcome.Name;
        if (given != name) {
            // A file took the name meanwhile: it stays taken, and the text went under the next.
            m_names.Take(given);
            if (m_loading) m_namesSinceRead.append(given);
            Change([line, now = outcome.Line](QByteArray& index) {
                TakeExactLineOut(index, line);
                AppendLine(index, now);
            });
        }
        if (outcome.Failure && !outcome.LineLeft) {
            // Nothing of it stays: its line leaves the copy and its name is free.
            Change([now = outcome.Line](QByteArray& index) { TakeExactLineOut(index, now); });
            if (outcome.Failure.number != kErrFileAlreadyExists) m_names.Free(given);
        }
        if (done && (!hasReceiver || receiver)) done({given, outcome.Line, outcome.Failure, outcome.Removed});
    });
    return name;
}

void FolderStore::Flush(const QString& fileName, const QString& label, QObject* receiver,
                        std::function<void(const FileError&)> done) {
    const QString folder = Folder();
    const quint64 id = StartWaiting(label, 0);
    IndexedStore::Text text;
    if (!fileName.isEmpty()) text.File = folder + u'/' + fileName;
    text.Index = folder + u'/' + IndexName();
    m_store.Keep(text, [this, id, receiver = QPointer<QObject>(receiver), hasReceiver = receiver != nullptr,
                        done = std::move(done)](const IndexedStore::Outcome& outcome) {
        StopWaiting(id);
        if (done && (!hasReceiver || receiver)) done(outcome.Failure);
    });
}

void FolderStore::Hand(std::function<FileError()> write, std::function<void(const FileError&)> outcome) {
    // A store handed over from now on follows this change.
    m_store.CloseGroup();
    BackgroundWrite job;
    job.Paths = {Folder() + u'/' + IndexName()};
    job.ReadersWait = false;
    job.Write = [write = std::move(write), onDisk = m_onDisk] {
        const WriteOnDisk counted(onDisk);
        return write();
    };
    job.Receiver = &m_receiver;
    job.Done = std::move(outcome);
    m_f.Writes.Write(std::move(job));
}

namespace {
// The caller's `done`, only while its receiver lives (always, without one).
template <typename... Args>
std::function<void(const Args&...)> WhileLives(QObject* receiver, std::function<void(const Args&...)> done) {
    if (!done) return {};
    return [receiver = QPointer<QObject>(receiver), hasReceiver = receiver != nullptr,
            done = std::move(done)](const Args&... args) {
        if (!hasReceiver || receiver) done(args...);
    };
}
}  // namespace

void FolderStore::Mark(ReadMark mark, const QString& fileName, QObject* receiver,
                       std::function<void(const FileError&)> done) {
    const StoredMessageType type = Type();
    // The copy shows the mark at once; each line as it was and as it becomes, to put it back.
    auto changed = std::make_shared<std::vector<std::pair<QByteArray, QByteArray>>>();
    Change([codec = m_f.Os.Codec, fileName, type, mark, changed](QByteArray& index) {
        const std::vector<FileSplice> edits = ReadMarkEdits(codec, index, fileName, type, mark);
        for (const FileSplice& edit : edits)
            changed->emplace_back(index.mid(qsizetype(edit.Offset), qsizetype(edit.Length)), edit.Bytes);
        ApplySplices(index, edits);
    });
    // Looked for, read and rewritten on the writer's thread, with a copy of the code page of now.
    Hand(
        [codec = m_f.Os.Codec, folder = Folder(), fileName, type, mark] {
            return mark == ReadMark::Read ? MarkMessageRead(codec, folder, fileName, type)
                                          : MarkMessageUnread(codec, folder, fileName, type);
        },
        [this, writer = MarkWriter(), changed, done = WhileLives(receiver, std::move(done))](const FileError& err) {
            if (err) {
                Change([changed](QByteArray& index) {
                    for (const auto& [was, became] : *changed) {
                        const qsizetype at = index.indexOf(became);
                        if (at >= 0) index.replace(at, became.size(), was);
                    }
                });
            } else {
                m_f.StoreFailures.Succeeded(writer);
            }
            if (done) done(err);
        });
}

bool FolderStore::Remove(const QString& fileName, QObject* receiver, std::function<void(const Removal&)> done,
                         bool tell) {
    const QString folder = Folder();
    if (fileName.isEmpty() || folder.isEmpty()) return false;
    const QByteArray name = m_f.Os.Codec.Encode(fileName);
    // A name the code page cannot write names no line.
    const bool encodable = m_f.Os.Codec.Decode(name) == fileName;
    std::optional<QByteArray> line;
    if (encodable) line = TakeLineOut(m_index, name);
    if (line && m_loading) m_sinceRead.push_back([name](QByteArray& index) { (void)TakeLineOut(index, name); });
    const QString index = Path();
    const QString staging = folder + u'/' + m_ext + QStringLiteral(".tmp");
    auto outcome = std::make_shared<Removal>();
    Hand(
        [index, name, encodable, staging, file = folder + u'/' + fileName, plain = IsFolderFileName(fileName),
         outcome] {
            if (encodable) outcome->Line = RemoveLineFromFile(ResolvePath(index), name, staging, outcome->Named);
            // A file whose line stays stays too: a file without its line would be shown nowhere.
            if (outcome->Line || !plain) return FileError{};
            const QString path = ResolvePath(file);
            if (IsExistingFile(path)) outcome->File = RemoveFile(path);
            return FileError{};
        },
        [this, index, fileName, line, outcome, tell, writer = RemoveWriter(),
         done = WhileLives(receiver, std::move(done))](const FileError&) {
            Foundation& f = m_f;
            if (outcome->Line) {
                // The line is in the index still: the copy takes it back.
                if (line) Change([line = *line](QByteArray& index) { index += line; });
                // Told once an episode of the disk's failures: each text deleted on a full disk
                // fails alike.
                if (tell) f.StoreFailures.Failed(f, index, writer, outcome->Line, index, {}, &IndexNotRewritten);
            } else {
                f.StoreFailures.Succeeded(writer);
                if (!outcome->File) m_names.Free(fileName);
            }
            if (done) done(*outcome);
        });
    return line.has_value();
}

void FolderStore::Rewrite(QString staging, std::function<bool(QByteArray& content)> change, QObject* receiver,
                          std::function<void(const FileError&)> done) {
    Change([change](QByteArray& index) { (void)change(index); });
    Hand(
        [change = std::move(change), index = Path(), staging = std::move(staging)]() -> FileError {
            const QString path = ResolvePath(index);
            QByteArray content;
            if (const FileError err = ReadFileBytes(path, content)) return err;
            return change(content) ? WriteFileAtomic(path, content, staging) : FileError{};
        },
        WhileLives(receiver, std::move(done)));
}

}  // namespace tidepost
