#include "link/AppendToLogFile.h"

#include <QLocale>

#include "foundation/ControlCharacters.h"
#include "foundation/Foundation.h"
#include "platform/IClock.h"

namespace tidepost {

void AppendToLogFile(Foundation& f, const QString& text, const QString& fileName, bool withLineEnd) {
    // A line is one line whatever it holds; without a line end the text is a raw record (the
    // communication log keeps what the transceiver sent, byte for byte).
    (void)f.Logs.Append(fileName, withLineEnd ? VisibleControls(text) + "\r\n" : text);
}

void AppendLinkErrorLine(Foundation& f, int number, const QString& description) {
    const QDateTime now = f.Os.Clock->Now();
    const QLocale locale = QLocale::system();
    const QString when = locale.toString(now.date(), QLocale::ShortFormat) + " " + now.time().toString("HH:mm:ss");
    AppendToLogFile(f, when + " Error " + QString::number(number) + ": " + description, "ErrorLog.txt", true);
}

}  // namespace tidepost
