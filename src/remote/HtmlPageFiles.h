#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

namespace tidepost {

struct Foundation;

// The one owner of the pages that remote configuration writes below the data folder's "html"
// folder (the forms server serves them from there). It keeps nothing in memory: the forms server
// reads the pages from the disk, and a page is served once its write has landed.
//
// Who writes: the data disk's writer (Foundation::Writes), so the window thread never waits for
// the disk: every look at the folder (its real path, a folder or link on the way that would lead
// out of it, whether the page exists) is made there, just before the write. What counts as on
// the disk: a page once its outcome comes without error (the page is then written, renamed into
// place and its folder flushed). The outcome's lines go to the packet's log; a failed write is
// also told by a queued box.
class HtmlPageFiles {
public:
    explicit HtmlPageFiles(Foundation& f) : m_f(f) {}

    // Writes `content` as `name` in `folder` below "html" ("" for html itself, "/" separated, no
    // piece "." or ".."), made where it is missing. Its lines go to `logFile` of the data folder
    // ("" for none), each beginning with `command` and ":". `pathLine` is logged where a folder of
    // the path leads out of html: nothing is written then. `done` follows the lines of the
    // outcome, true once the page is on the disk.
    void Save(const QString& folder, const QString& name, const QByteArray& content, const QString& command,
              const QString& pathLine, const QString& logFile, std::function<void(bool saved)> done);

private:
    Foundation& m_f;
};

}  // namespace tidepost
