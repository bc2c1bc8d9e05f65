#pragma once
#include <QByteArray>
#include <QStringList>

namespace tidepost {

// The lines of a printout as a PDF document, drawn without any print system: half-inch margins,
// "Courier New" 10 pt or the system's fixed-pitch font where that is missing, on as many pages as
// the lines need (A4, or Letter where the system's measures are American). A line wider than the
// page goes on over the next lines rather than being cut off at the edge. Empty when it could not
// be drawn.
QByteArray TextPdf(const QStringList& lines, bool landscape);

}  // namespace tidepost
