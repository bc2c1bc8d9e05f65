/*
 * Finds the first character of a text that the ANSI codec has no byte for, builds a localized
 * refusal that names it, its Unicode number and the code page, and shows that refusal.
 * FitsCodePage chains the three steps: the search, then the text, then a box that is shown at once
 * or queued when a timer tick is running.
 */
#include "foundation/CodePageText.h"

#include <QVariantList>

#include "foundation/Foundation.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/MlStrings.h"
#include "foundation/MlText.h"
#include "foundation/TimerTick.h"
#include "platform/AnsiCodec.h"
#include "platform/IMessageBoxes.h"

namespace tidepost {

std::optional<LackingCharacter> CharacterNotInCodePage(const AnsiCodec& codec, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (codec.ByteOf(text.at(i)) >= 0) continue;
        // A high surrogate followed by a low one is one character, reported whole with its full
        // code. A lone surrogate is reported as that single unit.
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const char32_t code = pair ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : text.at(i).unicode();
        // The number is padded to four hex digits: 'é' gives "U+00E9", while U+1F600 stays
        // "U+1F600".
        return LackingCharacter{text.mid(i, pair ? 2 : 1),
                                "U+" + QString::number(code, 16).toUpper().rightJustified(4, u'0')};
    }
    return std::nullopt;
}

QString NotInCodePageText(const Foundation& f, const LackingCharacter& lacking, CodePageUse use) {
    const QString text =
        use == CodePageUse::Send
            ? MlText(f, 3392,
                     "The character '%0' (%1) cannot be sent in the code page %2. Nothing has been sent: remove or "
                     "replace it, then send again.")
            : MlText(f, 3394,
                     "The character '%0' (%1) cannot be saved in the code page %2. Nothing has been saved: remove or "
                     "replace it, then try again.");
    // The character, its number and the code page fill %0, %1 and %2 in that order.
    return FormatMlString(text, QVariantList{lacking.Character, lacking.Code, f.Os.Codec.CodePage()});
}

bool FitsCodePage(Foundation& f, const QString& text, CodePageUse use, QWidget* owner) {
    const std::optional<LackingCharacter> lacking = CharacterNotInCodePage(f.Os.Codec, text);
    if (!lacking) return true;
    MessageBoxRequest box;
    box.text = NotInCodePageText(f, *lacking, use);
    box.title = MlText(f, 12, "Info");
    box.icon = MsgIcon::Information;
    // Inside a timer tick the box is only queued, without `owner`. With no message-box service
    // nothing is shown, yet false is still returned.
    if (InTimerTick(f)) QueueMessageBox(f, box.text, box.title);
    else if (f.Os.Boxes) f.Os.Boxes->Show(box, owner);
    return false;
}

}  // namespace tidepost
