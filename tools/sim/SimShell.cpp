/*
 * Runs the simulated transceiver's command shell over a byte stream. Receive passes bytes one at a
 * time to the line reader, except while an upload is pending, when the announced count of raw
 * bytes goes to ReadUpload. ReadLine hands each complete line to a pending NextLine question,
 * starts an upload, or builds the reply with ReplyTo. Answer then applies any one-shot cut before
 * writing.
 */
#include "sim/SimShell.h"

#include "sim/SimUploadCommands.h"

namespace tidepost::sim {

QString EchoEndText(EchoEnd end) {
    switch (end) {
    case EchoEnd::Lf: return "\n";
    case EchoEnd::CrLf: return "\r\n";
    case EchoEnd::CrCrLf: return "\r\r\n";
    }
    // Reached only for a value outside the enum's three members.
    return "\r\n";
}

std::optional<EchoEnd> ParseEchoEnd(const QString& name) {
    const QString n = name.trimmed().toLower();
    if (n == "lf") return EchoEnd::Lf;
    if (n == "crlf") return EchoEnd::CrLf;
    if (n == "crcrlf") return EchoEnd::CrCrLf;
    return std::nullopt;
}

QString SimShell::ReplyTo(const QString& line) {
    QString body;
    // An empty line gets just the echo and the prompt.
    if (!line.isEmpty()) {
        const SimCommand* row = nullptr;
        // ExtraCommands are tried first, so a shell can override a common command; the first match
        // in either table wins.
        const QList<SimCommand>* tables[] = {&ExtraCommands, &SimCommandTable()};
        for (const QList<SimCommand>* table : tables) {
            for (const SimCommand& c : *table) {
                const Qt::CaseSensitivity cs = c.IgnoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
                if (c.Prefix ? line.startsWith(c.Text, cs) : line.compare(c.Text, cs) == 0) {
                    row = &c;
                    break;
                }
            }
            if (row != nullptr) break;
        }
        if (row != nullptr)
            body = row->Reply(*this, line);
        else
            body = line.section(' ', 0, 0, QString::SectionSkipEmpty) + ": command not found" + LineEnd;
    }
    // A command that asks a question ends with the question, not the prompt.
    if (NextLine) return line + EchoTerminator + body;
    return line + EchoTerminator + body + Prompt;
}

void SimShell::Receive(const QByteArray& bytes) {
    ReceivedBytes += bytes;
    qsizetype at = 0;
    while (at < bytes.size()) {
        if (m_upload) {
            // The announced bytes are the file, whatever they are: an LF right after the
            // command's CR included.
            const qsizetype take = qMin(m_upload->Left, bytes.size() - at);
            ReadUpload(bytes.mid(at, take));
            at += take;
            continue;
        }
        // One byte at a time, so a line that announces an upload switches the loop to upload mode
        // before the reader can take the file's bytes.
        for (const QByteArray& raw : m_reader.Feed(bytes.mid(at, 1))) ReadLine(QString::fromLatin1(raw));
        ++at;
    }
}

void SimShell::ReadLine(const QString& line) {
    Received.append(line);
    if (OnLineRead) OnLineRead(line);
    // A muted shell still records the line above.
    if (Mute) return;
    if (NextLine) {
        // The handler is moved out and cleared before it runs, so it can set a new NextLine for a
        // follow-up question.
        const auto answer = std::move(NextLine);
        NextLine = nullptr;
        Answer(answer(*this, line));
        return;
    }
    if (const std::optional<UploadCommand> upload = ParseUploadCommand(line)) {
        m_upload = PendingUpload{upload->Name, upload->Size, {}};
        Answer(line + EchoTerminator);
        // A zero-byte upload completes here, since no byte will come to trigger ReadUpload.
        if (upload->Size == 0) ReadUpload({});
        return;
    }
    QString reply = ReplyTo(line);
    if (RestartPending) {
        // The restart line goes right after the echo: the offset is the line's length plus the
        // terminator's.
        reply.insert(line.size() + EchoTerminator.size(), kRestartLine + LineEnd);
        RestartPending = false;
    }
    Answer(reply);
}

void SimShell::ReadUpload(const QByteArray& bytes) {
    PendingUpload& upload = *m_upload;
    for (char c : bytes) {
        // Checked before each append: with CutUploadAfter 10, Mute turns on as byte 11 arrives.
        // Bytes are still counted, and the reset limits the cut to one upload.
        if (CutUploadAfter >= 0 && upload.Bytes.size() >= CutUploadAfter) {
            Mute = true;
            CutUploadAfter = -1;
        }
        upload.Bytes.append(c);
    }
    upload.Left -= bytes.size();
    if (upload.Left > 0) return;
    const bool cut = Mute;
    const SimUpload file{upload.Name, QString::fromLatin1(upload.Bytes), Transceiver.UtcNow()};
    m_upload.reset();
    m_reader.StartAfresh();
    // A cut upload leaves Mute on, so later lines are still dropped.
    if (cut) return;  // the rest never arrived: nothing is stored, nothing answered
    Uploads.Put(file);
    Answer(Prompt);
}

void SimShell::Answer(QString reply) {
    if (StopNextReplyAfter >= 0) {
        // Only a longer reply is cut: with a limit of 5, the first 5 characters plus the prompt go
        // out. CutNextReplyAfter below can then shorten that result too.
        if (StopNextReplyAfter < reply.size()) reply = reply.left(StopNextReplyAfter) + Prompt;
        StopNextReplyAfter = -1;
    }
    if (CutNextReplyAfter >= 0) {
        reply.truncate(CutNextReplyAfter);
        CutNextReplyAfter = -1;
    }
    // An empty reply writes nothing.
    if (m_write && !reply.isEmpty()) m_write(reply.toLatin1());
}

}  // namespace tidepost::sim
