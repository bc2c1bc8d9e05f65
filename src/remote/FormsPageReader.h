#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <atomic>

#include "remote/FormsPageCache.h"

namespace tidepost {

class AnsiCodec;

// What a read of a page of the forms folder found.
struct FormsPageRead {
    bool Found = false;
    // The page's text, decoded; where none was found, the error text the server answers.
    QString Text;
    // The file served, for its content type; empty where none was found.
    QString ServedFile;
    // The page's bytes in the code page when it was kept and holds no template tags (sent as they
    // stand); empty otherwise.
    QByteArray ServedBytes;
};

// The forms server's reads of the forms folder's pages, made on the data disk's writer
// (Foundation::Writes) so that the window never waits for the disk: its state (the folder's real
// path, the pages kept) is used only by the jobs of that writer, one after the other; only its
// counters are read elsewhere.
class FormsPageReader {
public:
    // `watchFolders` false: every kept page is looked at for each read, as where no watch can be set.
    explicit FormsPageReader(bool watchFolders = true) : m_pages(watchFolders) {}

    // The page `pieces` (single names, none "." or "..") of the forms folder `folder` (as its
    // setting names it), read inside it without following links; `shownName` is the name the
    // error texts give. A page asked for again is read again only when its file changed. The
    // server's requests come in rounds (`round`, 0 for none): the folder is asked once a round
    // whether anything in it changed.
    FormsPageRead Read(const AnsiCodec& codec, const QString& folder, const QStringList& pieces,
                       const QString& shownName, quint64 round);

    // How often the forms folder's real path has been worked out (once for each setting it had,
    // and when a file was missing because the folder had moved).
    int FolderResolutions() const { return m_folderResolutions.load(); }
    // How often the watch of the pages' folders was asked whether they changed.
    int ChangeLooks() const { return m_changeLooks.load(); }

private:
    // The real path of the forms folder `folder`, kept while the folder's setting stays; `again`
    // works it out anew. "" while there is no such folder.
    QString Resolved(const QString& folder, bool again);

    FormsPageCache m_pages;
    QString m_folderSetting;
    QString m_folderResolved;
    quint64 m_lookedInRound = 0;
    std::atomic<int> m_folderResolutions{0};
    std::atomic<int> m_changeLooks{0};
};

}  // namespace tidepost
