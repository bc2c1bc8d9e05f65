#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "remote/FormsPageCache.h"

using namespace tidepost;

namespace {

struct PageCache : ::testing::Test {
    QTemporaryDir dir;
    FormsPageCache cache;
    // Where the system cannot watch a folder, each page is looked at instead.
    FormsPageCache unwatched{false};
    QString Path(const QString& name) const { return dir.path() + '/' + name; }
    void Write(const QString& name, const QByteArray& bytes) const {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    // Reads `name` as the server would and keeps it; `settled` says whether its stamp may vouch
    // for its content alone (a file written just now is not).
    void Keep(const QString& name, const QByteArray& bytes, bool settled) { KeepIn(cache, name, bytes, settled); }
    void KeepIn(FormsPageCache& in, const QString& name, const QByteArray& bytes, bool settled) {
        FileStamp stamp = StampOfEntry(Path(name));
        ASSERT_TRUE(FormsPageCache::MayKeep(Path(name), Path(name), stamp));
        stamp.Settled = settled;
        in.Keep(Path(name), {QString::fromLatin1(bytes), Path(name), stamp, bytes, bytes});
    }
};

TEST_F(PageCache, AKeptPageIsFoundUntilItsFileChanges) {
    struct Case {
        const char* change;
        bool settled;
        std::function<void(PageCache&)> apply;
        bool found;
    } cases[] = {
        {"unchanged, settled", true, [](PageCache&) {}, true},
        {"unchanged, just written", false, [](PageCache&) {}, true},
        {"rewritten longer", true, [](PageCache& t) { t.Write("page.htm", "new page text"); }, false},
        // Within one tick of the file clock the stamp may not change: the bytes tell.
        {"rewritten, same size, just written", false, [](PageCache& t) { t.Write("page.htm", "PAGE"); }, false},
        {"replaced by a file of the same size", true,
         [](PageCache& t) {
             t.Write("other.htm", "page");
             ASSERT_TRUE(QFile::remove(t.Path("page.htm")));
             ASSERT_TRUE(QFile::rename(t.Path("other.htm"), t.Path("page.htm")));
         },
         false},
        {"removed", true, [](PageCache& t) { ASSERT_TRUE(QFile::remove(t.Path("page.htm"))); }, false},
        {"made a link to the same file", true,
         [](PageCache& t) {
             ASSERT_TRUE(QFile::rename(t.Path("page.htm"), t.Path("real.htm")));
             ASSERT_TRUE(QFile::link(t.Path("real.htm"), t.Path("page.htm")));
         },
         false},
    };
    for (FormsPageCache* in : {&cache, &unwatched}) {
        SCOPED_TRACE(in == &cache ? "folder watched" : "each page looked at");
        for (const Case& c : cases) {
            SCOPED_TRACE(c.change);
            in->Clear();
            QFile::remove(Path("page.htm"));
            QFile::remove(Path("real.htm"));
            Write("page.htm", "page");
            in->Refresh();  // the set-up of this case is not its change
            KeepIn(*in, "page.htm", "page", c.settled);
            ASSERT_EQ(in->Count(), 1);
            c.apply(*this);
            EXPECT_EQ(in->Refresh(), in == &cache && !c.found);
            const FormsPageCache::Page* kept = in->Find(Path("page.htm"));
            if (c.found) {
                ASSERT_NE(kept, nullptr);
                EXPECT_EQ(kept->Text, "page");
                EXPECT_EQ(kept->Encoded, "page");
            } else {
                EXPECT_EQ(kept, nullptr);
                EXPECT_EQ(in->Count(), 0);
            }
        }
    }
}

// The watch starts when a page is kept, after its bytes were read: a change in between is found
// by the one look made then, and the page is not kept. A change in another file of the folder
// forgets the kept pages too, and the pages kept afterwards are watched again.
TEST_F(PageCache, TheWatchVouchesOnlyForWhatItSaw) {
    Write("page.htm", "page");
    const FileStamp read = StampOfEntry(Path("page.htm"));
    Write("page.htm", "changed meanwhile");
    cache.Keep(Path("page.htm"), {"page", Path("page.htm"), read, "page", "page"});
    EXPECT_EQ(cache.Count(), 0);

    Keep("page.htm", "changed meanwhile", false);
    EXPECT_FALSE(cache.Refresh());
    EXPECT_NE(cache.Find(Path("page.htm")), nullptr);
    Write("other.htm", "another form");
    EXPECT_TRUE(cache.Refresh());
    EXPECT_EQ(cache.Find(Path("page.htm")), nullptr);

    Keep("page.htm", "changed meanwhile", true);
    EXPECT_FALSE(cache.Refresh());
    Write("page.htm", "again");
    EXPECT_TRUE(cache.Refresh());
    EXPECT_EQ(cache.Count(), 0);
}

TEST_F(PageCache, OnlySmallPagesFoundUnderTheirOwnNameAreKept) {
    Write("page.htm", "page");
    const FileStamp stamp = StampOfEntry(Path("page.htm"));
    EXPECT_TRUE(FormsPageCache::MayKeep(Path("page.htm"), Path("page.htm"), stamp));
    // Asked for in another spelling: a file of that spelling may come.
    EXPECT_FALSE(FormsPageCache::MayKeep(Path("PAGE.HTM"), Path("page.htm"), stamp));
    FileStamp large = stamp;
    large.Size = FormsPageCache::kLargestPage + 1;
    EXPECT_FALSE(FormsPageCache::MayKeep(Path("page.htm"), Path("page.htm"), large));
    EXPECT_FALSE(FormsPageCache::MayKeep(Path("gone.htm"), Path("gone.htm"), StampOfEntry(Path("gone.htm"))));
}

TEST_F(PageCache, AnotherCodePageForgetsThePages) {
    cache.DecodedWith("windows-1252");
    Write("page.htm", "page");
    Keep("page.htm", "page", true);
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
        Keep(QString::number(i), big, true);
        EXPECT_LE(qint64(cache.Count()) * FormsPageCache::kLargestPage, FormsPageCache::kMostBytes);
    }
    EXPECT_NE(cache.Find(Path(QString::number(pages - 1))), nullptr);
}

}  // namespace
