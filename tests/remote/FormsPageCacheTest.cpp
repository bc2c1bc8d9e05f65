#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "remote/FormsPageCache.h"

using namespace tidepost;

namespace {

constexpr qint64 kSecond = 1'000'000'000;

struct PageCache : ::testing::Test {
    QTemporaryDir dir;
    FormsPageCache cache;
    QString Path(const QString& name) const { return dir.path() + '/' + name; }
    void Write(const QString& name, const QByteArray& bytes) const {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    // Reads `name` as the server would and keeps it, its times taken as long settled.
    FileIdentity KeepSettled(const QString& name, const QString& text) {
        FileIdentity id;
        EXPECT_TRUE(IdentityOf(Path(name), id));
        const qint64 later = std::max(id.ModifiedNs, id.ChangedNs) + 2 * kSecond;
        EXPECT_TRUE(FormsPageCache::MayKeep(Path(name), Path(name), id, later));
        cache.Keep(Path(name), {text, Path(name), id, text.toLatin1()});
        return id;
    }
};

TEST_F(PageCache, AKeptPageIsFoundUntilItsFileChanges) {
    struct Case {
        const char* change;
        std::function<void(PageCache&)> apply;
    } cases[] = {
        {"unchanged", [](PageCache&) {}},
        {"rewritten longer", [](PageCache& t) { t.Write("page.htm", "new page text"); }},
        {"replaced by a file of the same size",
         [](PageCache& t) {
             t.Write("other.htm", "page");
             ASSERT_TRUE(QFile::remove(t.Path("page.htm")));
             ASSERT_TRUE(QFile::rename(t.Path("other.htm"), t.Path("page.htm")));
         }},
        {"removed", [](PageCache& t) { ASSERT_TRUE(QFile::remove(t.Path("page.htm"))); }},
        {"made a link",
         [](PageCache& t) {
             ASSERT_TRUE(QFile::rename(t.Path("page.htm"), t.Path("real.htm")));
             ASSERT_TRUE(QFile::link(t.Path("real.htm"), t.Path("page.htm")));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        cache.Clear();
        QFile::remove(Path("page.htm"));
        QFile::remove(Path("real.htm"));
        Write("page.htm", "page");
        KeepSettled("page.htm", "page");
        c.apply(*this);
        const FormsPageCache::Page* kept = cache.Find(Path("page.htm"));
        if (std::string(c.change) == "unchanged") {
            ASSERT_NE(kept, nullptr);
            EXPECT_EQ(kept->Text, "page");
            EXPECT_EQ(kept->Encoded, "page");
        } else {
            EXPECT_EQ(kept, nullptr);
            EXPECT_EQ(cache.Count(), 0);
        }
    }
}

TEST_F(PageCache, OnlySettledSmallPagesFoundUnderTheirOwnNameAreKept) {
    Write("page.htm", "page");
    FileIdentity id;
    ASSERT_TRUE(IdentityOf(Path("page.htm"), id));
    const qint64 settled = std::max(id.ModifiedNs, id.ChangedNs) + 2 * kSecond;
    EXPECT_TRUE(FormsPageCache::MayKeep(Path("page.htm"), Path("page.htm"), id, settled));
    // A second change within the same tick of the file clock would leave the times as they are.
    EXPECT_FALSE(FormsPageCache::MayKeep(Path("page.htm"), Path("page.htm"), id, id.ChangedNs + kSecond / 2));
    // Asked for in another spelling: a file of that spelling may come.
    EXPECT_FALSE(FormsPageCache::MayKeep(Path("PAGE.HTM"), Path("page.htm"), id, settled));
    FileIdentity large = id;
    large.Size = FormsPageCache::kLargestPage + 1;
    EXPECT_FALSE(FormsPageCache::MayKeep(Path("page.htm"), Path("page.htm"), large, settled));
}

TEST_F(PageCache, AnotherCodePageForgetsThePages) {
    cache.DecodedWith("windows-1252");
    Write("page.htm", "page");
    KeepSettled("page.htm", "page");
    cache.DecodedWith("windows-1252");
    EXPECT_NE(cache.Find(Path("page.htm")), nullptr);
    cache.DecodedWith("windows-1251");
    EXPECT_EQ(cache.Find(Path("page.htm")), nullptr);
}

TEST_F(PageCache, KeepsNoMoreThanItsBound) {
    const QByteArray big(FormsPageCache::kLargestPage, 'x');
    const int pages = int(FormsPageCache::kMostBytes / FormsPageCache::kLargestPage) + 1;
    for (int i = 0; i < pages; ++i) {
        Write(QString::number(i), big);
        KeepSettled(QString::number(i), QString::fromLatin1(big));
        EXPECT_LE(qint64(cache.Count()) * FormsPageCache::kLargestPage, FormsPageCache::kMostBytes);
    }
    EXPECT_NE(cache.Find(Path(QString::number(pages - 1))), nullptr);
}

}  // namespace
