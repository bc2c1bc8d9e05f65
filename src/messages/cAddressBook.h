#pragma once
#include <functional>
#include <memory>

#include "foundation/ILog.h"
#include "messages/IAddressBook.h"

namespace tidepost {

struct Messages;

// Adds a line to address.dat for remote configuration, through the book's owner
// (Messages::AddressBook). Lives for one remote command; logs nothing until SetLogFile names a log.
class cAddressBook : public IAddressBook {
public:
    explicit cAddressBook(Messages& messages);
    void SetLogFile(const QString& strFile) override;
    // The line "name:type word:format:address[:member]" is added at the end, or, for each line
    // that begins with the name and ":" (letter case counts), written in its place (bOverWrite) or
    // left as it was (AddressBookFile::AddLine): the address-book table follows at once, and the
    // file is rewritten whole through "address.bck" on the data disk's writer; a failure there is
    // logged when it comes. False and the book untouched when the file is missing, the type has no
    // type word, or a field holds ":" or a line break.
    bool AddAddress(const QString& strName, int iDestination, int iFormat, const QString& strAddress,
                    const QString& strMember, bool bOverWrite) override;
    // The same; where true comes back, `written` follows with the outcome of the file's write
    // (true once the line is on the disk), after a failure's own line.
    bool AddAddress(const QString& strName, int iDestination, int iFormat, const QString& strAddress,
                    const QString& strMember, bool bOverWrite, std::function<void(bool written)> written);

private:
    Messages& m_messages;
    QString m_logFile;
    std::unique_ptr<ILog> m_log = std::make_unique<ILog>();
};

}  // namespace tidepost
