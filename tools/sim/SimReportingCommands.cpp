/*
 * Answers the shell's "pg" commands about the four reporting programs in shell.ReportingPrograms:
 * listing them, describing one, starting or stopping a local one, and resetting one. Each handler
 * first checks the Unsupported switch, which turns every pg command into error 120. A handler with
 * nothing to say returns an empty body, so the reply is just echo and prompt. ReportingControl
 * lets the control words "program" and "pg-unsupported" set a program or that switch directly.
 */
#include "sim/SimReportingCommands.h"

namespace tidepost::sim {

namespace {

const QString kUnsupported = QStringLiteral("ERROR 120: Command not supported");

// The program number of "<command> <n>" (with `suffix` right after the number); -1 when the line
// names none of 0 to 3.
int ProgramNumber(const QString& line, const QString& command, const QString& suffix = {}) {
    // The command itself is skipped unread; the table's prefix match has already checked it.
    QString rest = line.mid(command.size()).trimmed();
    if (!suffix.isEmpty()) {
        // The suffix matches in any case: "pg -i 2,p" leaves "2" and yields 2.
        if (!rest.endsWith(suffix, Qt::CaseInsensitive)) return -1;
        rest.chop(suffix.size());
    }
    // Exactly one digit 0 to 3: "pg -s 12", "pg -s 4" and "pg -s x" all give -1.
    if (rest.size() != 1 || rest.at(0) < '0' || rest.at(0) > '3') return -1;
    return rest.at(0).digitValue();
}

QString Line(const SimShell& shell, const QString& text) { return text + shell.LineEnd; }

// The list's line of one program; the echo's line end follows it.
QString ListLine(int number, const SimReportingProgram& p) {
    // The type is padded to 7 and the head to 21 columns, so the slots start in column 22; a
    // longer head is not cut. Each line ends in a blank.
    const QString head = QString::number(number) + "  " + p.Type.leftJustified(7) + ' ' + ProgramStatusToken(p.Status);
    return head.leftJustified(21) + p.Slots.join(' ') + ' ';
}

QString List(SimShell& shell, const QString&) {
    const SimReportingPrograms& r = shell.ReportingPrograms;
    if (r.Unsupported) return Line(shell, kUnsupported);
    // The header and each program line end with EchoTerminator, not LineEnd.
    QString body = "Prg Type    Status   Connection" + shell.EchoTerminator;
    // Always four lines, programs 0 to 3, whatever their state.
    for (int n = 0; n < 4; ++n) body += ListLine(n, r.Programs[n]) + shell.EchoTerminator;
    return body;
}

QString Describe(SimShell& shell, const QString& line) {
    const SimReportingPrograms& r = shell.ReportingPrograms;
    if (r.Unsupported) return Line(shell, kUnsupported);
    const int n = ProgramNumber(line, "pg -d");
    if (n < 0) return Line(shell, "pg: usage: pg -d [0-3]");
    const SimReportingProgram& p = r.Programs[n];
    // The transceiver counts its programs from 1 in what it says, as the operator does; the command counts from 0.
    return "\r\n" + Line(shell, QString("Reporting program %1: %2, %3").arg(n + 1).arg(p.Type, p.Status));
}

QString Start(SimShell& shell, const QString& line) {
    SimReportingPrograms& r = shell.ReportingPrograms;
    if (r.Unsupported) return Line(shell, kUnsupported);
    const int n = ProgramNumber(line, "pg -i", ",P");
    if (n < 0) return Line(shell, "pg: usage: pg -i <0-3>,P");
    SimReportingProgram& p = r.Programs[n];
    // Only local programs may be started or stopped; the message counts from 0 like the command.
    if (p.Type != "local") return Line(shell, QString("pg: program %1 is not a local program").arg(n));
    // An "ads-" status stays in the ads family: "ads-stopped" becomes "ads-started", any other
    // status "started".
    p.Status = p.Status.startsWith("ads-") ? "ads-started" : "started";
    return {};
}

QString Stop(SimShell& shell, const QString& line) {
    SimReportingPrograms& r = shell.ReportingPrograms;
    if (r.Unsupported) return Line(shell, kUnsupported);
    const int n = ProgramNumber(line, "pg -s");
    if (n < 0) return Line(shell, "pg: usage: pg -s <0-3>");
    SimReportingProgram& p = r.Programs[n];
    if (p.Type != "local") return Line(shell, QString("pg: program %1 is not a local program").arg(n));
    p.Status = p.Status.startsWith("ads-") ? "ads-stopped" : "stopped";
    return {};
}

QString Close(SimShell& shell, const QString& line) {
    SimReportingPrograms& r = shell.ReportingPrograms;
    if (r.Unsupported) return Line(shell, kUnsupported);
    const int n = ProgramNumber(line, "pg -c");
    if (n < 0) return Line(shell, "pg: usage: pg -c <0-3>");
    // Closing resets the program to a default-constructed one.
    r.Programs[n] = SimReportingProgram{};
    return {};
}

}  // namespace

const QList<SimCommand>& SimReportingCommands() {
    // The exact "pg -d" comes before the "pg -d " prefix, so the bare command lists and "pg -d 2"
    // describes. Matching is case-sensitive.
    static const QList<SimCommand> commands = {
        {"pg -d", false, List},
        {"pg -d ", true, Describe},
        {"pg -i ", true, Start},
        {"pg -s ", true, Stop},
        {"pg -c ", true, Close},
    };
    return commands;
}

// Returns true for either of its words even when the value is bad, with the usage in `problem`;
// false lets other handlers try the word. `problem` is left untouched on success.
bool ReportingControl(SimShell& shell, const QString& word, const QString& rest, QString& problem) {
    if (word == "program") {
        const QStringList words = rest.split(' ', Qt::SkipEmptyParts);
        bool ok = false;
        // ok is false for a non-number; the range and the rest are left to SetReportingProgram.
        const int n = words.value(0).toInt(&ok);
        if (!ok || !SetReportingProgram(shell.ReportingPrograms, n, words.mid(1)))
            problem = "? program <0-3> closed|local|remote none|started|stopped|ads-started|ads-stopped "
                      "[LES,DNID,member ...(up to 4)]";
        return true;
    }
    if (word == "pg-unsupported") {
        const QString value = rest.toLower();
        // "on" or "off" in any case; anything else leaves the switch as it was.
        if (value == "on" || value == "off") shell.ReportingPrograms.Unsupported = value == "on";
        else problem = "? pg-unsupported on|off";
        return true;
    }
    return false;
}

QString ReportingControlNames() { return QStringLiteral("program|pg-unsupported"); }

}  // namespace tidepost::sim
