#include "remote/FormsPageReader.h"

#include "platform/AnsiCodec.h"
#include "platform/FileBeneath.h"
#include "platform/FileFacts.h"

namespace tidepost {

FormsPageRead FormsPageReader::Read(const AnsiCodec& codec, const QString& folder, const QStringList& pieces,
                                    const QString& shownName, quint64 round) {
    // One question to the watch a round: each request of the round had arrived before it was asked.
    if (round == 0 || round != m_lookedInRound) {
        m_lookedInRound = round;
        ++m_changeLooks;
        m_pages.Refresh();
    }
    m_pages.DecodedWith(codec.CodePage());
    const QString below = pieces.join(u'/');
    if (!m_folderResolved.isEmpty() && folder == m_folderSetting) {
        // A page asked for again is read again only when its file changed.
        if (const FormsPageCache::Page* kept = m_pages.Find(m_folderResolved + u'/' + below))
            return {true, kept->Text, kept->Path, kept->Encoded};
    }
    // The folder's real path is worked out once for its setting; each file is then opened inside
    // it without following links. A missing file may mean that the folder itself was moved: its
    // path is worked out again before the answer is given.
    const QString resolved = Resolved(folder, false);
    FileBeneath file;
    if (!resolved.isEmpty()) file = ReadFileBeneath(resolved, pieces);
    if (file.Result == FileBeneath::Missing && Resolved(folder, true) != resolved && !m_folderResolved.isEmpty())
        file = ReadFileBeneath(m_folderResolved, pieces);
    FormsPageRead read;
    if (file.Result == FileBeneath::Missing) {
        read.Text = QStringLiteral("404: File ") + shownName.toHtmlEscaped() + QStringLiteral(" not found");
        return read;
    }
    if (file.Result != FileBeneath::Read) {
        read.Text = QStringLiteral("404: Error loading file ") + shownName.toHtmlEscaped();
        return read;
    }
    read.Found = true;
    read.Text = codec.Decode(file.Bytes);
    read.ServedFile = file.Path;
    const QString keptAs = m_folderResolved + u'/' + below;
    if (FormsPageCache::MayKeep(keptAs, file.Path, file.Stamp)) {
        // A page without template tags goes out as it stands: its bytes are encoded once.
        const QByteArray encoded =
            read.Text.contains(QLatin1String("<%=")) ? QByteArray() : codec.Encode(read.Text);
        m_pages.Keep(keptAs, {read.Text, file.Path, file.Stamp, std::move(file.Bytes), encoded});
    }
    return read;
}

QString FormsPageReader::Resolved(const QString& folder, bool again) {
    if (again || folder != m_folderSetting || m_folderResolved.isEmpty()) {
        ++m_folderResolutions;
        m_folderSetting = folder;
        m_folderResolved = CanonicalPathOf(folder);
    }
    return m_folderResolved;
}

}  // namespace tidepost
