/*
 * Gathers small routines the program's windows share: the tray icon and status-bar line, wave
 * sounds, free disk space, system facts, captions, the disclaimer text and grid-row highlighting.
 * Wave files go through KeepWaveFile, which fills the foundation's WaveFiles map on first request;
 * PlayWaveFile takes its bytes from there and hands them to the sound player. Each routine checks
 * for a missing platform adapter or main window and returns a neutral result instead.
 */
#include "foundation/GeneralRoutines.h"

#include <cmath>
#include <utility>

#include "foundation/Foundation.h"
#include "foundation/IFlexGrid.h"
#include "foundation/IMainForm.h"
#include "foundation/MlText.h"
#include "foundation/UsefullRoutines.h"
#include "platform/AtomicFile.h"
#include "platform/FileFacts.h"
#include "platform/FileLookup.h"
#include "platform/IClock.h"
#include "platform/IDiskSpace.h"
#include "platform/PathNames.h"
#include "platform/ISoundPlayer.h"
#include "platform/ITrayIcon.h"

namespace tidepost {

void ShowNewMessageTrayIcon(Foundation& f) {
    // Without a tray adapter no icon appears, yet the flag below is still set.
    if (f.Os.Tray) f.Os.Tray->ShowIcon("New messages in Tidepost inbox");
    f.Windows.TrayIconShown = true;
}

void ShowStatusMessage(Foundation& f, const QString& text) {
    if (!f.Windows.MainForm) return;
    // The stamp comes from the platform clock, so it follows whatever time the clock reports.
    const QString stamp = f.Os.Clock->Now().toString("yyyy-MM-dd HH:mm:ss");
    f.Windows.MainForm->SetStatusPanelText(2, stamp + ": " + FlattenText(text));
}

namespace {

// Far beyond any sound the alarm lets play to its end (it ends one after 10 s): ten seconds at
// 192 kHz, 32 bits, two channels is less.
constexpr qint64 kMaxWaveBytes = 16 * 1024 * 1024;

// The bytes of the wave file `name` of `folder`, or none: a name that does not end in "WAV", a
// file that is missing, is no plain file, is larger than kMaxWaveBytes or cannot be read.
QByteArray ReadWaveFile(const QString& folder, const QString& name) {
    // Only the last three characters are checked, in any case: "alarm.Wav" passes, "alarm.mp3"
    // does not.
    if (name.right(3).compare("WAV", Qt::CaseInsensitive) != 0) return {};
    const QString path = FindFileNoCase(folder, NormalizeSeparators(name));
    // A plain file only: opening a named pipe would wait for a writer.
    const PathFacts facts = FactsOf(path);
    // A file larger than the bound, a folder or a missing path all give empty bytes.
    if (!facts.IsFile || facts.Size > kMaxWaveBytes) return {};
    QByteArray bytes;
    if (ReadFileBytesFollowingLinks(path, bytes)) return {};
    return bytes;
}

}  // namespace

QByteArray KeepWaveFile(Foundation& f, const QString& name) {
    // The key is case-folded, so "Alarm.wav" and "ALARM.WAV" share one entry; a failed read is
    // stored as empty bytes too, so it is never tried again in the run.
    const QString key = NormalizeSeparators(name).toCaseFolded();
    auto kept = f.WaveFiles.constFind(key);
    if (kept == f.WaveFiles.constEnd()) kept = f.WaveFiles.insert(key, ReadWaveFile(f.Os.ProgramFolder, name));
    return *kept;
}

bool PlayWaveFile(Foundation& f, const QString& name, std::function<void(bool played)> finished, int* soundId,
                  std::function<void()> started) {
    // Cleared first, so every path that plays nothing leaves 0.
    if (soundId) *soundId = 0;
    // Captures `finished` by reference; it is only called on the early returns, before it is moved
    // to the player below.
    const auto notDone = [&finished]() {
        if (finished) finished(false);
        return false;
    };
    if (!f.Os.Sound) return notDone();
    // Played from memory: the player is handed the bytes, so the sound opens no file of a folder
    // that may have stopped answering (the program's folder can be the data folder).
    const QByteArray wave = KeepWaveFile(f, name);
    if (wave.isEmpty()) return notDone();
    // The finished and started callbacks now belong to the player, which calls them as the sound
    // goes.
    const ISoundPlayer::SoundId id = f.Os.Sound->Play(wave, std::move(finished), std::move(started));
    if (soundId) *soundId = id;
    return true;
}

qint64 GetFreeDiskSpaceKB(const IDiskSpace* disk, const QString& path) {
    const QString place = NormalizeSeparators(path);
    // A relative path returns -1 before `disk` is checked, so -1 means a bad path even without a
    // disk.
    if (place.isEmpty() || IsRelativePath(place)) return -1;
    if (!disk) return 0;
    const qint64 bytes = disk->FreeBytes(place);
    if (bytes < 0) return 0;
    // llround rounds halves away from zero: 1536 free bytes are 1.5 KB and give 2.
    return std::llround(double(bytes) / 1024.0);
}

bool ErrorOccurred() { return false; }

OsVersionRecord GetOsVersion(const Foundation& f) { return f.Os.OsFacts ? f.Os.OsFacts->GetOsVersion() : OsVersionRecord{}; }

double GetColorDepth(const Foundation& f) {
    if (!f.Windows.MainForm) return 0;
    // For example, 24 display bits give 16777216.
    return std::pow(2.0, f.Windows.MainForm->DisplayColorBits());
}

QString GetCaptionPair(const Foundation& f, int id, int parentId) {
    // With parentId 0 or less only the entry's own text is returned; with a parent the result
    // reads like "Parent -> Entry".
    if (parentId <= 0) return f.Strings.GetMlString(id);
    return f.Strings.GetMlString(parentId) + " -> " + f.Strings.GetMlString(id);
}

QString GetDisclaimerText(const Foundation& f) {
    struct Line {
        int id;
        const char* english;
        bool blankAfter;
    };
    // Each line's English text is passed to MlText with its id; blankAfter adds a second CR LF,
    // which shows as an empty line.
    static const Line lines[] = {
        {2800, "Disclaimer of Warranty!", true},
        {2801,
         "Tidepost and all of the accompanying files are delivered as is and without warranties as to performance or "
         "merchantability or any other warranties whether expressed or implied.",
         false},
        {2802,
         "Because of the various hardware and software environments into which Tidepost may be put, no warranty of "
         "fitness for a particular purpose is offered.",
         false},
        {2929,
         "Kalvenor & Kalvenor cannot be held responsible for any problems occurring during installation or operation. "
         "This includes but is not limited to reception and transmission of",
         true},
        {2930, "- Routine, safety, urgent or distress priority messages", false},
        {2931, "- Messages not sent or not received", false},
        {2932, "- FleetNET and  SafetyNET EGC's", false},
        {2933, "- Information contained in messages, ", false},
        {2934, "- distress editor,", false},
        {2935, "- distress generator,", false},
        {2936, "- alarm reset,", false},
        {2937, "- latest distress information,", false},
        {2938, "- distress test mode,", false},
        {2939, "- system information,", false},
        {2940, "- inbox log,", false},
        {2941, "- sent items log,", false},
        {2942, "- egc log,", false},
        {2943, "- info log,", false},
        {2944, "- options and configuration settings.", true},
    };
    QString text;
    for (const Line& line : lines) {
        text += MlText(f, line.id, QString::fromLatin1(line.english)) + "\r\n";
        if (line.blankAfter) text += "\r\n";
    }
    // The closing text gets no CR LF, so the result does not end with a line break.
    text += MlText(f, 2804,
                   "In case software problems are reported, general problems or problems particular to a specific "
                   "usage, Kalvenor & Kalvenor reserves the right to decide whether or not a software update should "
                   "be issued.");
    return text;
}

void HighlightGridRow(IFlexGrid& grid, int row, int colour, bool bold) {
    // Rejects any row at or beyond Rows(), so a grid with no rows changes nothing.
    if (row < 0 || row > grid.Rows() - 1) return;
    grid.SetRow(row);
    // Starts at the first non-fixed column, so the fixed columns keep their own look.
    grid.SetCol(grid.FixedCols());
    grid.SetRowSel(row);
    grid.SetColSel(grid.Cols() - 1);
    // The selection and fill style are set before the colour and weight, so these two reach every
    // cell of the selected row.
    grid.SetFillStyle(1);
    grid.SetCellForeColor(colour);
    grid.SetCellFontBold(bold);
}

}  // namespace tidepost
