/*
 * Checks HtmlReferencesToText against a table of inputs and expected texts: named and numeric
 * references become their characters, while unknown, malformed, out-of-range or unterminated ones
 * stay as written, and one pass never re-reads its own output.
 */
#include <gtest/gtest.h>

#include "foundation/ui/HtmlReferences.h"

using namespace tidepost;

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
    // Each input is read as UTF-8, and a failing case prints its HTML so the broken row is named.
    for (const auto& c : cases) EXPECT_EQ(HtmlReferencesToText(QString::fromUtf8(c.html)), c.text) << c.html;
}
