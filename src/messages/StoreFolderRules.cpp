#include "messages/StoreFolderRules.h"

#include "foundation/StoreIndexNames.h"

namespace tidepost {

namespace {
StoreFolderRules Rules(StoreFolderRules::Kind kind, const char* ext, std::function<QString()> folder) {
    StoreFolderRules rules;
    rules.Of = kind;
    rules.Ext = QString::fromLatin1(ext);
    rules.Folder = std::move(folder);
    return rules;
}
}  // namespace

StoreFolderRules StoreFolderRules::Inbox(std::function<QString()> folder) {
    return Rules(Kind::Inbox, "in", std::move(folder));
}

StoreFolderRules StoreFolderRules::Egc(std::function<QString()> folder) {
    return Rules(Kind::Egc, "egc", std::move(folder));
}

StoreFolderRules StoreFolderRules::SentItems(std::function<QString()> folder) {
    return Rules(Kind::SentItems, "out", std::move(folder));
}

QString StoreFolderRules::IndexName() const { return StoreIndexName(Ext); }

}  // namespace tidepost
