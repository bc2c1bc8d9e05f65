#pragma once
#include <QString>

namespace tidepost {

struct Foundation;

// The foundation's part of the program's start-up, in the order the main window's load runs it:
// product name and version, data folder, operating-system version, settings file, working folders'
// keys, the data folder's own files, provider list with the default provider's LES per ocean,
// migration from the predecessor product; then the check of the working folders and the read of
// the default messages, handed to the data disk's writer (a working folder may lie on a disk that
// does not answer). Reports its failures through boxes and the message-box queue and always runs
// to the end. Runs once per program run; later calls do nothing.
void LoadFoundation(Foundation& f);

// The version record of the operating system into OsMajorVersion, OsMinorVersion, OsSuiteMask.
void ReadOsVersion(Foundation& f);

// Queues the report of a failure of the start-up: "(MainForm.Load) Error ..." with the file's part
// of the text, and for a missing path the advice where to set it.
void ReportStartUpFailure(Foundation& f, int number, const QString& description);

}  // namespace tidepost
