#pragma once

namespace tidepost {

struct Reporting;

// Puts the reporting area's reply handlers on the link's dispatch rows: the program list
// ("pg -d"), the status of one program ("pg -d 0" … "pg -d 3"), the DNID list ("st -d") and
// message reporting ("rs"). The position dialog's seams of the position reply ("se -p") are
// the desktop side's (ReportingUi).
void RegisterReportingHandlers(Reporting& r);

}  // namespace tidepost
