#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace tidepost {

// The file beside the outbox log that names the sent items whose file may be in the transceiver's
// memory though their submission has not gone out: a name is written there before its upload goes,
// and leaves once its submission went out or the transceiver answered its delete. The unit keeps
// an upload until someone deletes it, and a full memory refuses the next upload (a distress
// message's among them), so a start after a cut deletes there what the list still names.
//
// One name a line, each ended by CR LF. The file is outside input: a line that is not the name of
// a sent item as the transceiver stores it (twelve characters, a plain file name) is left out, so
// nothing read from it can put another command in the transceiver's queue. A name stands once,
// letter case aside.
QStringList ReadUploadedNames(QByteArrayView text);
// The file's text for `names` (those that are no such name left out); empty for none.
QByteArray UploadedNamesText(const QStringList& names);
// Whether `name` may stand on the list: a plain twelve-character file name.
bool IsUploadedName(const QString& name);

}  // namespace tidepost
