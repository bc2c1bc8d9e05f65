#pragma once
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "messages/StoreFolderRules.h"
#include "platform/FileError.h"

namespace tidepost {

// The index of a store folder of texts from the transceiver (in.idx, egc.idx) as its owner holds it
// in memory: read on the owner's writer, then changed by each verb as it is called, so that it is
// the index as the writes handed over leave it. A change made while a read is on its way is made
// again in the bytes the read brings. Lines name their files as the folder's rules say.
class IndexCopy {
public:
    explicit IndexCopy(IndexLineFormat lines) : m_lines(lines) {}
    const QByteArray& Bytes() const { return m_bytes; }
    // Nothing of the index is known (another folder, or none read yet).
    void Clear() { m_bytes.clear(); }
    // A read is on its way: what changes from now on is remembered for the bytes it brings.
    void ReadStarted() { m_sinceRead.clear(); m_reading = true; }
    // The read came: its bytes, with every change made since made again; or (`bytes` none) it
    // failed, and the copy stays as it was.
    void ReadCame(const std::optional<QByteArray>& bytes);

    // Changes the copy (and again the copy a read on its way brings).
    void Change(const std::function<void(QByteArray& index)>& change);
    // A line appended as AppendLineToFile appends it to the file: a last line left without its
    // line end is ended first.
    void Append(const QByteArray& line);
    // The last line that is `line` exactly taken out: the line a keep appended, which an older line
    // naming the same file (its file long gone) must not stand in for.
    void TakeOutExactly(const QByteArray& line);
    // The first line whose file name is `name` taken out; what it was, with its line end, or none.
    std::optional<QByteArray> TakeOutLineOf(const QByteArray& name);

private:
    IndexLineFormat m_lines;
    QByteArray m_bytes;
    bool m_reading = false;
    std::vector<std::function<void(QByteArray&)>> m_sinceRead;
};

// On the writer: removes the first line of the index file `index` whose file name is `name` (as
// `lines` name their files), rewritten through `staging`. An index that is missing is created empty, and one that cannot be
// created is no failure to tell. `named`: it held such a line.
FileError RemoveIndexLineOf(const QString& index, const QByteArray& name, IndexLineFormat lines, const QString& staging,
                            bool& named);

}  // namespace tidepost
