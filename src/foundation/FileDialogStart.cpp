#include "foundation/FileDialogStart.h"

#include <memory>
#include <utility>

#include "foundation/Foundation.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/MlStrings.h"
#include "foundation/MlText.h"
#include "platform/FileLookup.h"
#include "platform/PathNames.h"

namespace tidepost {

QString AllFilesFilter(const Foundation& f) { return MlText(f, 4126, "All Files") + QStringLiteral(" (*)"); }

FileDialogStart::FileDialogStart(Foundation& f) : m_f(f) {
    m_bound.setSingleShot(true);
    m_bound.setInterval(kDialogFolderLookBound);
    QObject::connect(&m_bound, &QTimer::timeout, &m_receiver, [this] { BoundPassed(); });
}

void FileDialogStart::Ask(const QString& folder, QObject* receiver, std::function<void(const DialogStart&)> open) {
    Waiting waiting;
    waiting.Generation = ++m_generation;
    waiting.Folder = NormalizeSeparators(folder);
    if (waiting.Folder.trimmed().isEmpty()) waiting.Folder.clear();
    waiting.Home = HomeFolder();
    waiting.Receiver = receiver;
    waiting.HasReceiver = receiver != nullptr;
    waiting.Open = std::move(open);
    waiting.Unanswered = {waiting.Home, CurrentFolder()};
    waiting.Unanswered.removeDuplicates();
    QStringList looks = waiting.Unanswered;
    if (!waiting.Folder.isEmpty() && !looks.contains(waiting.Folder)) looks.append(waiting.Folder);
    m_waiting = std::move(waiting);
    m_bound.start();
    for (const QString& look : looks)
        m_looks.Look(look, &m_receiver,
                     [this, generation = m_generation, look](bool found) { Looked(generation, look, found); });
}

void FileDialogStart::Looked(quint64 generation, const QString& folder, bool found) {
    // The answer of a look another dialogue asked for: that one has gone.
    if (!m_waiting || m_waiting->Generation != generation) return;
    if (folder == m_waiting->Folder) m_waiting->FolderFound = found;
    m_waiting->Unanswered.removeAll(folder);
    if (!m_waiting->Unanswered.isEmpty() || (!m_waiting->Folder.isEmpty() && !m_waiting->FolderFound)) return;
    m_bound.stop();
    Waiting waiting = std::move(*m_waiting);
    m_waiting.reset();
    if (waiting.HasReceiver && !waiting.Receiver) return;
    // This is a look's answer, posted by its thread: the dialog may open here.
    if (waiting.Folder.isEmpty()) {
        waiting.Open({waiting.Home, {}});
        return;
    }
    if (*waiting.FolderFound) {
        waiting.Open({waiting.Folder, {}});
        return;
    }
    waiting.Open({waiting.Home,
                  Note(4331, "The folder %0 was not found, so the dialog starts in your home folder.", waiting.Folder)});
}

void FileDialogStart::BoundPassed() {
    if (!m_waiting) return;
    Waiting waiting = std::move(*m_waiting);
    m_waiting.reset();
    if (waiting.HasReceiver && !waiting.Receiver) return;
    if (!waiting.Unanswered.isEmpty()) {
        // The dialog looks at it wherever it starts: it would stop the window.
        QueueMessageBox(m_f, Note(4332, "The folder %0 did not answer in time, so the dialog does not open.",
                                  waiting.Unanswered.first()));
        return;
    }
    const DialogStart start{
        waiting.Home,
        Note(4330, "The folder %0 did not answer in time, so the dialog starts in your home folder.", waiting.Folder)};
    // Not within the timer's tick: the dialog holds the event loop while it is open.
    OpenSoon(std::move(waiting), start);
}

void FileDialogStart::OpenSoon(Waiting waiting, const DialogStart& start) {
    QMetaObject::invokeMethod(
        &m_receiver,
        [this, waiting = std::move(waiting), start] {
            if (waiting.Generation != m_generation) return;
            if (waiting.HasReceiver && !waiting.Receiver) return;
            waiting.Open(start);
        },
        Qt::QueuedConnection);
}

QString FileDialogStart::Note(int stringId, const char* english, const QString& folder) const {
    return FormatMlString(MlText(m_f, stringId, QString::fromLatin1(english)), {NativePath(folder)});
}

}  // namespace tidepost
