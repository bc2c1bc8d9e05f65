/*
 * Builds the rules for the three store folders. Each factory starts from the shared helper, which
 * sets the extension, the folder getter and the index name, then adds its staging names, line
 * format and message type.
 */
#include "messages/StoreFolderRules.h"

#include "foundation/IndexLines.h"
#include "foundation/StoreIndexNames.h"
#include "platform/PathNames.h"

namespace tidepost {

namespace {
// The index name comes from the extension alone; the staging names, line format and type stay at
// their defaults for the factories to set.
StoreFolderRules Rules(const char* ext, std::function<QString()> folder) {
    StoreFolderRules rules;
    rules.Ext = QString::fromLatin1(ext);
    rules.Folder = std::move(folder);
    rules.IndexName = StoreIndexName(rules.Ext);
    return rules;
}
}  // namespace

QByteArrayView IndexLineFormat::FileOf(QByteArrayView line) const {
    return NameFirst ? FirstField(line, Separator) : LastField(line, Separator);
}

StoreFolderRules StoreFolderRules::Inbox(std::function<QString()> folder) {
    StoreFolderRules rules = Rules("in", std::move(folder));
    rules.StagingName = QStringLiteral("in.bak");
    // The inbox keeps the default line format (":"-separated, file named last) and the Received
    // type.
    rules.EarlierStagingNames = {QStringLiteral("in.tmp")};
    return rules;
}

StoreFolderRules StoreFolderRules::Egc(std::function<QString()> folder) {
    StoreFolderRules rules = Rules("egc", std::move(folder));
    rules.StagingName = QStringLiteral("egc.bak");
    rules.EarlierStagingNames = {QStringLiteral("egc.tmp")};
    rules.Type = StoredMessageType::Egc;
    return rules;
}

StoreFolderRules StoreFolderRules::SentItems(std::function<QString()> folder) {
    StoreFolderRules rules = Rules("out", std::move(folder));
    rules.StagingName = QStringLiteral("OUT.BAK");
    // A ";" separator, with the file named in the first field.
    rules.Lines = {';', true};
    rules.Type = StoredMessageType::Sent;
    return rules;
}

QString StoreFolderRules::StagingIn(const QString& folder) const { return PathIn(folder, StagingName); }

}  // namespace tidepost
