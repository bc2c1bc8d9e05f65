#include "foundation/FileDialogStart.h"

#include <optional>
#include <utility>

#include "foundation/Foundation.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/MlStrings.h"
#include "foundation/MlText.h"
#include "platform/FileLookup.h"
#include "platform/PathNames.h"

namespace tidepost {

QString AllFilesFilter(const Foundation& f) { return MlText(f, 4126, "All Files") + QStringLiteral(" (*)"); }

FileDialogStart::FileDialogStart(Foundation& f)
    : m_f(f), m_ask(kDialogFolderLookBound, [this](Waiting waiting) { BoundPassed(std::move(waiting)); }) {}

void FileDialogStart::Ask(const QString& folder, QObject* receiver, std::function<void(const DialogStart&)> open) {
    Waiting waiting;
    waiting.Folder = NormalizeSeparators(folder);
    if (waiting.Folder.trimmed().isEmpty()) waiting.Folder.clear();
    waiting.Home = HomeFolder();
    waiting.Open = std::move(open);
    waiting.Unanswered = {waiting.Home, CurrentFolder()};
    waiting.Unanswered.removeDuplicates();
    QStringList looks = waiting.Unanswered;
    if (!waiting.Folder.isEmpty() && !looks.contains(waiting.Folder)) looks.append(waiting.Folder);
    const quint64 generation = m_ask.Ask(std::move(waiting), receiver);
    for (const QString& look : looks)
        m_looks.Look(look, m_ask.Context(), [this, generation, look](bool found) { Looked(generation, look, found); });
}

void FileDialogStart::Looked(quint64 generation, const QString& folder, bool found) {
    // The answer of a look another dialogue asked for: that one has gone.
    Waiting* looking = m_ask.Waits(generation);
    if (!looking) return;
    if (folder == looking->Folder) looking->FolderFound = found;
    looking->Unanswered.removeAll(folder);
    if (!looking->Unanswered.isEmpty() || (!looking->Folder.isEmpty() && !looking->FolderFound)) return;
    std::optional<Waiting> waiting = m_ask.End(generation);
    if (!waiting) return;
    // This is a look's answer, posted by its thread: the dialog may open here.
    if (waiting->Folder.isEmpty()) {
        waiting->Open({waiting->Home, {}});
        return;
    }
    if (*waiting->FolderFound) {
        waiting->Open({waiting->Folder, {}});
        return;
    }
    waiting->Open({waiting->Home, Note(4331, "The folder %0 was not found, so the dialog starts in your home folder.",
                                       waiting->Folder)});
}

void FileDialogStart::BoundPassed(Waiting waiting) {
    if (!waiting.Unanswered.isEmpty()) {
        // The dialog looks at it wherever it starts: it would stop the window.
        QueueMessageBox(m_f, Note(4332, "The folder %0 did not answer in time, so the dialog does not open.",
                                  waiting.Unanswered.first()));
        return;
    }
    // Given up from the event loop, not within the timer's tick: the dialog may open here.
    waiting.Open({waiting.Home,
                  Note(4330, "The folder %0 did not answer in time, so the dialog starts in your home folder.",
                       waiting.Folder)});
}

QString FileDialogStart::Note(int stringId, const char* english, const QString& folder) const {
    return FormatMlString(MlText(m_f, stringId, QString::fromLatin1(english)), {NativePath(folder)});
}

}  // namespace tidepost
