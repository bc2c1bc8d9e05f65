#include "remote/cRemoteConfigProcess.h"

#include <cerrno>
#include <QRegularExpression>
#include <cmath>

#include "foundation/ControlCharacters.h"
#include "foundation/Foundation.h"
#include "foundation/IniFile.h"
#include "foundation/IspFile.h"
#include "foundation/LogFiles.h"
#include "foundation/UsefullRoutines.h"
#include "foundation/Validators.h"
#include "messages/AddressCardRules.h"
#include "messages/AddressCodes.h"
#include "messages/AddressEntry.h"
#include "messages/CTransmission.h"
#include "messages/Messages.h"
#include "messages/SendResult.h"
#include "messages/cAddressBook.h"
#include "platform/AtomicFile.h"
#include "remote/SendResultText.h"

namespace tidepost {

namespace {

const QString kIspName = QStringLiteral("isp.dat");
// What a file read finds in an empty file, as the classic runtime reports it.
const FileError kEmptyFile{62, QStringLiteral("Input past end of file")};

// The first line of a provider list the program can load without asking: "VERSION " and a number
// of at least 100 whose last three characters read at least 100 too (the loader's reading).
bool IsProviderList(const QString& payload) {
    static const QRegularExpression version(QStringLiteral("^VERSION (\\d+)$"));
    QString first = payload.section(QLatin1Char('\n'), 0, 0);
    if (first.endsWith(u'\r')) first.chop(1);
    const QRegularExpressionMatch match = version.match(first);
    if (!match.hasMatch()) return false;
    const QString digits = match.captured(1);
    return digits.size() >= 3 && digits.right(3).toInt() >= 100;
}

struct LogSpec {
    QString File;
    QString Subject;
    QString SecondLine;
};

LogSpec LogSpecOf(const QString& command) {
    if (command == QLatin1String("GETDEBUGLOG"))
        return {QStringLiteral("DebugLog.txt"), QStringLiteral("Tidepost debug log"),
                QStringLiteral(":Debug log might not have been sent")};
    return {QStringLiteral("RemoteLog.txt"), QStringLiteral("Tidepost remoteconfig log"),
            QStringLiteral(":Remote configuration log might not have been sent")};
}

// What went wrong in a send that has no text of its own.
QString SendFailureText(int code) {
    switch (code) {
    case SendResult::NotConnected: return QStringLiteral("Transceiver not connected");
    case SendResult::FormatFailed: return QStringLiteral("Formatting the message failed");
    case SendResult::UploadFailed: return QStringLiteral("Queuing the upload failed");
    case SendResult::SubmissionFailed: return QStringLiteral("Queuing the submission failed");
    case SendResult::LogFailed: return QStringLiteral("Writing the OUT.IDX line failed");
    case SendResult::ConversionFailed: return QStringLiteral("Address conversion failed");
    case SendResult::BadAddress: return QStringLiteral("Empty address");
    case SendResult::NoEntries: return QStringLiteral("No address-book entry named");
    case SendResult::UnknownEntry: return QStringLiteral("A name is not in the address book");
    default: return QStringLiteral("Message not sent");
    }
}

}  // namespace

bool RemoteParamToInt16(const QString& text, qint16& value) {
    static const QRegularExpression leading(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
    QString compact = text;
    compact.remove(u' ');
    compact.remove(u'\t');
    const QRegularExpressionMatch match = leading.match(compact);
    const double number = match.hasMatch() ? match.captured(0).toDouble() : 0.0;
    const double rounded = std::nearbyint(number);  // the default rounding: halves to even
    if (!(rounded >= -32768.0 && rounded <= 32767.0)) return false;
    value = static_cast<qint16>(rounded);
    return true;
}

cRemoteConfigProcess::cRemoteConfigProcess(Messages& messages) : m_messages(messages), m_f(messages.F) {}

const std::array<RemoteCommandSpec, 7>& cRemoteConfigProcess::CommandTable() {
    static const std::array<RemoteCommandSpec, 7> table{{{QStringLiteral("SAVEHTML"), 1},
                                                         {QStringLiteral("SAVEISP"), 0},
                                                         {QStringLiteral("SAVECONTACT"), 5},
                                                         {QStringLiteral("SETDEFLES"), 4},
                                                         {QStringLiteral("SETDEFISP"), 1},
                                                         {QStringLiteral("GETDEBUGLOG"), 2},
                                                         {QStringLiteral("GETREMCONFLOG"), 2}}};
    return table;
}

int cRemoteConfigProcess::AddressTypeFromKeyword(const QString& keyword) {
    static const QStringList words{"email", "telex", "fax", "mobile", "modem", "sac", "dnid", "x25"};
    const qsizetype i = words.indexOf(keyword.toLower());
    return i < 0 ? 0 : int(i);
}

void cRemoteConfigProcess::SetLogFile(const QString& fileName) {
    m_logFile = fileName;
    m_log = std::make_unique<cLog>(m_f);
    m_log->SetLogFile(fileName);
}

void cRemoteConfigProcess::LogCommandResult(const QString& name, bool ok) {
    Log("Command " + name + (ok ? QStringLiteral(" completed sucessfully") : QStringLiteral(" failed")));
}

bool cRemoteConfigProcess::LogFailure(const QString& name, const FileError& error, const QString& secondLine) {
    Log(name + ":Error '" + QString::number(error.number) + "' " + error.description);
    Log(name + secondLine);
    return false;
}

void cRemoteConfigProcess::ProcessConfig(const RemoteConfigPacket& packet, IRemoteConfigProgress* progress, Done done) {
    m_packet = packet;
    m_progress = progress;
    m_next = 0;
    m_result = !packet.Malformed;
    m_done = std::move(done);
    if (packet.Malformed) m_next = packet.Commands.size();
    Next();
}

void cRemoteConfigProcess::Next() {
    while (m_next < m_packet.Commands.size()) {
        const int index = int(m_next++);
        const RemoteConfigCommand& command = m_packet.Commands.at(index);
        const RemoteCommandSpec* spec = nullptr;
        for (const RemoteCommandSpec& row : CommandTable())
            if (row.Name == command.Name) spec = &row;
        if (!spec) {
            m_result = false;
            continue;
        }
        if (!command.Valid) {
            Log("Error processing command '" + command.Name + "': Command not valid");
            m_result = false;
            continue;
        }
        if (command.ParamCount != spec->ParamCount) {
            Log("Error in command '" + command.Name + "': Wrong number of parameters");
            m_result = false;
            continue;
        }
        // Carried out by a run that was cut short: its writes are on the disk, its lines in the log.
        if (const std::optional<bool> before = m_progress ? m_progress->CarriedOutBefore(index) : std::nullopt) {
            if (!*before) m_result = false;
            continue;
        }
        // A run that was cut short was sending its message: it may have gone, and is not sent twice.
        if (m_progress && m_progress->SendingBefore(index)) {
            Log(command.Name + ":Not sent again: an earlier run began to send it and was cut short");
            Log(command.Name + LogSpecOf(command.Name).SecondLine);
            CommandDone(index, false);
            return;
        }
        Payload = m_packet.Payload;
        m_running = index;
        Log("Processing command " + command.Name + "...");
        RunCommand(command, *spec, WhileAlive([this, index](bool ok) { CommandDone(index, ok); }));
        return;
    }
    // Last: whoever gets the result may let the executor go.
    Done done = std::move(m_done);
    m_done = nullptr;
    if (done) done(m_result);
}

void cRemoteConfigProcess::CommandDone(int index, bool ok) {
    LogCommandResult(m_packet.Commands.at(index).Name, ok);
    if (!ok) m_result = false;
    if (!m_progress) {
        Next();
        return;
    }
    m_progress->CarriedOut(index, ok, WhileAlive([this](bool goOn) { goOn ? Next() : Stop(); }));
}

void cRemoteConfigProcess::Stop() {
    m_next = m_packet.Commands.size();
    m_result = false;
    Next();
}

void cRemoteConfigProcess::BeforeSending(const QString& command, std::function<void()> send) {
    if (!m_progress) return send();
    m_progress->Sending(m_running, WhileAlive([this, command, send = std::move(send)](bool goOn) {
        if (goOn) return send();
        LogCommandResult(command, false);
        Stop();
    }));
}

void cRemoteConfigProcess::RunCommand(const RemoteConfigCommand& command, const RemoteCommandSpec& spec, Done done) {
    const auto& p = command.Params;
    if (spec.Name == QLatin1String("SAVEHTML")) return ProcessSAVEHTML(p[0], std::move(done));
    if (spec.Name == QLatin1String("SAVEISP")) return ProcessSAVEISP(std::move(done));
    if (spec.Name == QLatin1String("SAVECONTACT"))
        return ProcessSAVECONTACT(p[0], p[1], p[2], p[3], p[4], std::move(done));
    if (spec.Name == QLatin1String("SETDEFLES")) return ProcessSETDEFLES(p[0], p[1], p[2], p[3], std::move(done));
    if (spec.Name == QLatin1String("SETDEFISP")) return ProcessSETDEFISP(p[0], std::move(done));
    qint16 count = 0;
    if (!RemoteParamToInt16(p[1], count)) return done(false);
    ProcessGetLog(spec.Name, p[0], count, std::move(done));
}

void cRemoteConfigProcess::ProcessSAVEISP(Done done) {
    const QString name = QStringLiteral("SAVEISP");
    const QString second = QStringLiteral(":File 'Isp.dat' might not have been updated");
    // Anything else would replace every provider with what the loader cannot read, or make it ask
    // the operator about an old version in the middle of a download.
    if (!IsProviderList(Payload)) {
        Log(name + ":Error: Payload is not a provider list (first line 'VERSION ' and 100 or later)");
        return done(false);
    }
    // A provider's fields go into the head of every message sent through it, and from there to the
    // transceiver: no control character but the line ends belongs in the file.
    for (qsizetype i = 0; i < Payload.size(); ++i) {
        const QChar c = Payload.at(i);
        if (c == u'\r' || c == u'\n' || !IsControlCharacter(c)) continue;
        Log(name + ":Error: Payload line " + QString::number(QStringView(Payload).left(i).count(u'\n') + 1) +
            " holds a control character (" + c + ")");
        return done(false);
    }
    if (m_f.gConfiguration.DataPath.isEmpty())
        return done(LogFailure(name, {kErrPathNotFound, QStringLiteral("Path not found")}, second));
    if (m_f.Isp.Exists()) Log(name + ":File 'isp.dat' already exists. Overwriting...");
    else Log(name + ":Creating file 'isp.dat'");
    // The list in memory follows at once, so the provider editor's next save keeps it; the file is
    // written by its owner on the data disk's writer, and the command has its result from that.
    m_f.Isp.Replace(Payload, WhileAlive([this, name, second, done = std::move(done)](const FileError& e) {
        done(e ? LogFailure(name, e, second) : true);
    }));
}

void cRemoteConfigProcess::ProcessSAVECONTACT(const QString& name, const QString& keyword, const QString& format,
                                              const QString& address, const QString& extra, Done done) {
    const QString command = QStringLiteral("SAVECONTACT");
    cAddressBook book(m_messages);
    book.SetLogFile(m_logFile);
    const int type = AddressTypeFromKeyword(keyword);
    QString message;
    bool valid = false;
    switch (type) {
    case 0: valid = ValidateEmail(m_f, address, false, message); break;
    case 3: valid = ValidateInmcNumber(m_f, address, false, message); break;
    case 6: valid = ValidateDnid(m_f, address, false, message); break;
    default: valid = ValidateNumber(m_f, address, false, message); break;
    }
    if (!valid) {
        Log(command + ":Error occurred. Address validation failed");
        Log(command + ":Address book was not updated");
        return done(false);
    }
    qint16 formatNumber = 0;
    // Only the three message formats exist; any other number would make an entry nobody can send to.
    // The shore is told that it was the format, not the address, that was refused.
    if (!RemoteParamToInt16(format, formatNumber) || (formatNumber != 5 && formatNumber != 7 && formatNumber != 8)) {
        Log(command + ":Error occurred. Format validation failed: '" + format + "' is not 5, 7 or 8");
        Log(command + ":Address book was not updated");
        return done(false);
    }
    // What the address card would refuse to store is refused here too: the name as the card takes
    // it (trimmed), then its rules for every field.
    AddressEntry entry;
    entry.Name = TrimBlanks(name).toString();
    entry.Type = static_cast<std::int16_t>(type);
    entry.Format = FormatWordToCode(QString::number(formatNumber));
    entry.Address = address;
    entry.MemberOrPrefix = extra;
    if (const QString why = CardEntryRefusal(entry, m_f.Os.Codec); !why.isEmpty()) {
        Log(command + ":Error occurred. Entry refused: " + why);
        Log(command + ":Address book was not updated");
        return done(false);
    }
    // The book in memory takes the line at once; the command's result follows the file's write.
    const auto updated = WhileAlive([this, command, done](bool written) {
        Log(command + (written ? QStringLiteral(":Address book successfully updated")
                               : QStringLiteral(":Error occurred. Address book might not have been updated")));
        done(written);
    });
    if (!book.AddAddress(entry.Name, type, formatNumber, address, extra, false, updated)) updated(false);
}

void cRemoteConfigProcess::ProcessSETDEFLES(const QString& west, const QString& east, const QString& pacific,
                                            const QString& indian, Done done) {
    static const QRegularExpression decimal(QStringLiteral("^\\d+(\\.\\d+)?$"));
    static const char* const keys[] = {"[Default LES West]", "[Default LES East]", "[Default LES Pacific]",
                                       "[Default LES Indian]"};
    const QString values[] = {west, east, pacific, indian};
    for (int k = 0; k < 4; ++k) {
        if (values[k].isEmpty()) continue;
        // Only a plain number counts: "12abc" would otherwise be stored as a station.
        const double v = decimal.match(values[k]).hasMatch() ? values[k].toDouble() : -1.0;
        if (!(v > 100.0 * k && v < 100.0 * k + 64)) {
            Log("Error occurred processing SETDEFLES. Could not validate data for ocean " + QString::number(k));
            return done(false);
        }
    }
    const QString name = QStringLiteral("SETDEFLES");
    const QString second = QStringLiteral(":Default LES's might not have been updated");
    bool any = false;
    for (int k = 0; k < 4; ++k) {
        if (values[k].isEmpty()) continue;
        const QString key = QString::fromLatin1(keys[k]);
        SetIniValue(m_f, key, values[k], false);
        if (GetIniValue(m_f, key) != values[k])
            return done(LogFailure(name, {kErrPathFileAccess, QStringLiteral("Path/File access error")}, second));
        any = true;
    }
    if (!any) return done(true);
    // The keys in one write of the file: all of them are on the disk, or none.
    SaveSettings(name, second, std::move(done));
}

void cRemoteConfigProcess::SaveSettings(const QString& name, const QString& secondLine, Done done) {
    auto saved = WhileAlive([this, name, secondLine, done](const FileError& e) {
        done(e ? LogFailure(name, e, secondLine) : true);
    });
    if (const FileError refused = WriteIniFileChecked(m_f, saved)) saved(refused);
}

void cRemoteConfigProcess::ProcessSETDEFISP(const QString& providerName, Done done) {
    const QString name = QStringLiteral("SETDEFISP");
    const QString second = QStringLiteral(":File 'Isp.dat' might not have been updated");
    // The file as its owner keeps it in memory: as read at the start or written since.
    if (!m_f.Isp.Exists()) {
        Log(name + ":Error processing command. File 'isp.dat' not found");
        return done(false);
    }
    const QString text = m_f.Isp.Text();
    if (text.isEmpty()) {
        Log(name + ":Error processing command. File 'isp.dat' is empty");
        return done(false);
    }
    // A name with "|" or a line break would match across fields or lines.
    if (providerName.contains(u'|') || HasControlCharacter(providerName) ||
        !text.contains("\r\n" + providerName + u'|')) {
        Log(name + ":Error processing command. New ISP name not found in list");
        return done(false);
    }
    SetIniValue(m_f, QStringLiteral("[Default ISP]"), providerName, false);
    if (GetIniValue(m_f, QStringLiteral("[Default ISP]")) != providerName)
        return done(LogFailure(name, {kErrPathFileAccess, QStringLiteral("Path/File access error")}, second));
    SaveSettings(name, second, std::move(done));
}

void cRemoteConfigProcess::ProcessGetLog(const QString& command, const QString& entries, qint16 count, Done done) {
    const LogSpec spec = LogSpecOf(command);
    const qsizetype n = count <= 0 || count > kLogTailBytes ? kLogTailBytes : count;
    // The log's end as its owner knows it: the window thread reads no file.
    const std::optional<QByteArray> tail = m_f.Logs.Tail(spec.File, n);
    if (!tail) {
        if (command == QLatin1String("GETDEBUGLOG"))
            Log(command + ":Error executing command. File 'DebugLog.txt' does not exist");
        return done(false);
    }
    const QByteArray bytes = *tail;
    if (bytes.isEmpty()) return done(LogFailure(command, kEmptyFile, spec.SecondLine));
    const QString text = m_f.Os.Codec.Decode(bytes);
    BeforeSending(command, [this, command, entries, text, done = std::move(done)] {
        SendLogText(command, entries, text, done);
    });
}

void cRemoteConfigProcess::SendLogText(const QString& command, const QString& entries, const QString& text,
                                       Done done) {
    const LogSpec spec = LogSpecOf(command);
    // The send's answer comes once its file and log line are on the disk, or at once where it is
    // refused: the command's result is the answer's.
    CTransmission(m_messages)
        .SendMessageToAddressBookEntry(
            entries, spec.Subject, text, &m_receiver,
            [this, command, second = spec.SecondLine, done = std::move(done)](const CTransmission::SendAnswer& answer) {
                const qint16 code = answer.Code;
                const QString resultText = SendResultText(m_f, code);
                if (resultText.isEmpty()) {
                    Log(command + ":Error '" + QString::number(code) + "' " + SendFailureText(code));
                    Log(command + second);
                    done(false);
                } else if (code == SendResult::Submitted) {
                    Log(command + ": " + resultText + "<br>Ref:" + answer.Ref);
                    done(true);
                } else {
                    Log(command + ":Error " + QString::number(code) + ": " + resultText);
                    done(false);
                }
            });
}

}  // namespace tidepost
