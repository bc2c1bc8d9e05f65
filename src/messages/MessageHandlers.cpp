#include "messages/MessageHandlers.h"

#include "link/Link.h"
#include "messages/IMessagesWindow.h"
#include "messages/InboxFetch.h"
#include "messages/DeliveryStatusHandlers.h"
#include "messages/Messages.h"
#include "messages/SubmissionErrors.h"
#include "messages/PrintFetchedFile.h"
#include "messages/TransferInToPC.h"
#include "messages/OutboxRecovery.h"
#include "messages/DeliveryStatus.h"
#include "messages/cOutBox.h"

namespace tidepost {

void RegisterMessageHandlers(Messages& m) {
    ReplyDispatch& d = m.L.Dispatch;
    d.HandleInboxListing = [&m](const QString& reply) { HandleInboxListing(m, reply); };
    d.HandleInboxLog = [&m](const QString& reply) { HandleInboxLog(m, reply); };
    d.Transfer_IN_To_PC = [&m](const QString& reply) { Transfer_IN_To_PC(m, reply); };
    // Stores held by a folder that does not answer hold the download no longer.
    d.InboxStoresPending = [&m] { return m.InboxStore.Waiting() && !m.FolderWatch.NotAnswering(); };
    d.StoreFoldersPending = [&m] { return !StoreFoldersReady(m); };
    d.InboxText = [&m](const QString& reply) { return FetchedInboxText(m, reply); };
    d.Print_Fetched_File = [&m](QString& text) { Print_Fetched_File(m, text, PrintedText::Reply); };
    d.cOutBox.AddDistressAlert = [&m](int status) { m.SentItems.AddDistressAlert(status); };
    d.OutboxButton_Click = [&m] {
        if (m.Window) m.Window->OutboxButton_Click();
    };
    // The lines it clears are found in the log once the log is held.
    d.ClearOutboxAfterMesRestart = [&m] { m.SentItems.WhenLoaded(nullptr, [&m] { ClearOutboxAfterMesRestart(m); }); };
    d.CheckUploadedFileSize = CheckUploadedFileSize;
    d.DeleteUploadedFile = [&m](const QString& fileName) { DeleteUploadedFile(m, fileName); };
    d.HandleTxError = [&m](const QString& reply) { HandleTxError(m, reply); };
    d.HandleTxEgcOnlyError = [&m](const QString& reply) { HandleTxEgcOnlyError(m, reply); };
    d.MarkUploadFailed = [&m](const QString& fileName) {
        GetOutBox(m).UpdateOutBoxFile(fileName, {}, DeliveryStatus::Failed, true);
    };
    // An upload leaves the list of those in the transceiver's memory once it is submitted there,
    // or deleted.
    d.UploadSubmitted = [&m](const QString& fileName) { m.SentItems.UploadGone(fileName); };
    d.UploadDeleted = [&m](const QString& fileName) { m.SentItems.UploadGone(fileName); };
    d.NoteSubmission = [&m](const QString& fileName, std::function<void(bool)> written) {
        m.SentItems.NoteSubmission(fileName, std::move(written));
    };
    RegisterDeliveryStatusHandlers(m);
}

}  // namespace tidepost
