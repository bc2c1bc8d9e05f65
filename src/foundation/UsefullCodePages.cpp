/*
 * Converts text between the program's ANSI code pages and hides text as hex digits. Both Cyrillic
 * conversions work on windows-1251 bytes and shift fixed byte ranges. ChooseAnsiCodePage sets the
 * codec in f.Os.Codec; the hex functions and CodePagesOfStoredValues then read that codec.
 */
#include "foundation/UsefullCodePages.h"

#include "foundation/AccessKeys.h"
#include "foundation/Foundation.h"
#include "foundation/MlText.h"
#include "platform/AnsiCodec.h"
#include "platform/ISettingsStore.h"

namespace tidepost {

namespace {
// One codec, built on first use and reused by every conversion.
const AnsiCodec& Cp1251() {
    static const AnsiCodec codec("windows-1251");
    return codec;
}

int HexDigit(QChar c) {
    if (c >= u'0' && c <= u'9') return c.unicode() - '0';
    if (c >= u'A' && c <= u'F') return c.unicode() - 'A' + 10;
    if (c >= u'a' && c <= u'f') return c.unicode() - 'a' + 10;
    return -1;
}
}  // namespace

QList<QString> CyrillicCodePageNames(const Foundation& f) {
    return {WithoutAccessKey(MlText(f, 3015, QStringLiteral("Windows 1251 Cyrillic"))),
            WithoutAccessKey(MlText(f, 3016, QStringLiteral("IBM/DOS 866 Cyrillic")))};
}

QByteArray Cp1251BytesToCp866(QByteArray bytes) {
    for (char& ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        // Worked byte: 200 lies in 192..239 and becomes 136; 245 becomes 229. Bytes below 192 stay
        // the same.
        if (b >= 192 && b <= 239) {
            ch = static_cast<char>(b - 64);
        } else if (b >= 240) {
            ch = static_cast<char>(b - 16);
        }
    }
    return bytes;
}

QString Cp1251ToCp866(const QString& text) { return Cp1251().Decode(Cp1251BytesToCp866(Cp1251().Encode(text))); }

QString Cp866ToCp1251(const QString& text) {
    QByteArray bytes = Cp1251().Encode(text);
    for (char& ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        // The reverse shift: 130 becomes 194, and 230 becomes 246. Bytes in 176..223 and below 128
        // stay the same.
        if (b >= 128 && b <= 175) {
            ch = static_cast<char>(b + 64);
        } else if (b >= 224 && b <= 239) {
            ch = static_cast<char>(b + 16);
        }
    }
    return Cp1251().Decode(bytes);
}

void ChooseAnsiCodePage(Foundation& f) {
    // With no settings store the codec chosen earlier is kept.
    if (f.Os.Settings == nullptr) return;
    // Used only where the settings name no code page: windows-1251 for language id 1049,
    // windows-1252 for every other language.
    const QString fallback = f.Strings.CurrentLanguageId == 1049 ? QStringLiteral("windows-1251")
                                                                 : QStringLiteral("windows-1252");
    f.Os.Codec = AnsiCodec::FromSettings(*f.Os.Settings, f.gProductName, fallback);
}

QList<AnsiCodec> CodePagesOfStoredValues(const Foundation& f) {
    // The current codec comes first; windows-1252 and windows-1251 follow only when valid and on a
    // code page other than the current one, so the list holds at most three entries and none
    // twice.
    QList<AnsiCodec> pages{f.Os.Codec};
    for (const char* name : {"windows-1252", "windows-1251"}) {
        const AnsiCodec page(QString::fromLatin1(name));
        if (page.IsValid() && page.CodePage() != f.Os.Codec.CodePage()) pages.append(page);
    }
    return pages;
}

QString EncodeHexComplement(const Foundation& f, const QString& text) {
    QString out;
    out.reserve(text.size() * 2);
    for (QChar c : text) {
        int code = f.Os.Codec.ByteOf(c);
        // A character the codec cannot encode is written as '?' (63), so it becomes "C0".
        if (code < 0) code = '?';
        // Two uppercase digits per character: 'A' is byte 65, and 255 - 65 = 190 gives "BE".
        out += QString::number(255 - code % 256, 16).toUpper().rightJustified(2, u'0');
    }
    return out;
}

QString DecodeHexComplement(const Foundation& f, const QString& text) { return DecodeHexComplement(f.Os.Codec, text); }

QString DecodeHexComplement(const AnsiCodec& codec, const QString& text) {
    QString out;
    out.reserve(text.size() / 2 + 1);
    for (qsizetype i = 0; i < text.size(); i += 2) {
        int v = HexDigit(text.at(i));
        // Any character that is not a hex digit makes the whole result empty, not just shorter.
        if (v < 0) return {};
        // A trailing single digit is taken alone: "B" is 11, which gives byte 244.
        if (i + 1 < text.size()) {
            const int low = HexDigit(text.at(i + 1));
            if (low < 0) return {};
            v = v * 16 + low;
        }
        out += codec.CharOf(static_cast<unsigned char>(255 - v));
    }
    return out;
}

}  // namespace tidepost
