// The files of the forms folder and their template tags.
#include <optional>

#include "foundation/AppSettings.h"
#include "foundation/ControlCharacters.h"
#include "foundation/FileReadSoon.h"
#include "foundation/Foundation.h"
#include "foundation/ILog.h"
#include "foundation/IniFile.h"
#include "foundation/SettingKeys.h"
#include "foundation/UsefullRoutines.h"
#include "messages/CInbox.h"
#include "messages/IndexPages.h"
#include "messages/Messages.h"
#include "messages/cOutBox.h"
#include "platform/BackgroundWriter.h"
#include "platform/IClock.h"
#include "platform/PathNames.h"
#include "remote/FormsFolderCopy.h"
#include "remote/FormsPageReader.h"
#include "remote/HttpServerProcessing.h"

namespace tidepost {

namespace {

const QString kNoPosition = QStringLiteral("255,255.255N , 255,255.255E");
// Every template tag begins so.
const QLatin1String kTagStart("<%=");

QString TagTime(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd HH:mm")); }

// Replaces every `tag` (any letter case) by the value `make` gives, going on after each inserted
// value so that a value holding its own tag cannot make the replacement endless. The value is
// made once, and only when the tag is on the page. The number of replacements.
template <typename Make>
int ReplaceTag(QString& page, QLatin1String tag, Make&& make) {
    qsizetype at = page.indexOf(tag, 0, Qt::CaseInsensitive);
    if (at < 0) return 0;
    const QString value = make();
    int count = 0;
    while (at >= 0) {
        page.replace(at, tag.size(), value);
        ++count;
        at = page.indexOf(tag, at + value.size(), Qt::CaseInsensitive);
    }
    return count;
}

// A table tag's argument: the number it begins with, held to 16 bits.
int TagArgument(const QStringList& args, int index, int fallback) {
    if (index >= args.size()) return fallback;
    return static_cast<int>(std::clamp<qint64>(LeadingNumber(args[index]), -32768, 32767));
}

// Where a table lies in a page, [Begin, End).
struct TableSpan {
    qsizetype Begin = 0;
    qsizetype End = 0;
};

// The first `text` in `page` from `from` on, not looking inside `tables` (in page order). A table
// is field text escaped between markup of its own, so it holds neither "<%" nor "%>", starts with
// "<" and ends with "</table>": no tag or tag end lies inside one or across its edge, and the
// search need not read the largest part of a page of tables.
qsizetype FindOutsideTables(QStringView page, QLatin1String text, qsizetype from, const QList<TableSpan>& tables,
                            Qt::CaseSensitivity cs) {
    for (const TableSpan& table : tables) {
        if (table.End <= from) continue;
        if (table.Begin > from) {
            const qsizetype at = page.sliced(from, table.Begin - from).indexOf(text, 0, cs);
            if (at >= 0) return from + at;
        }
        from = table.End;
    }
    if (from >= page.size()) return -1;
    const qsizetype at = page.sliced(from).indexOf(text, 0, cs);
    return at < 0 ? -1 : from + at;
}

// Replaces every table tag `name` … "%>" by the table `make` gives for its arguments, searching
// outside the tables `tables` already put in. A tag without a "%>" after it stays as text. The page
// is put together once, after all its tables are made. The places of the new tables.
template <typename Make>
QList<TableSpan> ReplaceTableTag(QString& page, QLatin1String name, const QList<TableSpan>& tables, Make&& make) {
    struct Piece {
        QStringView before;  // of the page as it was
        QString table;
    };
    QList<Piece> pieces;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = FindOutsideTables(page, name, from, tables, Qt::CaseInsensitive);
        if (at < 0) break;
        const qsizetype close = FindOutsideTables(page, QLatin1String("%>"), at + name.size(), tables, Qt::CaseSensitive);
        if (close < 0) break;
        const QString inside = page.mid(at + name.size(), close - at - name.size()).simplified();
        const QStringList args = inside.isEmpty() ? QStringList() : inside.split(u' ');
        pieces.append({QStringView(page).sliced(from, at - from), make(args)});
        from = close + 2;
    }
    QList<TableSpan> made;
    if (pieces.isEmpty()) return made;
    const QStringView rest = QStringView(page).sliced(from);
    qsizetype size = rest.size();
    for (const Piece& piece : std::as_const(pieces)) size += piece.before.size() + piece.table.size();
    QString filled;
    if (pieces.size() == 1 && pieces.first().before.isEmpty() && rest.isEmpty()) {
        filled = std::move(pieces.first().table);  // a page of one tag: the table itself
        if (!filled.isEmpty()) made.append({0, filled.size()});
    } else {
        filled.reserve(size);
        for (const Piece& piece : std::as_const(pieces)) {
            filled += piece.before;
            if (!piece.table.isEmpty()) made.append({filled.size(), filled.size() + piece.table.size()});
            filled += piece.table;
        }
        filled += rest;
    }
    page = std::move(filled);
    return made;
}

}  // namespace

QString cHttpServerProcessing::FormsFolder() const {
    return AddBackslash(m_f.gConfiguration.DataPath).replace(u'\\', u'/') +
           ReadSetting(m_f, kElectronicFormsDir);
}

QString cHttpServerProcessing::CurrentFormsFolder() {
    // Read at each request: the settings store answers from memory and follows its file on its
    // own writer, so nothing here looks at the settings' folder (the home folder, which may stop
    // answering).
    return FormsFolder();
}

int cHttpServerProcessing::FolderResolutions() const { return m_pages->FolderResolutions(); }

int cHttpServerProcessing::PageChangeLooks() const { return m_pages->ChangeLooks(); }

std::optional<QString> cHttpServerProcessing::LoadStaticFile(const QString& path) {
    const QString trimmed = path.trimmed();
    QString name;
    if (trimmed.isEmpty() || trimmed == u"/" || !path.contains(u'/')) name = QStringLiteral("index.htm");
    else name = path.mid(path.indexOf(u'/') + 1);

    // The name as the browser meant it, then piece by piece: nothing that climbs out of the
    // folder or that no file name holds.
    const QString decoded = QString::fromUtf8(QByteArray::fromPercentEncoding(name.toUtf8()));
    const QString folder = CurrentFormsFolder();
    const QString shownName = folder + u'/' + decoded;
    bool refused = false;
    QStringList pieces;
    for (const QString& piece : QString(decoded).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts)) {
        if (piece == u"." || piece == u".." || HasControlCharacter(piece)) refused = true;
        pieces.append(piece);
    }
    if (pieces.isEmpty()) refused = true;
    if (refused) return QStringLiteral("404: File ") + shownName.toHtmlEscaped() + QStringLiteral(" not found");
    // A page of the folder itself held in memory needs no disk: it never waits behind a store.
    if (Folder && pieces.size() == 1) {
        if (const FormsFolderPage* held = Folder->HeldPage(folder, pieces.first(), m_f.Os.Codec.CodePage())) {
            ServedFile = held->Path;
            ServedBytes = held->Encoded;
            return held->Encoded.isEmpty() ? ReplaceTemplateTags(held->Text) : held->Text;
        }
    }
    auto later = std::make_shared<LaterAnswer>();
    Later = later;
    // Read on the data disk's writer: the request waits for the disk, the window does not.
    auto read = std::make_shared<FormsPageRead>();
    BackgroundWrite job;
    job.Write = [pages = m_pages, codec = m_f.Os.Codec, folder, pieces, shownName, round = ReadRound,
                 read]() -> FileError {
        *read = pages->Read(codec, folder, pieces, shownName, round);
        return {};
    };
    job.Receiver = m_alive.get();
    job.Done = [this, read, later](const FileError&) {
        Body body{read->Text, read->ServedFile, read->ServedBytes};
        // A page kept without tags goes out as its bytes stand.
        if (read->Found && read->ServedBytes.isEmpty()) {
            try {
                body.Text = ReplaceTemplateTags(read->Text);
            } catch (...) {
                DebugLine(QStringLiteral("Request failed"));
                body = {QStringLiteral("Unknown error"), {}, {}};
            }
        }
        ServedFile = body.ServedFile;
        ServedBytes = body.ServedBytes;
        later->Give(body);
    };
    m_f.Writes.Write(std::move(job));
    return std::nullopt;
}

