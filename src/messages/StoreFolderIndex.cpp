#include "foundation/DataFileText.h"
#include "foundation/ErrorHandling.h"
#include "foundation/Foundation.h"
#include "foundation/UsefullFileRoutines.h"
#include "messages/StoreFolder.h"
#include "platform/AtomicFile.h"

namespace tidepost {

namespace {

// The section of the disk's failure box of a removal that failed: the text and its line stay.
QString IndexNotRewritten(const Foundation& f, const FileError& err, const QString& index, const QStringList&) {
    const QString text = ComposeErrorText(QStringLiteral("cMsgLog.DeleteFromMsgLog"), err.number, err.description);
    return WithFileErrorText(f, text, err.number, index);
}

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

void StoreFolder::Mark(ReadMark mark, const QString& fileName, QObject* receiver,
                       std::function<void(const FileError&)> done) {
    const StoredMessageType type = m_rules.Type();
    // The copy shows the mark at once; each line as it was and as it becomes, to put it back.
    auto changed = std::make_shared<std::vector<std::pair<QByteArray, QByteArray>>>();
    m_index.Change([codec = m_f.Os.Codec, fileName, type, mark, changed](QByteArray& index) {
        const std::vector<FileSplice> edits = ReadMarkEdits(codec, index, fileName, type, mark);
        for (const FileSplice& edit : edits)
            changed->emplace_back(index.mid(qsizetype(edit.Offset), qsizetype(edit.Length)), edit.Bytes);
        ApplySplices(index, edits);
    });
    // Looked for, read and rewritten on the writer's thread, with a copy of the code page of now.
    Hand(
        {Path()}, false,
        [codec = m_f.Os.Codec, folder = Folder(), fileName, type, mark] {
            return mark == ReadMark::Read ? MarkMessageRead(codec, folder, fileName, type)
                                          : MarkMessageUnread(codec, folder, fileName, type);
        },
        [this, writer = MarkWriter(), changed, done = WhileLives(receiver, std::move(done))](const FileError& err) {
            if (err) {
                m_index.Change([changed](QByteArray& index) {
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

bool StoreFolder::Remove(const QString& fileName, QObject* receiver, std::function<void(const Removal&)> done,
                         bool tell) {
    if (m_rules.Logged()) {
        RemoveFromLog(fileName, receiver, std::move(done));
        return true;
    }
    const QString folder = Folder();
    if (fileName.isEmpty() || folder.isEmpty()) return false;
    const QByteArray name = m_f.Os.Codec.Encode(fileName);
    // A name the code page cannot write names no line.
    const bool encodable = m_f.Os.Codec.Decode(name) == fileName;
    std::optional<QByteArray> line;
    if (encodable) line = m_index.TakeOutLineOf(name);
    const QString index = Path();
    const QString staging = folder + u'/' + m_rules.Ext + QStringLiteral(".tmp");
    auto outcome = std::make_shared<Removal>();
    Hand(
        {index}, false,
        [index, name, encodable, staging, file = folder + u'/' + fileName, plain = IsFolderFileName(fileName),
         outcome] {
            if (encodable) outcome->Line = RemoveIndexLineOf(ResolvePath(index), name, staging, outcome->Named);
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
                if (line) m_index.Change([line = *line](QByteArray& index) { index += line; });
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

void StoreFolder::Rewrite(QString staging, std::function<bool(QByteArray& content)> change, QObject* receiver,
                          std::function<void(const FileError&)> done) {
    m_index.Change([change](QByteArray& index) { (void)change(index); });
    Hand(
        {Path()}, false,
        [change = std::move(change), index = Path(), staging = std::move(staging)]() -> FileError {
            const QString path = ResolvePath(index);
            QByteArray content;
            if (const FileError err = ReadFileBytes(path, content)) return err;
            return change(content) ? WriteFileAtomic(path, content, staging) : FileError{};
        },
        WhileLives(receiver, std::move(done)));
}

}  // namespace tidepost
