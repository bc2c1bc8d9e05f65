#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace tidepost::test {

// A stand-in command-line sound player, a shell script running `body`, first on PATH under `name`
// until it goes; the real PATH comes back then. Where a real player installed on the machine must
// not be found (it is looked for first), `alone` makes the stand-in's folder the whole PATH; the
// script itself still runs with the real one. The script may write what it saw beside itself
// ("${0%/*}/<file>"), which Record reads.
class PlayerOnPath {
public:
    explicit PlayerOnPath(const QByteArray& body, const QByteArray& head = "#!/bin/sh\n",
                          const QString& name = QStringLiteral("paplay"), bool alone = false)
        : m_path(qgetenv("PATH")) {
        QFile script(m_folder.path() + "/" + name);
        if (script.open(QIODevice::WriteOnly)) script.write(head + "PATH='" + m_path + "'\n" + body + "\n");
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        qputenv("PATH", alone ? QFile::encodeName(m_folder.path()) : QFile::encodeName(m_folder.path()) + ":" + m_path);
    }
    ~PlayerOnPath() { qputenv("PATH", m_path); }
    PlayerOnPath(const PlayerOnPath&) = delete;
    PlayerOnPath& operator=(const PlayerOnPath&) = delete;

    QString Folder() const { return m_folder.path(); }
    // What the script wrote to `file` beside itself; "<missing>" when it wrote nothing there.
    QByteArray Record(const QString& file) const {
        QFile f(Folder() + "/" + file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

private:
    QTemporaryDir m_folder;
    QByteArray m_path;
};

}  // namespace tidepost::test
