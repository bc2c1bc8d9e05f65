#include <gtest/gtest.h>

#include "foundation/HtmlText.h"

using namespace tidepost;

TEST(TextToHtml, EscapesMarkupThenBreaksLines) {
    const struct {
        const char* text;
        const char* html;
    } cases[] = {
        {"", ""},
        {"plain text", "plain text"},
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"a & b \"c\" 'd'", "a &amp; b &quot;c&quot; 'd'"},
        {"one\r\ntwo\r\n", "one<br>two<br>"},
        // The break is made after escaping, so it stays markup; an escaped one stays text.
        {"&lt;br&gt;\r\n<br>", "&amp;lt;br&amp;gt;<br>&lt;br&gt;"},
        {"lone\rCR and lone\nLF", "lone\rCR and lone\nLF"},
    };
    for (const auto& c : cases) EXPECT_EQ(TextToHtml(QString::fromLatin1(c.text)), QString::fromLatin1(c.html)) << c.text;
}

TEST(HtmlReferencesToText, ReadsEachReferenceAsItsCharacterAndLeavesTheRest) {
    const struct {
        const char* html;
        QString text;
    } cases[] = {
        {"Fish &amp; chips", "Fish & chips"},
        {"&lt;Report&gt; &quot;A&quot; &apos;B&apos;", "<Report> \"A\" 'B'"},
        {"Caf&eacute; &copy; &euro;", QString::fromUtf8("Café © €")},
        {"&#233; &#xE9; &#XE9; &#x20AC;", QString::fromUtf8("é é é €")},
        // Not references: the text stays as the page shows it.
        {"Fish & chips", "Fish & chips"},
        {"AT&T;", "AT&T;"},
        {"&nosuchname; &; &#; &#x; &#12a; &#0; &#xD800; &#x110000; &#99999999999;",
         "&nosuchname; &; &#; &#x; &#12a; &#0; &#xD800; &#x110000; &#99999999999;"},
        {"&amp", "&amp"},
        {"&&amp;", "&&"},
        // A reference makes no further reference.
        {"&amp;amp;", "&amp;"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(HtmlReferencesToText(QString::fromUtf8(c.html)), c.text) << c.html;
}
