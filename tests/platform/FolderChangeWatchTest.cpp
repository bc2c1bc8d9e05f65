/*
 * Checks a folder watch against a table of acts on a fresh folder holding one file. After each act
 * the watch is asked twice whether anything changed, and the second answer must be false. It is
 * then asked whether it still watches, which must be the opposite of the first answer, since a
 * reported change ends the watch. The second test checks that a missing path, an empty path or a
 * plain file cannot be watched.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "platform/FolderChangeWatch.h"

using namespace tidepost;

namespace {

// Truncate makes a rewrite of an existing file replace its bytes. A failed open records a fatal
// failure and returns from this helper without writing.
void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Every kind of change a reader of the folder must hear of, and reading, which is none.
TEST(FolderChangeWatch, TellsEveryChangeInTheFolderOnce) {
    struct Case {
        const char* what;
        std::function<void(const QString& folder)> act;
        bool changed;
    } cases[] = {
        {"nothing", [](const QString&) {}, false},
        {"a file read",
         [](const QString& d) {
             QFile f(d + "/a");
             ASSERT_TRUE(f.open(QIODevice::ReadOnly));
             f.readAll();
         },
         false},
        {"a file rewritten", [](const QString& d) { Write(d + "/a", "new"); }, true},
        {"a file made", [](const QString& d) { Write(d + "/b", "b"); }, true},
        {"a file removed", [](const QString& d) { ASSERT_TRUE(QFile::remove(d + "/a")); }, true},
        {"a file moved in",
         [](const QString& d) {
             // The file is made one level up, outside the watched folder, so only the rename
             // brings it in.
             Write(d + "/../c", "c");
             ASSERT_TRUE(QFile::rename(d + "/../c", d + "/c"));
         },
         true},
        {"a file's permissions",
         [](const QString& d) { ASSERT_TRUE(QFile::setPermissions(d + "/a", QFile::ReadOwner)); }, true},
        {"the folder renamed", [](const QString& d) { ASSERT_TRUE(QDir().rename(d, d + "-old")); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own root, so no act carries over to the next. The watched folder sits
        // one level below the root so that moves and renames stay inside the temporary tree.
        QTemporaryDir root;
        const QString folder = root.path() + "/forms";
        ASSERT_TRUE(QDir().mkpath(folder));
        Write(folder + "/a", "a");
        FolderChangeWatch watch;
        ASSERT_TRUE(watch.Watch(folder));
        c.act(folder);
        EXPECT_EQ(watch.Changed(), c.changed);
        // Told once; after a change nothing is watched until watched anew.
        EXPECT_FALSE(watch.Changed());
        EXPECT_EQ(watch.IsWatching(folder), !c.changed);
    }
}

TEST(FolderChangeWatch, AFolderThatIsNotThereCannotBeWatched) {
    QTemporaryDir root;
    FolderChangeWatch watch;
    EXPECT_FALSE(watch.Watch(root.path() + "/missing"));
    EXPECT_FALSE(watch.Watch(QString()));
    Write(root.path() + "/file", "x");
    EXPECT_FALSE(watch.Watch(root.path() + "/file"));
    EXPECT_FALSE(watch.Changed());
}

}  // namespace
