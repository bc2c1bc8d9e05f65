#pragma once
#include <QString>
#include <optional>

class QWidget;

namespace tidepost {

class AnsiCodec;
struct Foundation;

// A character that the ANSI code page cannot carry: itself (a surrogate pair stays whole) and its
// Unicode number written "U+00E9".
struct LackingCharacter {
    QString Character;
    QString Code;
};

// The first character of `text` that has no byte in the code page; none when every one has.
std::optional<LackingCharacter> CharacterNotInCodePage(const AnsiCodec& codec, const QString& text);

// Where the text was going: to the transceiver, or into a file or the settings store. The refusal
// tells the operator which of the two did not happen.
enum class CodePageUse { Send, Save };

// The text that refuses it, naming it and the code page in use: nothing sent (string 3392) or
// nothing saved (string 3394).
QString NotInCodePageText(const Foundation& f, const LackingCharacter& lacking, CodePageUse use);

// The one check before text the user gave goes to the transceiver or into a file of the ANSI code
// page, where a character the code page lacks would become "?". True when the text fits; otherwise
// the refusal is shown over `owner` (the main window when none; queued inside a timer tick) and the
// caller sends or stores nothing.
bool FitsCodePage(Foundation& f, const QString& text, CodePageUse use, QWidget* owner = nullptr);

}  // namespace tidepost
