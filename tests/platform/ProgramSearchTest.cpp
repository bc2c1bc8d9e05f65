#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/ProgramSearch.h"

using namespace tidepost;

namespace {

// PATH as the test sets it until it ends.
class PathSetTo {
public:
    explicit PathSetTo(const QString& path) : m_old(qgetenv("PATH")) { qputenv("PATH", QFile::encodeName(path)); }
    ~PathSetTo() { qputenv("PATH", m_old); }
    PathSetTo(const PathSetTo&) = delete;
    PathSetTo& operator=(const PathSetTo&) = delete;

private:
    QByteArray m_old;
};

QString MakeProgram(const QString& folder, const QString& name) {
    QFile file(folder + "/" + name);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return file.fileName();
}

}  // namespace

// A program is looked for once per PATH: what was found (or not) is answered from memory, with no
// look into PATH's folders (one may lie in a home folder that no longer answers), until PATH
// changes. The folders given first come before PATH; a path is given back as it is.
TEST(ProgramSearch, LooksOncePerPathAndAnswersFromMemoryAfter) {
    QTemporaryDir onPath, first, other;
    const QString player = MakeProgram(onPath.path(), "paplay");
    const QString tool = MakeProgram(onPath.path(), "slptool");
    const QString ownTool = MakeProgram(first.path(), "slptool");
    PathSetTo path(onPath.path());
    ProgramSearch search({first.path()});
    search.Prepare({"paplay", "aplay", "slptool"});
    EXPECT_EQ(search.Find("slptool"), ownTool);

    // Gone, or come, since: the search does not look again.
    ASSERT_TRUE(QFile::remove(player));
    MakeProgram(onPath.path(), "aplay");
    EXPECT_EQ(search.Find("paplay"), player);
    EXPECT_EQ(search.Find("aplay"), "");
    EXPECT_EQ(search.FindOrName("aplay"), "aplay");
    EXPECT_EQ(search.Find("/usr/bin/some player"), "/usr/bin/some player");

    // Another PATH is looked into.
    PathSetTo otherPath(onPath.path() + ":" + other.path());
    EXPECT_EQ(search.Find("paplay"), "");
    EXPECT_EQ(search.Find("aplay"), onPath.path() + "/aplay");
    ASSERT_TRUE(QFile::remove(ownTool));
    EXPECT_EQ(search.Find("slptool"), tool);
}
