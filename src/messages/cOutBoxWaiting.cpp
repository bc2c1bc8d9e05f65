#include "messages/cOutBox.h"

#include "foundation/DataFileText.h"
#include "foundation/Definitions.h"
#include "foundation/ErrorHandling.h"
#include "foundation/FileErrorBox.h"
#include "foundation/Foundation.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/MlStrings.h"
#include "foundation/MlText.h"
#include "foundation/SettingKeys.h"
#include "foundation/cErrorLog.h"
#include "foundation/StoreIndexNames.h"
#include "foundation/UsefullRoutines.h"
#include "messages/Messages.h"
#include "platform/AtomicFile.h"
#include "platform/BackgroundWriter.h"
#include "platform/DiskFlush.h"
#include "platform/FileFacts.h"
#include "platform/FolderEntries.h"
#include "platform/ISettingsStore.h"
#include "platform/PathNames.h"

#include <QPointer>
#include <algorithm>
#include <cstdio>
#include <utility>

// The sent items' status changes the log could not take yet: placed and written as soon as it
// can take them, kept in a file over the end of the program and written again at the next start.

namespace tidepost {

std::map<int, QByteArray> cOutBox::PlaceWaitingChanges(const QString& path, const IndexLines& log) {
    std::vector<OutboxWaitingChanges::Line> lost;
    std::map<int, QByteArray> lines = m_waiting.Place(path, log, lost);
    if (!lost.empty()) {
        std::vector<QByteArray> names;
        for (const OutboxWaitingChanges::Line& line : lost) names.push_back(line.Changed);
        Foundation& f = m_m.F;
        QueueMessageBox(f,
                        FormatMlString(MlText(f, 3945,
                                              "These changes were not written to the log of sent items, because "
                                              "another program has changed their lines there: %0."),
                                       {SentItemNames(names)}),
                        MlText(f, 2544, "Error"));
    }
    return lines;
}

void cOutBox::WriteWaitingChanges(bool tell) {
    for (const QString& path : m_waiting.Logs()) {
        // A log not held (loading, or another folder's) keeps its changes waiting; the next try
        // comes on the minute.
        const IndexLines* log = m_m.SentItems.Log();
        if (!log || path != m_m.SentItems.LogPath()) continue;
        const std::map<int, QByteArray> lines = PlaceWaitingChanges(path, *log);
        if (lines.empty()) continue;
        std::map<int, QByteArray> before;
        for (const auto& [i, text] : lines) before[i] = log->Text(i).toByteArray();
        // Lines are only changed: empty ones stay, as the file update keeps them.
        WriteLog(Routine::UpdateOutBox, path, lines, before, false, true, !tell);
    }
    KeepWaiting();
}

std::vector<QByteArray> cOutBox::WaitingLines() const {
    std::vector<QByteArray> lines;
    for (const QString& path : m_waiting.Logs())
        for (const OutboxWaitingChanges::Line& line : m_waiting.Lines(path)) lines.push_back(line.Changed);
    return lines;
}

void cOutBox::WriteWaitingChangesAtExit() {
    WriteWaitingChanges();
    // The data disk may not take them within the end's bound (it does not answer, or refuses
    // them): unless the file beside the log holds them already, the account's copy keeps them too.
    const QByteArray text = m_waiting.KeepingText();
    if (!text.isEmpty() && m_keptText != text) KeepInAccount(true);
}

// Runs after the end's wait for the disk: its error-log lines go to the end's own writer
// (FinishWritesAtExit), and nothing here touches the disk.
void cOutBox::TellWaitingChangesAtExit() {
    // A write the exit could not wait for any longer is not carried out: its changes wait too,
    // and those that are no waiting ones are kept nowhere.
    std::vector<QByteArray> notWritten = WaitingLines();
    bool onlyKeptOnTheirWay = true;
    const std::vector<LogFolder::LinesOnTheirWay> onTheirWay = m_m.SentItems.RewritesOnTheirWay();
    for (const LogFolder::LinesOnTheirWay& w : onTheirWay)
        for (const auto& [i, text] : w.After)
            if (text != w.Before.at(i) && std::find(notWritten.begin(), notWritten.end(), text) == notWritten.end()) {
                notWritten.push_back(text);
                onlyKeptOnTheirWay = false;
            }
    if (notWritten.empty()) return;
    Foundation& f = m_m.F;
    const FileError& lastFailure = m_m.SentItems.LastFailure();
    const FileError err = lastFailure ? lastFailure : FileError{kErrPathFileAccess, "Path/File access error"};
    const QString why = FormatErrorText(f, 2578, "(UpdateOutBox) Error '%0': %1.", err.number, err.description);
    const QByteArray text = m_waiting.KeepingText();
    QString keptIn;
    if (m_keptText == text) keptIn = KeepingFile();
    else if (!text.isEmpty() && m_accountKept == m_waiting.KeepingText(m_account.DataFolder())) keptIn = m_account.File();
    if (onlyKeptOnTheirWay && !keptIn.isEmpty()) {
        // Nothing is lost: the next start writes them. The error log says why they wait.
        ErrorLog(f).AddLine(why + " " +
                            FormatMlString(MlText(f, 4175,
                                                  "The program ends before the log of sent items could take these "
                                                  "changes; they are kept in %0 and written when the program starts "
                                                  "again: %1."),
                                           {keptIn, SentItemNames(notWritten)}));
        return;
    }
    // Nothing reads the queue after this: the box is shown at once, and the error log keeps the
    // text where nobody is at the screen (the program ends on a signal or a change of language).
    MessageBoxRequest box;
    // The log's path as the writes knew it: its folder is not looked through again, the disk may
    // no longer answer.
    QString log = AddBackslash(f.gOutboxDir) + kOutboxIndexName;
    if (!onTheirWay.empty()) log = m_m.SentItems.LogPath();
    else if (const QStringList logs = m_waiting.Logs(); !logs.isEmpty()) log = logs.first();
    box.text = WithFileErrorText(f, why, err.number, log) + kCrLf +
               FormatMlString(MlText(f, 3944,
                                     "The program ends before the log of sent items could take these changes; there "
                                     "the sent items keep their old status: %0."),
                              {SentItemNames(notWritten)});
    box.title = ErrorTitle(err.number);
    box.buttons = MsgButtons::Ok;
    // Each sent item and its report named where it may still be read: on stderr, which no disk
    // can refuse, and in the error log of each disk that takes it, the data folder's and the
    // account's.
    const QString line = QString(box.text).replace(kCrLf, QStringLiteral(" "));
    std::fputs(qPrintable(f.gProductName + ": " + line + u'\n'), stderr);
    std::fflush(stderr);
    ErrorLog(f).AddLine(line);
    m_account.AddErrorLine(line);
    if (f.Windows.ExitWithoutQuestion) QueueMessageBox(f, box.text, box.title);
    else ShowFileErrorBox(f, box);
}

namespace {

// The sent items of changes a run could neither write to the log nor keep for the next start.
constexpr SettingKey kChangesNotKept{"Outbox", "ChangesNotKept", ""};

}  // namespace

QString cOutBox::KeepingFile() const { return m_m.SentItems.KeptChangesFile(); }

QString cOutBox::AccountKeepingFile() const { return m_account.File(); }

void cOutBox::KeepWaiting() {
    const QByteArray text = m_waiting.KeepingText();
    if (text == m_keepingHanded) return;
    m_keepingHanded = text;
    // Beside the log it concerns, written by the log's owner: whichever account starts next finds
    // it there with the log.
    m_m.SentItems.KeepWaitingChanges(text, [this, text, alive = QPointer<QObject>(&m_receiver)](const FileError& err) {
        if (!alive) return;
        if (!err) {
            m_keptText = text;
            // What waits now is beside the log: the account's copy (and a former file) goes.
            if (text == m_waiting.KeepingText()) {
                KeepInAccount(false);
                if (!m_formerKeepingFile.isEmpty()) {
                    m_account.Remove(m_formerKeepingFile);
                    m_formerKeepingFile.clear();
                }
            }
            ChangesKept();
            return;
        }
        // An older keeping file may still be there; the next start writes what it holds.
        m_keptText.reset();
        // The data folder refuses them (a full disk): the account's own folder keeps them.
        if (!text.isEmpty()) KeepInAccount(true);
    });
}

void cOutBox::KeepInAccount(bool keep) {
    // What waits now, and the data folder it is of: it is of this one only.
    const QByteArray text = keep ? m_waiting.KeepingText(m_account.DataFolder()) : QByteArray();
    if (m_accountHanded == text) return;
    // No copy there, and none to be made.
    if (text.isEmpty() && m_accountKept && m_accountKept->isEmpty()) return;
    const bool handed =
        m_account.Keep(text, &m_receiver, [this, text](const FileError& err) {
            if (err) {
                m_accountKept.reset();
                if (m_accountHanded == text) m_accountHanded.reset();
                if (!text.isEmpty()) ChangesNotKept();
                return;
            }
            m_accountKept = text;
            if (!text.isEmpty()) ChangesKept();
        });
    if (handed) m_accountHanded = text;
    else if (!text.isEmpty()) ChangesNotKept();
}

void cOutBox::ChangesKept() {
    if (m_notKeptNoted && StoreSetting(m_m.F, kChangesNotKept, {})) m_notKeptNoted = false;
}

void cOutBox::ChangesNotKept() {
    // The next start names the sent items noted here as having lost their changes, should the
    // program end before the log takes them.
    if (StoreSetting(m_m.F, kChangesNotKept, SentItemNames(WaitingLines()))) m_notKeptNoted = true;
}

void cOutBox::RestoreKeptChanges(std::function<void()> then) {
    m_afterRestore = std::move(then);
    m_restore = {};
    // The file beside the log is read with the log, by the log's owner; the account's copy on the
    // settings store's writer meanwhile. Both are taken in at once, so that the log is written
    // once with what each kept.
    m_account.ReadBoth(&m_receiver, [this](const AccountKeptChanges::Read& read) {
        m_restore.Account = read;
        RestoreWhenRead();
    });
    m_m.SentItems.WhenLoaded(&m_receiver, [this] {
        m_restore.LogHeld = true;
        RestoreWhenRead();
    });
}

void cOutBox::RestoreWhenRead() {
    if (!m_restore.LogHeld || !m_restore.Account) return;
    const AccountKeptChanges::Read account = *m_restore.Account;
    m_restore = {};
    RestoreKeptChangesRead(account);
    if (std::function<void()> then = std::exchange(m_afterRestore, {})) then();
}

namespace {

// A keeping file that cannot be read is told once, and set aside so that it is not written over.
QString UnreadableKeepingFileText(Foundation& f, const QString& file, const FileError& err) {
    const QString aside = file + ".damaged";
    QString text = FormatMlString(MlText(f, 4174,
                                         "The file %0, which kept changes of delivery status for the log of sent "
                                         "items when the program last ended, could not be read; the changes in it "
                                         "are lost, and the file is kept as %1."),
                                  {file, aside});
    if (err) text = WithFileErrorText(f, text, err.number, file);
    return text;
}

}  // namespace

void cOutBox::RestoreKeptChangesRead(const AccountKeptChanges::Read& account) {
    Foundation& f = m_m.F;
    LogFolder& store = m_m.SentItems;
    // The folder's own keeping file, read with the log; else one an earlier version left beside
    // the settings store.
    const QString own = store.KeptChangesFile();
    QString file = own;
    std::optional<QByteArray> bytes = store.KeptChangesRead();
    FileError err = store.KeptChangesReadFailure();
    bool former = false;
    if (!bytes && account.Former) {
        file = m_account.FormerFile();
        bytes = account.Former;
        err = account.FormerFailure;
        former = true;
    }
    OutboxWaitingChanges kept;
    bool keptRead = false;
    if (bytes) {
        if (err || !kept.ReadKeepingText(*bytes)) {
            if (former) m_account.SetAside(file);
            else store.SetKeptChangesAside();
            QueueMessageBox(f, UnreadableKeepingFileText(f, file, err), MlText(f, 2544, "Error"));
            kept = {};
        } else {
            keptRead = true;
            if (!former) {
                m_keptText = *bytes;
                m_keepingHanded = *bytes;
            } else {
                // From now on they are kept beside the log; the former file goes once they are.
                m_formerKeepingFile = file;
            }
        }
    }
    // The account's copy, where the data folder refused the file beside the log: kept later than
    // that file, so its lines come in place of that file's. One of another data folder is not
    // this start's to write (nor to remove).
    m_accountKept = QByteArray();
    if (account.Own) {
        const QString copy = m_account.File();
        OutboxWaitingChanges inAccount;
        QString dataFolder;
        if (account.OwnFailure || !inAccount.ReadKeepingText(*account.Own, &dataFolder) || dataFolder.isEmpty()) {
            m_account.SetAside(copy);
            QueueMessageBox(f, UnreadableKeepingFileText(f, copy, account.OwnFailure), MlText(f, 2544, "Error"));
        } else if (dataFolder == m_account.DataFolder()) {
            m_accountKept = *account.Own;
            kept.TakeIn(inAccount);
            keptRead = true;
        }
    }
    if (keptRead) {
        m_waiting = std::move(kept);
        // Kept beside the log where they are not there as they are now; the account's copy goes
        // once they are.
        KeepWaiting();
        // Handed to the writer with the log held; a log that still cannot take them keeps them
        // waiting and is told when the write fails, one that cannot be read on the minute's next
        // try.
        WriteWaitingChanges(true);
    }
    const QString notKept = ReadSetting(f, kChangesNotKept);
    if (notKept.isEmpty()) return;
    QueueMessageBox(f,
                    FormatMlString(MlText(f, 4173,
                                          "When the program last ended, the log of sent items could not take these "
                                          "changes of delivery status, and they could not be kept for this start "
                                          "either; there the sent items keep their old status: %0."),
                                   {notKept}),
                    MlText(f, 2544, "Error"));
    StoreSetting(f, kChangesNotKept, {});
}

}  // namespace tidepost
