#include "foundation/WorkingFolderClaims.h"

#include <QStringList>
#include <memory>
#include <utility>

#include "foundation/Foundation.h"
#include "foundation/IniFile.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/MlStrings.h"
#include "foundation/MlText.h"
#include "platform/BackgroundWriter.h"
#include "platform/FileLookup.h"
#include "platform/PathNames.h"
#include "platform/WorkingFolderLocks.h"

namespace tidepost {

namespace {

const QString kHeldByAnotherCopy = QStringLiteral("In use by a copy of Tidepost on another data folder");
const QString kLockNotMade =
    QStringLiteral("Its lock file cannot be made, so whether another copy of Tidepost uses it is unknown");

QString Shown(const QString& folder) { return NativePath(CleanPath(NormalizeSeparators(folder))); }

}  // namespace

InstanceClaim ClaimWorkingFolder(WorkingFolderLocks* locks, const QString& folder, const QString& dataFolder) {
    if (!locks) return {};
    return locks->Claim(folder, dataFolder);
}

FileError FolderNotUsedError(const InstanceClaim& claim) {
    return {kErrPathFileAccess, claim.outcome == InstanceClaim::HeldByAnother ? kHeldByAnotherCopy : kLockNotMade};
}

bool IsFolderNotUsed(const FileError& error) {
    return error.number == kErrPathFileAccess &&
           (error.description == kHeldByAnotherCopy || error.description == kLockNotMade);
}

WorkingFolderClaims::WorkingFolderClaims(Foundation& f) : m_f(f) {
    m_bound.setSingleShot(true);
    m_bound.setInterval(kFolderClaimBound);
    QObject::connect(&m_bound, &QTimer::timeout, &m_receiver, [this] {
        if (!m_waiting) return;
        FolderClaim claim;
        claim.Folder = m_waiting->Folder;
        // Not within the timer's tick: what follows may show a box.
        QMetaObject::invokeMethod(
            &m_receiver, [this, claim, generation = m_waiting->Generation] { Finish(generation, claim); },
            Qt::QueuedConnection);
    });
}

void WorkingFolderClaims::TellNotUsed(const QString& folder, const InstanceClaim& claim) {
    const QString name = CleanPath(NormalizeSeparators(folder));
    if (m_told.contains(name)) return;
    m_told.insert(name);
    QString text;
    if (claim.outcome == InstanceClaim::HeldByAnother) {
        text = FormatMlString(MlText(m_f, 4600,
                                     "The folder %0 is in use by a copy of Tidepost that runs on another data "
                                     "folder, so this copy leaves it alone: nothing there is read, stored or "
                                     "cleared up."),
                              {Shown(folder)}) +
               QStringLiteral("\r\n") +
               MlText(m_f, 4601,
                      "End that copy and start Tidepost again, or choose another folder for this copy (the Routing "
                      "dialog, or the folder's key in the settings file).");
    } else {
        text = FormatMlString(MlText(m_f, 4602,
                                     "The folder %0 is left alone: whether another copy of Tidepost uses it cannot "
                                     "be told, since its lock file %1 cannot be made or opened (%2)."),
                              {Shown(folder), NativePath(claim.path), claim.error.description}) +
               QStringLiteral("\r\n") +
               MlText(m_f, 4603,
                      "Let this account make files in it, or choose another folder for this copy (the Routing "
                      "dialog, or the folder's key in the settings file).");
    }
    QueueMessageBox(m_f, text, MlText(m_f, 12, "Info"));
}

void WorkingFolderClaims::Ask(const QString& folder, QObject* receiver, std::function<void(const FolderClaim&)> done) {
    Waiting waiting;
    waiting.Generation = ++m_generation;
    waiting.Folder = folder;
    waiting.Receiver = receiver;
    waiting.HasReceiver = receiver != nullptr;
    waiting.Done = std::move(done);
    m_waiting = std::move(waiting);
    m_bound.start();
    auto claim = std::make_shared<InstanceClaim>();
    BackgroundWrite job;
    // A claim writes nothing: no file is held for it, and nothing of it is named at the end.
    job.Write = [claim, folder, locks = m_f.Os.FolderLocks, data = m_f.gConfiguration.DataPath] {
        *claim = ClaimWorkingFolder(locks, folder, data);
        return FileError{};
    };
    job.Receiver = &m_receiver;
    job.Done = [this, claim, folder, generation = m_generation](const FileError&) {
        FolderClaim outcome;
        outcome.Folder = folder;
        outcome.Answered = true;
        outcome.Claim = *claim;
        Finish(generation, outcome);
    };
    m_f.Writes.Write(std::move(job));
}

void WorkingFolderClaims::Finish(quint64 generation, const FolderClaim& claim) {
    // A later Ask took its place, or the claim came back after the bound had answered.
    if (!m_waiting || m_waiting->Generation != generation) return;
    m_bound.stop();
    Waiting waiting = std::move(*m_waiting);
    m_waiting.reset();
    if (waiting.HasReceiver && !waiting.Receiver) return;
    if (waiting.Done) waiting.Done(claim);
}

QString WorkingFolderClaims::Refusal(const FolderClaim& claim) const {
    if (claim.Granted()) return {};
    if (!claim.Answered)
        return FormatMlString(MlText(m_f, 4606,
                                     "The folder %0 did not answer in time, so it was not chosen. Please try again, "
                                     "or choose another folder."),
                              {Shown(claim.Folder)});
    if (claim.Claim.outcome == InstanceClaim::HeldByAnother)
        return FormatMlString(MlText(m_f, 4604,
                                     "The folder %0 is in use by a copy of Tidepost that runs on another data "
                                     "folder, so it was not chosen. Choose another folder, or end that copy first."),
                              {Shown(claim.Folder)});
    return FormatMlString(MlText(m_f, 4605,
                                 "The folder %0 was not chosen: whether another copy of Tidepost uses it cannot be "
                                 "told, since its lock file %1 cannot be made or opened (%2). Please choose another "
                                 "folder."),
                          {Shown(claim.Folder), NativePath(claim.Claim.path),
                           claim.Claim.error.description});
}

void WorkingFolderClaims::LetGoOfUnused() {
    if (!m_f.Os.FolderLocks) return;
    // The address book follows its key, which its owner may have set anew.
    const QStringList inUse = {m_f.gAddressBookDir, GetIniValue(m_f, "[addressbook]"), m_f.gDraftsDir,
                               m_f.gEgcDir,         m_f.gInboxDir,                     m_f.gOutboxDir};
    BackgroundWrite job;
    job.Write = [locks = m_f.Os.FolderLocks, inUse] {
        locks->KeepOnly(inUse);
        return FileError{};
    };
    m_f.Writes.Write(std::move(job));
}

}  // namespace tidepost