QString cHttpServerProcessing::ReplaceTemplateTags(QString page) {
    // Every tag begins so, and no value goes in without a tag: a page without it has none.
    if (!page.contains(kTagStart)) return page;
    CSession& s = m_f.gSession;
    if (ReplaceTag(page, QLatin1String("<%=REQUESTPOSITION%>"), [&] { return s.GetPosStr(); }) > 0)
        page.replace(kNoPosition, QStringLiteral("No position available"));
    ReplaceTag(page, QLatin1String("<%=REQUESTSPEED%>"), [&] { return s.GetSpeedStr(); });
    ReplaceTag(page, QLatin1String("<%=REQUESTCOURSE%>"), [&] { return s.GetCourseStr(); });
    ReplaceTag(page, QLatin1String("<%=REQUESTMOBILENO%>"), [&] { return QString::number(s.MobileNumber()); });
    ReplaceTag(page, QLatin1String("<%=REQUESTUTCTIME%>"), [&] { return TagTime(s.SystemTime()); });
    ReplaceTag(page, QLatin1String("<%=REQUESTLOCALTIME%>"), [&] { return TagTime(m_f.Os.Clock->Now()); });
    ReplaceTag(page, QLatin1String("<%=REQUESTSIGNATURE%>"), [&] { return GetIniValue(m_f, "[Signature]"); });
    ReplaceTag(page, QLatin1String("<%=REQUESTSHIPNAME%>"),
               [&] { return ReadSetting(m_f, kVesselName); });
    ReplaceTag(page, QLatin1String("<%=REQUESTSERVERIP%>"), [&] { return ServerIP; });
    ReplaceTag(page, QLatin1String("<%=REQUESTSERVERPORT%>"), [&] { return ServerPort; });
    // Each index is read once for the page, however many of its tables the page holds.
    std::optional<IndexPageTable> sentItemsIndex;
    const QList<TableSpan> sentItems = ReplaceTableTag(page, QLatin1String("<%=REQUESTOUTBOX"), {}, [&](const QStringList& args) {
        const int items = TagArgument(args, 0, 1024);
        if (items < 1) return QString();
        cOutBox& outBox = GetOutBox(m_m);
        if (!sentItemsIndex) outBox.ReadIndex(sentItemsIndex.emplace());
        return outBox.IndexHTML(*sentItemsIndex, items, TagArgument(args, 1, 0), TagArgument(args, 2, 0) != 0);
    });
    std::optional<IndexPageTable> inboxIndex[2];  // all lines, the unread ones
    ReplaceTableTag(page, QLatin1String("<%=REQUESTINBOX"), sentItems, [&](const QStringList& args) {
        const int items = TagArgument(args, 0, 1024);
        if (items < 1) return QString();
        CInbox& inbox = GetInbox(m_m);
        const bool unreadOnly = TagArgument(args, 1, 0) != 0;
        std::optional<IndexPageTable>& index = inboxIndex[unreadOnly ? 1 : 0];
        if (!index) inbox.ReadIndex(index.emplace(), unreadOnly);
        return inbox.IndexHTML(*index, items, TagArgument(args, 2, 0), TagArgument(args, 3, 0) != 0);
    });
    return page;
}

QString cHttpServerProcessing::DecodeScriptText(const AnsiCodec& codec, ILog& log, const FileRead& read) {
    if (!read.Exists || read.Error) {
        log.Log(read.Exists ? QStringLiteral("LoadOutBoxHeader:Error '") + QString::number(read.Error.number) +
                                  QStringLiteral("' ") + read.Error.description
                            : QStringLiteral("LoadOutBoxHeader:Error, file 'decode.js' not found"));
        return QString();
    }
    return codec.Decode(read.Bytes);
}

}  // namespace tidepost
