// The account's settings file (a file the user may edit by hand, or another program may write):
// any bytes are read on the store's writer, a change is written into them and reads back as
// written, and once the file is in QSettings' own form a write changes its own key alone.
#include <QFile>
#include <QTemporaryDir>

#include "FuzzWorld.h"
#include "platform/SettingsFileWrite.h"

TIDEPOST_FUZZ_START_QT

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tidepost;
    QTemporaryDir folder;
    const QString path = folder.path() + "/Tidepost.ini";
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) fuzz::Broken("no file for the input");
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    SettingsValues first;
    FileStamp stamp;
    if (ReadSettingsFile(path, first, stamp)) fuzz::Broken("a readable file was not read");
    if (!stamp.Exists) fuzz::Broken("the file read was not stamped");

    // The first write puts the file in QSettings' own form (what it cannot read of a hand-edited
    // file goes); from then on a write changes its own key and nothing else.
    SettingsValues before = first;
    for (const QString& value : {QStringLiteral("value, with = ; \""), QStringLiteral("second")}) {
        SettingsChange change{SettingsChange::Kind::Set, QStringLiteral("Fuzz/Changed"), value};
        change.Sequence = 1;
        SettingsFileWritten written;
        if (WriteSettingsFile(path, {change}, written)) fuzz::Broken("a change could not be written");
        SettingsValues after;
        if (ReadSettingsFile(path, after, stamp)) fuzz::Broken("the written file could not be read");
        if (after.value(change.Key).toString() != change.Value) fuzz::Broken("a change did not read back");
        if (value == QStringLiteral("second")) {
            ApplySettingsChange(before, change);
            if (after != before) fuzz::Broken("a write of a file in QSettings' form changed another key");
        }
        before = after;
    }
    return 0;
}
