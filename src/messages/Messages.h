#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

#include "messages/AddressBookFile.h"
#include "messages/AddressEntry.h"
#include "messages/AddressNameIndex.h"
#include "messages/AddressSearch.h"
#include "messages/CInbox.h"
#include "messages/InboxEntries.h"
#include "messages/MessageFileNames.h"
#include "messages/RemoteConfigRun.h"
#include "messages/SentItemsGrid.h"
#include "messages/IndexFolder.h"
#include "messages/LogFolder.h"
#include "messages/SoundedAlarms.h"
#include "messages/StoreFolderWatch.h"
#include "messages/UnindexedFiles.h"
#include "messages/cOutBox.h"

namespace tidepost {

struct Foundation;
struct Link;
class IAddressBookWindows;
class IMessageEditor;
class IMessagesWindow;
class IDistressMessageForm;
class IDistressEditorDialogs;
class IRemoteConfig;
class IRemoteConfigProcess;
class IFlexGrid;

// The message area's state: received and outgoing messages, the outbox log and the address book.
// One instance per program run, owned by the application object. Members keep the names the
// rest of the program knows them by.
struct Messages {
    Messages(Foundation& foundation, Link& link);
    // The outbox log's keeper goes first, while the sent-items folder whose hook it holds lives.
    ~Messages();
    Foundation& F;
    Link& L;

    // The transceiver's latest inbox listing and message log, each replaced whole by its reply and
    // read while the fetched messages arrive; each holds at least one (then empty) entry.
    QList<InboxListEntry> gInboxListing{InboxListEntry{}};
    QList<InLogEntry> gInboxLog{InLogEntry{}};
    // The message number (last three characters of the name) of the fetched message being handled.
    QString gFetchMsgNumber;
    // The debug menu's "Simulate message rx error" is checked: every listed size counts one more,
    // so that every message looks short.
    bool mnuSimMsgRxError = false;
    // The debug menu's "Simulate EGC rx error" is checked: the EGC fetch expects one character
    // more of every EGC, so that each looks short.
    bool mnuSimEgcRxError = false;

    // The address book in memory (AddressBookFile.h): never empty; an empty name is a free slot.
    QList<AddressEntry> AddressBookEntries{AddressEntry{}};
    // Where each name first stands in AddressBookEntries (AddressBookTable.h looks names up in it).
    AddressNameIndex AddressNames;
    // Lines of address.dat whose name holds ";": no table entry (nobody could send to them), but
    // a rewrite of the file keeps them as they were.
    QStringList AddressBookRefusedLines;
    // The owner of address.dat, through which the table is read and every change written
    // (AddressBookFile.h).
    AddressBookFile AddressBook{*this};
    // The names of the address field being resolved, and the search result of the name being
    // resolved; the chooser shows them (AddressSearch.h).
    QStringList ResolveNames{QString()};
    AddressSearchResult LastSearchResult;
    // The area's windows (MessagesUi), set by the desktop side while it lives: the chooser and the
    // address card as name resolution opens them, the address-book dialog and the send dialogue;
    // while unset a name not in the book stays unresolved and none of them is shown.
    IAddressBookWindows* AddressBookWindows = nullptr;
    // What the address card remembers for each destination type while it is open
    // (AddressCardRoutines.h), index = type.
    std::array<AddressEntry, 9> CardTypeValues;
    // The message editor's address fields, once the editor has registered itself.
    IMessageEditor* Editor = nullptr;

    // The main window's views and the alarm window of urgency and distress messages, registered
    // by the areas that own them; null before that and in tests without them.
    IMessagesWindow* Window = nullptr;
    IFlexGrid* OutboxMSGrid = nullptr;
    IDistressMessageForm* DistressMessageForm = nullptr;
    // The question and notice on the way into the distress message editor; without them the
    // editor is not entered.
    IDistressEditorDialogs* DistressEditorDialogs = nullptr;
    // The decoder and the processor of remote-configuration packets, made per received message
    // by the area that owns them; while unset no packet is recognised.
    std::function<std::unique_ptr<IRemoteConfig>()> NewRemoteConfig;
    std::function<std::unique_ptr<IRemoteConfigProcess>()> NewRemoteConfigProcess;

    // The counter each folder's kind of message file name was last given on which day
    // (MessageFileNames.h).
    MessageFileCounters FileCounters;
    // The outbox log's keeper, created on first use (GetOutBox).
    std::unique_ptr<cOutBox> OutBoxInstance;
    // The inbox pages of the local forms server, created on first use (GetInbox); the program's
    // shutdown releases it.
    std::unique_ptr<CInbox> InboxInstance;
    // The sent-items view's load of a long log, created on first use (GetSentItemsLoad).
    std::unique_ptr<SentItemsLoad> SentItemsLoading;
    // The sent-items folder's owner (LogFolder.h): OUT.IDX and the sent items' files. After the
    // outbox log's keeper and the view's load, so that no outcome of its writes reaches them once
    // they are gone.
    LogFolder SentItems;
    // The urgency and distress messages whose alarm has sounded and that are not stored yet: one
    // the disk would not take sounds once, not with every download that fetches it again.
    SoundedAlarms InboxAlarmsSounded;
    // The start's look through the inbox and EGC folders for stores a crash broke off; no download
    // starts while it runs.
    UnindexedFilesCheck StoreFoldersCheck;
    // Tells when texts have waited too long for the store folders: the folder does not answer.
    StoreFolderWatch FolderWatch{*this};
    // The owners of the store folders of texts from the transceiver (IndexFolder.h): the inbox,
    // whose received messages are each deleted on the transceiver only once their file and line are
    // on the disk, and the EGC folder, the EGC area's. Last, so that they go first: no outcome of a
    // write reaches the rest of the area once it is gone.
    IndexFolder InboxStore;
    IndexFolder EgcStore;
    // The remote-configuration packets of this run and the owner of the file that notes them
    // (RemoteConfigRun.h); a note's outcome carries its packet out, which reaches the rest of the
    // area. Last, so that it goes first.
    RemoteConfigState RemoteConfig;
};

// Has the store folders' owners read their folders (the folders the settings name now), once the
// start's look through them is done: in that order on the data disk's writer.
void LoadStoreFolders(Messages& m);
// Whether a download may start: the start's looks at the folders and the owners' reads of them
// are done (failed or not), or the folder does not answer. A folder not read yet (or whose read
// failed) is asked for again.
bool StoreFoldersReady(Messages& m);

}  // namespace tidepost
