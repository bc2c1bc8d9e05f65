// The title of a form file in the forms folder, as the Forms menu shows it: character references
// are read from any text, and the caption holds no control character and shows every "&" it has.
//
// Input: the bytes between "<title>" and "</title>", in the settings' code page.
#include "FuzzWorld.h"
#include "foundation/ui/HtmlReferences.h"
#include "remote/ui/FormsMenuCaption.h"

TIDEPOST_FUZZ_START_QT

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tidepost;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    fuzz::FuzzWorld w;
    const QString title = w.f.Os.Codec.Decode(bytes);
    const QString text = HtmlReferencesToText(title);
    if (text.size() > title.size()) fuzz::Broken("a reference became longer than itself");
    if (!title.contains(u'&') && text != title) fuzz::Broken("text without references changed");
    const QString caption = FormsMenuCaption(title);
    for (QChar c : caption)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) fuzz::Broken("a control character reached the menu");
    // Every "&" is doubled, so none becomes an access key.
    if (QString(caption).remove(QLatin1String("&&")).contains(u'&')) fuzz::Broken("a single & reached the menu");
    return 0;
}
