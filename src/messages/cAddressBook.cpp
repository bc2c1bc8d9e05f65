#include "messages/cAddressBook.h"

#include "foundation/Foundation.h"
#include "messages/AddressBookFile.h"
#include "messages/AddressCodes.h"
#include "messages/AddressEntry.h"
#include "messages/Messages.h"

namespace tidepost {

namespace {
// Remote configuration knows the types up to X.25; an SMS entry cannot be added this way.
constexpr int kLastRemoteType = 7;
}  // namespace

cAddressBook::cAddressBook(Messages& messages) : m_messages(messages) {}

void cAddressBook::SetLogFile(const QString& strFile) {
    m_logFile = strFile;
    m_log = std::make_unique<cLog>(m_messages.F);
    m_log->SetLogFile(strFile);
}

bool cAddressBook::AddAddress(const QString& strName, int iDestination, int iFormat, const QString& strAddress,
                              const QString& strMember, bool bOverWrite) {
    return AddAddress(strName, iDestination, iFormat, strAddress, strMember, bOverWrite, nullptr);
}

bool cAddressBook::AddAddress(const QString& strName, int iDestination, int iFormat, const QString& strAddress,
                              const QString& strMember, bool bOverWrite, std::function<void(bool written)> written) {
    Foundation& f = m_messages.F;
    // A line without a type word would read back as an e-mail entry.
    const QString typeWord = iDestination <= kLastRemoteType ? TypeCodeToWord(iDestination) : QString();
    if (typeWord.isEmpty()) {
        m_log->Log("Address '" + strName + "' not added: destination type " + QString::number(iDestination) +
                   " cannot be stored in the address book");
        return false;
    }
    if (!IsStorableAddressText(strName) || !IsStorableAddressText(strAddress) || !IsStorableAddressText(strMember)) {
        m_log->Log("Address '" + strName + "' not added: name, address and member may not hold ':' or a line break");
        return false;
    }
    // The address fields separate names by ";": such a name could never be sent to.
    if (!IsStorableAddressName(strName)) {
        m_log->Log("Address '" + strName + "' not added: a name may not hold ';'");
        return false;
    }
    // As the file will hold it: a character the code page lacks is stored as "?".
    const QString newLine = f.Os.Codec.Decode(
        f.Os.Codec.Encode(AddressBookLine(strName, typeWord, QString::number(iFormat), strAddress, strMember)));

    // The book's owner answers from memory and hands the rewrite to the data disk's writer; a
    // failure of the write comes later, logged here and told by the owner.
    auto failed = [&f, logFile = m_logFile, written = std::move(written)](const FileError& err) {
        if (err && !logFile.isEmpty()) {
            cLog log(f);
            log.SetLogFile(logFile);
            log.Log("Unknown error occurred in AddAddress. Address Book might not have been updated");
        }
        if (written) written(!err);
    };
    if (!m_messages.AddressBook.AddLine(strName, newLine, bOverWrite, *m_log, std::move(failed))) {
        m_log->Log("Error occurred adding address. File 'address.dat' not found");
        return false;
    }
    return true;
}

}  // namespace tidepost
