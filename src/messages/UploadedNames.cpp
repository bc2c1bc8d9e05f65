#include "messages/UploadedNames.h"

#include "link/UploadChecks.h"

namespace tidepost {

namespace {
// The transceiver stores and lists an upload under a name of exactly this many characters.
constexpr qsizetype kTransceiverNameLength = 12;

void AddOnce(QStringList& names, const QString& name) {
    for (const QString& listed : std::as_const(names))
        if (listed.compare(name, Qt::CaseInsensitive) == 0) return;
    names.append(name);
}
}  // namespace

bool IsUploadedName(const QString& name) { return name.size() == kTransceiverNameLength && IsPlainFileName(name); }

QStringList ReadUploadedNames(QByteArrayView text) {
    QStringList names;
    qsizetype at = 0;
    while (at < text.size()) {
        qsizetype end = text.indexOf('\n', at);
        if (end < 0) end = text.size();
        QByteArrayView line = text.sliced(at, end - at);
        if (line.endsWith('\r')) line.chop(1);
        at = end + 1;
        // Latin-1 keeps each byte one character: a byte outside ASCII makes no plain name.
        const QString name = QString::fromLatin1(line);
        if (IsUploadedName(name)) AddOnce(names, name);
    }
    return names;
}

QByteArray UploadedNamesText(const QStringList& names) {
    QStringList kept;
    for (const QString& name : names)
        if (IsUploadedName(name)) AddOnce(kept, name);
    QByteArray text;
    for (const QString& name : std::as_const(kept)) text += name.toLatin1() + "\r\n";
    return text;
}

}  // namespace tidepost
