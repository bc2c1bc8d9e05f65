#pragma once
#include <QString>

namespace tidepost {

struct Messages;

// Settles the outbox lines that the previous run left unfinished, once per program start, as soon
// as the sent items' owner holds the log and the account's copy of the kept changes is read: first
// the changes it kept for the log are written (cOutBox::RestoreKeptChanges); then submissions that never got a reference ("<None>", "Initiated")
// and never went out to the transceiver become "PC Cleared" (LeftUnsubmitted); those that went
// out keep waiting for the transceiver's reports. Only when none was cleared, "Sending" lines with
// an empty reference become "PC Cleared".
// Then the uploads the last run left in the transceiver's memory are deleted there
// (DeleteUploadsNeverSubmitted). Closes the serial port and the socket if either is open, at once
// (before the port opens).
void ClearOutboxAtStartUp(Messages& m);

// The uploads the list beside the log names (LogFolder::UploadsOnUnit) that were never submitted
// are deleted in the transceiver: those the log no longer names (taken back, or never logged) and
// those whose line ended without a reference, "PC Cleared" or "Failed". Each stays on the list
// until the transceiver answers its delete. A listed sent item whose line waits for the
// transceiver's reports may have been submitted (a cut after its note): it leaves the list
// without a delete. Runs with the log held.
void DeleteUploadsNeverSubmitted(Messages& m);

// The transceiver's application has restarted ("Starting application program." in a reply): every
// "Initiated", "Sending" and "ConfReq" line becomes "MES Cleared", whatever its reference, except
// distress alerts (reference "-") and submissions whose "tx" still waits in the command queue
// (the restarted transceiver will still get those).
void ClearOutboxAfterMesRestart(Messages& m);

// Whether the command queue holds the submission ("tx" and the file name) of an outbox file.
bool IsSubmissionQueued(const QString& commandQueue, QStringView fileName);
// Whether it holds the submission of any outbox file.
bool AnySubmissionQueued(const QString& commandQueue);

}  // namespace tidepost
