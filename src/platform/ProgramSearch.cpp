/*
 * Resolves program names without a folder to full paths and remembers each answer with the PATH it
 * was found under, so a changed PATH searches again.
 */
#include "platform/ProgramSearch.h"

#include <QStandardPaths>

namespace tidepost {

void ProgramSearch::Prepare(const QStringList& names) {
    for (const QString& name : names) Find(name);
}

QString ProgramSearch::Find(const QString& name) {
    // A path is the caller's: whether it runs, the start says.
    if (name.contains(u'/')) return name;
    const QByteArray path = qgetenv("PATH");
    const auto it = m_found.constFind(name);
    // An empty result is remembered too, so a missing program is not searched for again under the
    // same PATH.
    if (it != m_found.cend() && it->Path == path) return it->Program;
    QString program;
    if (!m_firstIn.isEmpty()) program = QStandardPaths::findExecutable(name, m_firstIn);
    if (program.isEmpty()) program = QStandardPaths::findExecutable(name);
    m_found.insert(name, {path, program});
    return program;
}

QString ProgramSearch::FindOrName(const QString& name) {
    const QString program = Find(name);
    return program.isEmpty() ? name : program;
}

}  // namespace tidepost
