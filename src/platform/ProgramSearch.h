#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

namespace tidepost {

// Where a program named without a folder is found: in the folders given first, then on PATH. The
// search looks into each folder, and PATH often names some in the home folder (~/bin,
// ~/.local/bin): it is made once per name and PATH, and answered from memory after, so that a home
// folder that stops answering holds no later start of a child. An owner made at the program's start
// looks for its programs then (Prepare), before the event loop runs.
class ProgramSearch {
public:
    explicit ProgramSearch(QStringList firstIn = {}) : m_firstIn(std::move(firstIn)) {}

    // Looks for each program now, where it has not been looked for with this PATH.
    void Prepare(const QStringList& names);
    // The program's full path; "" where it is not found. A name with a folder is given back as it is.
    QString Find(const QString& name);
    // The full path where it is found; else the name, for the child's start to say it cannot run.
    QString FindOrName(const QString& name);

private:
    QStringList m_firstIn;
    // What each name was found as, with the PATH it was looked for in.
    struct Found {
        QByteArray Path;
        QString Program;
    };
    QHash<QString, Found> m_found;
};

}  // namespace tidepost
