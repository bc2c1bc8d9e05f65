/*
 * Hands every claim and release of a working folder's lock to the data disk's background writer
 * and brings the outcome back to the window thread. Ask registers a waiting answer in the
 * BoundedAsk, queues the claim, and the writer's Done delivers it only if that same ask is still
 * current; the bound's own callback answers "not in time" otherwise. TellNotUsed and Refusal turn
 * a claim that was not granted into text, and LetGoOfUnused queues the release behind the writes
 * already handed over. The not-used error is recognised by its exact description texts.
 */
#include "foundation/WorkingFolderClaims.h"

#include <QStringList>
#include <memory>
#include <optional>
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

// IsFolderNotUsed recognises the error only by these exact untranslated texts, so both ends must
// use these constants.
const QString kHeldByAnotherCopy = QStringLiteral("In use by a copy of Tidepost on another data folder");
const QString kLockNotMade =
    QStringLiteral("Its lock file cannot be made, so whether another copy of Tidepost uses it is unknown");

QString Shown(const QString& folder) { return NativePath(CleanPath(NormalizeSeparators(folder))); }

}  // namespace

InstanceClaim ClaimWorkingFolder(WorkingFolderLocks* locks, const QString& folder, const QString& dataFolder) {
    // No locks object: a default claim, which stands for granted.
    if (!locks) return {};
    return locks->Claim(folder, dataFolder);
}

FileError FolderNotUsedError(const InstanceClaim& claim) {
    // Any outcome other than HeldByAnother is worded as a lock that could not be made.
    return {kErrPathFileAccess, claim.outcome == InstanceClaim::HeldByAnother ? kHeldByAnotherCopy : kLockNotMade};
}

bool IsFolderNotUsed(const FileError& error) {
    return error.number == kErrPathFileAccess &&
           (error.description == kHeldByAnotherCopy || error.description == kLockNotMade);
}

// The bound's callback answers a claim the writer did not return within kFolderClaimBound.
WorkingFolderClaims::WorkingFolderClaims(Foundation& f)
    : m_f(f), m_ask(kFolderClaimBound, [](Waiting waiting) {
          // The claim did not come back within the bound.
          FolderClaim claim;
          // Answered stays false and Claim default, so Granted() is false and Refusal gives the
          // "did not answer in time" text.
          claim.Folder = waiting.Folder;
          if (waiting.Done) waiting.Done(claim);
      }) {}

void WorkingFolderClaims::TellNotUsed(const QString& folder, const InstanceClaim& claim) {
    // Keyed by the cleaned, separator-normalized name, so two spellings of one folder are told
    // only once for the life of this object.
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
    // The generation marks this ask; a later Ask replaces it, and End below then finds nothing for
    // this one.
    const quint64 generation = m_ask.Ask({folder, std::move(done)}, receiver);
    // Shared because the writer's job fills it and Done, run later on the window thread, reads it.
    auto claim = std::make_shared<InstanceClaim>();
    BackgroundWrite job;
    // A claim writes nothing: no file is held for it, and nothing of it is named at the end.
    job.Write = [claim, folder, locks = m_f.Os.FolderLocks, data = m_f.gConfiguration.DataPath] {
        *claim = ClaimWorkingFolder(locks, folder, data);
        return FileError{};
    };
    // Done runs on the ask's context, through the event loop, not within Ask.
    job.Receiver = m_ask.Context();
    job.Done = [this, claim, folder, generation](const FileError&) {
        // Nothing where a later Ask took its place, or the bound has answered.
        std::optional<Waiting> waiting = m_ask.End(generation);
        // The job always returns no error, so the FileError is not looked at.
        if (!waiting || !waiting->Done) return;
        FolderClaim outcome;
        outcome.Folder = folder;
        outcome.Answered = true;
        outcome.Claim = *claim;
        waiting->Done(outcome);
    };
    m_f.Writes.Write(std::move(job));
}

QString WorkingFolderClaims::Refusal(const FolderClaim& claim) const {
    if (claim.Granted()) return {};
    // Checked before the outcome: an unanswered claim's outcome is only the default.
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
    // Every other outcome is a lock file that could not be made or opened, worded with its path
    // and error.
    return FormatMlString(MlText(m_f, 4605,
                                 "The folder %0 was not chosen: whether another copy of Tidepost uses it cannot be "
                                 "told, since its lock file %1 cannot be made or opened (%2). Please choose another "
                                 "folder."),
                          {Shown(claim.Folder), NativePath(claim.Claim.path),
                           claim.Claim.error.description});
}

void WorkingFolderClaims::LetGoOfUnused() {
    // Without locks nothing was claimed, so there is nothing to let go of.
    if (!m_f.Os.FolderLocks) return;
    // The address book follows its key, which its owner may have set anew.
    const QStringList inUse = {m_f.gAddressBookDir, GetIniValue(m_f, "[addressbook]"), m_f.gDraftsDir,
                               m_f.gEgcDir,         m_f.gInboxDir,                     m_f.gOutboxDir};
    // Queued after the writes already handed over, so claims made by them are settled before the
    // release.
    BackgroundWrite job;
    job.Write = [locks = m_f.Os.FolderLocks, inUse] {
        // The saved files folder is never listed: kFolders marks it unlocked, so it is never
        // claimed.
        locks->KeepOnly(inUse);
        return FileError{};
    };
    m_f.Writes.Write(std::move(job));
}

}  // namespace tidepost
