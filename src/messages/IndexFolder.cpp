#include "messages/IndexFolder.h"

#include "foundation/DataFileText.h"
#include "foundation/ErrorHandling.h"
#include "foundation/Foundation.h"
#include "foundation/UsefullFileRoutines.h"
#include "platform/AtomicFile.h"

namespace tidepost {

namespace {

// The section of the disk's failure box of a removal that failed: the text and its line stay.
QString IndexNotRewritten(const Foundation& f, const FileError& err, const QString& index, const QStringList&) {
    const QString text = ComposeErrorText(QStringLiteral("cMsgLog.DeleteFromMsgLog"), err.number, err.description);
    return WithFileErrorText(f, text, err.number, index);
}

}  // namespace

IndexFolder::IndexFolder(Foundation& f, MessageFileCounters& given, StoreFolderRules rules)
    : StoreFolder(f, given, std::move(rules)), m_index(m_rules.Lines) {}

IndexFolder::~IndexFolder() = default;

bool IndexFolder::ReadStarts(bool another) {
    // Another folder, or none read yet: nothing of the old copy holds.
    const bool drop = another || !Loaded();
    if (drop) m_index.Clear();
    m_index.ReadStarted();
    return drop;
}

void IndexFolder::ReadTaken(const QString&, const QString&, QByteArray index, const QStringList&) {
    m_index.ReadCame(index);
}

void IndexFolder::Mark(ReadMark mark, const QString& fileName, QObject* receiver,
                       std::function<void(const FileError&)> done) {
    const StoredMessageType type = m_rules.Type;
    // The copy shows the mark at once; each line as it was and as it becomes, to put it back.
    auto changed = std::make_shared<std::vector<std::pair<QByteArray, QByteArray>>>();
    m_index.Change([codec = m_f.Os.Codec, fileName, type, mark, changed](QByteArray& index) {
        const std::vector<FileSplice> edits = ReadMarkEdits(codec, index, fileName, type, mark);
        for (const FileSplice& edit : edits)
            changed->emplace_back(index.mid(qsizetype(edit.Offset), qsizetype(edit.Length)), edit.Bytes);
        ApplySplices(index, edits);
    });
    // Looked for, read and rewritten on the writer's thread, with a copy of the code page of now.
    Hand<FileError>(
        {Path()}, false,
        [codec = m_f.Os.Codec, folder = Folder(), fileName, type, mark, staging = StagingPath()] {
            return mark == ReadMark::Read ? MarkMessageRead(codec, folder, fileName, type, staging)
                                          : MarkMessageUnread(codec, folder, fileName, type, staging);
        },
        [this, writer = MarkWriter(), changed](const FileError& err) {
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
            return err;
        },
        {receiver, std::move(done)});
}

bool IndexFolder::Remove(const QString& fileName, QObject* receiver, std::function<void(const Removal&)> done,
                         bool tell) {
    const QString folder = Folder();
    if (fileName.isEmpty() || folder.isEmpty()) return false;
    const QByteArray name = m_f.Os.Codec.Encode(fileName);
    // A name the code page cannot write names no line.
    const bool encodable = m_f.Os.Codec.Decode(name) == fileName;
    std::optional<QByteArray> line;
    if (encodable) line = m_index.TakeOutLineOf(name);
    const QString index = Path();
    auto outcome = std::make_shared<Removal>();
    Hand<Removal>(
        {index}, false,
        [index, name, encodable, lines = m_rules.Lines, staging = StagingPath(), file = folder + u'/' + fileName,
         plain = IsFolderFileName(fileName), outcome] {
            if (encodable)
                outcome->Line = RemoveIndexLineOf(ResolvePath(index), name, lines, staging, outcome->Named);
            // A file whose line stays stays too: a file without its line would be shown nowhere.
            if (outcome->Line || !plain) return FileError{};
            const QString path = ResolvePath(file);
            if (IsExistingFile(path)) outcome->File = RemoveFile(path);
            return FileError{};
        },
        [this, index, fileName, line, outcome, tell, writer = RemoveWriter()](const FileError&) {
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
            return *outcome;
        },
        {receiver, std::move(done)});
    return line.has_value();
}

void IndexFolder::Rewrite(std::function<bool(QByteArray& content)> change, QObject* receiver,
                          std::function<void(const FileError&)> done) {
    m_index.Change([change](QByteArray& index) { (void)change(index); });
    Hand<FileError>(
        {Path()}, false,
        [change = std::move(change), index = Path(), staging = StagingPath()]() -> FileError {
            const QString path = ResolvePath(index);
            QByteArray content;
            if (const FileError err = ReadFileBytes(path, content)) return err;
            return change(content) ? WriteFileAtomic(path, content, staging) : FileError{};
        },
        [](const FileError& err) { return err; }, {receiver, std::move(done)});
}

}  // namespace tidepost
