#pragma once
#include <QString>

namespace tidepost {

struct Foundation;

// Appends text to a log of the data folder (created when missing), in the ANSI code page, with
// CR LF after it when withLineEnd is True, through the logs' owner (LogWriter.h): the window
// thread never waits for the disk. With the line end the text is one line, its own line breaks and
// control characters written out (VisibleControls); without it the text goes in unchanged. Silent:
// a failure is dropped, nothing is reported.
void AppendToLogFile(Foundation& f, const QString& text, const QString& fileName, bool withLineEnd);

// The link's error line in "ErrorLog.txt": the date and time in the system's general date form,
// " Error ", the number, ": " and the description.
void AppendLinkErrorLine(Foundation& f, int number, const QString& description);

}  // namespace tidepost
