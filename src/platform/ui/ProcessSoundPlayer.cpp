#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <memory>

#include "platform/ui/ProcessSoundPlayer.h"

namespace tidepost {

ISoundPlayer::SoundId ProcessSoundPlayer::Play(const QString& path, Finished finished) {
    QString program = QStandardPaths::findExecutable("paplay");
    QStringList args{path};
    if (program.isEmpty()) {
        program = QStandardPaths::findExecutable("aplay");
        args = QStringList{"-q", path};
    }
    if (program.isEmpty()) {
        if (finished) finished(false);
        return 0;
    }
    const SoundId id = ++m_lastId;
    auto* process = new QProcess(this);
    auto* limit = new QTimer(process);
    limit->setSingleShot(true);
    // Several signals may arrive for one sound; the caller hears of the end only once.
    auto done = std::make_shared<bool>(false);
    auto end = [this, id, process, limit, done, finished](bool played, bool tell) {
        if (*done) return;
        *done = true;
        m_stops.remove(id);
        limit->stop();
        process->disconnect();
        if (process->state() != QProcess::NotRunning) {
            // Ended here, reaped when it has gone; nothing more is told of it.
            QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
            process->kill();
        } else {
            process->deleteLater();
        }
        if (tell && finished) finished(played);
    };
    m_stops.insert(id, [end] { end(false, false); });
    connect(process, &QProcess::finished, this, [process, end](int exitCode, QProcess::ExitStatus status) {
        Q_UNUSED(process);
        end(status == QProcess::NormalExit && exitCode == 0, true);
    });
    connect(process, &QProcess::errorOccurred, this, [end](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) end(false, true);
    });
    connect(limit, &QTimer::timeout, this, [end] { end(false, true); });
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    limit->start(PlayerTimeLimitMs);
    process->start(program, args);
    // A player that could not start has told its end already.
    return *done ? 0 : id;
}

void ProcessSoundPlayer::Stop(SoundId id) {
    if (const auto stop = m_stops.value(id)) stop();
}

void ProcessSoundPlayer::Beep() { QApplication::beep(); }

bool ProcessSoundPlayer::Idle() const { return findChildren<QProcess*>(Qt::FindDirectChildrenOnly).isEmpty(); }

}  // namespace tidepost
