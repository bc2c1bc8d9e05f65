#include <QApplication>
#include <QTimer>
#include <memory>

#include "platform/ChildProgram.h"
#include "platform/ui/ProcessSoundPlayer.h"

namespace tidepost {

ISoundPlayer::SoundId ProcessSoundPlayer::Play(const QByteArray& wave, Finished finished, Started started) {
    // Both read the sound from their standard input when given no file.
    QString program = m_programs.Find("paplay");
    QStringList args;
    if (program.isEmpty()) {
        program = m_programs.Find("aplay");
        args = QStringList{"-q"};
    }
    if (program.isEmpty()) {
        if (finished) finished(false);
        return 0;
    }
    const SoundId id = ++m_lastId;
    auto* player = new ChildProgram(this);
    player->UseLauncher = UseLauncher;
    auto* limit = new QTimer(player);
    limit->setSingleShot(true);
    // Several signals may arrive for one sound; the caller hears of the end only once.
    auto done = std::make_shared<bool>(false);
    auto end = [this, id, player, limit, done, finished](bool played, bool tell) {
        if (*done) return;
        *done = true;
        m_stops.remove(id);
        limit->stop();
        player->disconnect(this);
        if (player->Running()) {
            // Ended here, collected when it has gone; nothing more is told of it.
            QObject::connect(player, &ChildProgram::Ended, player, &QObject::deleteLater);
            // One whose start waited for a launcher is called off instead.
            QObject::connect(player, &ChildProgram::CouldNotStart, player, &QObject::deleteLater);
            player->Kill();
        } else {
            player->deleteLater();
        }
        if (tell && finished) finished(played);
    };
    m_stops.insert(id, [end] { end(false, false); });
    connect(player, &ChildProgram::Started, this, [started, done] {
        if (started && !*done) started();
    });
    connect(player, &ChildProgram::Ended, this, [end](int exitCode, bool crashed) { end(!crashed && exitCode == 0, true); });
    connect(player, &ChildProgram::CouldNotStart, this, [end] { end(false, true); });
    connect(limit, &QTimer::timeout, this, [end] { end(false, true); });
    // The limit holds a player that stops reading its input as well: what it has not read yet
    // waits here, never in the event loop.
    limit->start(PlayerTimeLimitMs);
    player->Start(program, args, ChildProgram::Input::Written);
    player->Write(wave);
    player->CloseInput();
    return id;
}

void ProcessSoundPlayer::Stop(SoundId id) {
    if (const auto stop = m_stops.value(id)) stop();
}

void ProcessSoundPlayer::Beep() { QApplication::beep(); }

bool ProcessSoundPlayer::Idle() const { return findChildren<ChildProgram*>(Qt::FindDirectChildrenOnly).isEmpty(); }

}  // namespace tidepost
