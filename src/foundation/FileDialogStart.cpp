#include "foundation/FileDialogStart.h"

#include <memory>
#include <utility>

#include "foundation/Foundation.h"
#include "foundation/MlStrings.h"
#include "foundation/MlText.h"
#include "platform/BackgroundWriter.h"
#include "platform/FileLookup.h"
#include "platform/PathNames.h"

namespace tidepost {

FileDialogStart::FileDialogStart(Foundation& f) : m_f(f) {
    m_bound.setSingleShot(true);
    m_bound.setInterval(kDialogFolderLookBound);
    QObject::connect(&m_bound, &QTimer::timeout, &m_receiver, [this] { BoundPassed(); });
}

void FileDialogStart::Ask(const QString& folder, QObject* receiver, std::function<void(const DialogStart&)> open) {
    Waiting waiting;
    waiting.Generation = ++m_generation;
    waiting.Folder = NormalizeSeparators(folder);
    waiting.Receiver = receiver;
    waiting.HasReceiver = receiver != nullptr;
    waiting.Open = std::move(open);
    m_waiting.reset();
    m_bound.stop();
    if (waiting.Folder.trimmed().isEmpty()) {
        OpenSoon(std::move(waiting), {HomeFolder(), {}});
        return;
    }
    m_waiting = std::move(waiting);
    m_bound.start();
    if (!m_lookOut) HandLook(m_waiting->Folder);
}

void FileDialogStart::HandLook(const QString& folder) {
    m_lookOut = true;
    auto found = std::make_shared<bool>(false);
    BackgroundWrite look;
    // A look changes nothing: no file is held for it, and nothing of it is named at the end.
    look.Write = [folder, found] {
        *found = IsFolderThere(folder);
        return FileError{};
    };
    look.Receiver = &m_receiver;
    look.Done = [this, folder, found](const FileError&) { Looked(folder, *found); };
    m_f.Writes.Write(std::move(look));
}

void FileDialogStart::Looked(const QString& folder, bool found) {
    m_lookOut = false;
    if (!m_waiting) return;
    // The dialogue waiting now wants another folder: that one is looked at in turn.
    if (m_waiting->Folder != folder) {
        HandLook(m_waiting->Folder);
        return;
    }
    m_bound.stop();
    Waiting waiting = std::move(*m_waiting);
    m_waiting.reset();
    if (waiting.HasReceiver && !waiting.Receiver) return;
    // This is the look's outcome, posted by the writer: the dialog may open here.
    if (found) {
        waiting.Open({waiting.Folder, {}});
        return;
    }
    waiting.Open({HomeFolder(),
                  Note(4331, "The folder %0 was not found, so the dialog starts in your home folder.", waiting.Folder)});
}

void FileDialogStart::BoundPassed() {
    if (!m_waiting) return;
    Waiting waiting = std::move(*m_waiting);
    m_waiting.reset();
    const QString note =
        Note(4330, "The folder %0 did not answer in time, so the dialog starts in your home folder.", waiting.Folder);
    // Not within the timer's tick: the dialog holds the event loop while it is open.
    OpenSoon(std::move(waiting), {HomeFolder(), note});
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
