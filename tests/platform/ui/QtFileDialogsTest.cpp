#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>

#include "platform/ui/QtFileDialogs.h"
#include "platform/ui/QtMessageBoxes.h"
#include "support/WindowThreadFileCalls.h"

using namespace tidepost;

namespace {

// What a file dialog showed once it was open; it is then cancelled.
struct Seen {
    QString Folder;
    QString Note;
    QString Description;
    QStringList Filters;
    QString Name;  // in the name box
};

// Runs `show`, looking at the file dialog it opens and cancelling it; what the dialog showed.
Seen WhenOpen(const std::function<QString()>& show) {
    Seen seen;
    bool looked = false;
    // Polled rather than posted once: the dialog's own event loop must be running first.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || looked) return;
        looked = true;
        seen.Folder = dialog->directory().absolutePath();
        const auto* note = dialog->findChild<QLabel*>("DialogNote");
        seen.Note = note ? note->text() : QString();
        seen.Description = dialog->accessibleDescription();
        seen.Filters = dialog->nameFilters();
        const auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        seen.Name = name ? name->text() : QString();
        dialog->reject();
    });
    poll.start();
    EXPECT_EQ(show(), "") << "cancelled";
    EXPECT_TRUE(looked);
    return seen;
}

// The dialogs open in the folder they are given and show why they start there. Given none they
// open in the home folder, never in the folder a dialog last showed (which may be one of a disk
// that does not answer).
TEST(QtFileDialogs, TheDialogsOpenWhereTheyAreToldAndSayWhy) {
    QTemporaryDir folder;
    QtFileDialogs files;
    QtMessageBoxes boxes;
    const QString note = "The folder /data/Saved files/ did not answer in time, so the dialog starts in your home folder.";

    SaveFileRequest save;
    save.Title = "Save Editor to file";
    save.Folder = folder.path();
    save.FileName = "Editor.txt";
    save.Filters = {"Text Files (*.txt)", "All Files (*)"};
    Seen seen = WhenOpen([&] { return files.GetSaveFileName(nullptr, save); });
    EXPECT_EQ(seen.Folder, folder.path());
    EXPECT_EQ(seen.Note, "");
    EXPECT_EQ(seen.Filters, save.Filters);

    OpenFileRequest open;
    open.title = "Open text file";
    open.folder = folder.path();
    seen = WhenOpen([&] { return boxes.GetOpenFileName(open); });
    EXPECT_EQ(seen.Folder, folder.path());

    save.Folder = QDir::homePath();
    save.Note = note;
    seen = WhenOpen([&] { return files.GetSaveFileName(nullptr, save); });
    EXPECT_EQ(seen.Folder, QDir::homePath());
    EXPECT_EQ(seen.Note, note);
    EXPECT_EQ(seen.Description, note);

    open.folder = QDir::homePath();
    open.note = note;
    seen = WhenOpen([&] { return boxes.GetOpenFileName(open); });
    EXPECT_EQ(seen.Folder, QDir::homePath());
    EXPECT_EQ(seen.Note, note);

    save.Folder.clear();
    save.Note.clear();
    seen = WhenOpen([&] { return files.GetSaveFileName(nullptr, save); });
    EXPECT_EQ(seen.Folder, QDir::homePath());
    open.folder.clear();
    open.note.clear();
    seen = WhenOpen([&] { return boxes.GetOpenFileName(open); });
    EXPECT_EQ(seen.Folder, QDir::homePath());
    seen = WhenOpen([&] { return files.GetExistingDirectory(nullptr, "Select A Directory", "", ""); });
    EXPECT_EQ(seen.Folder, QDir::homePath());
    seen = WhenOpen([&] { return files.GetExistingDirectory(nullptr, "Select A Directory", QDir::homePath(), note); });
    EXPECT_EQ(seen.Folder, QDir::homePath());
    EXPECT_EQ(seen.Note, note);
}

// A dialog opened in a folder while it answered, its folder then remembered as Qt remembers the
// last one shown: once that folder's disk stops answering, the next dialogs (save, open, the folder
// chooser), opened in the home folder as the look at their folder sends them, never look at it on
// the window thread, which would stop the window there.
TEST(QtFileDialogs, AFolderShownBeforeIsNeverLookedAtAgain) {
    QTemporaryDir data;
    const QString saved = data.path() + "/Saved files";
    ASSERT_TRUE(QDir().mkpath(saved));
    QtFileDialogs files;
    QtMessageBoxes boxes;
    SaveFileRequest save;
    save.Title = "Save Editor to file";
    save.Folder = saved;
    save.FileName = "Editor.txt";
    Seen seen = WhenOpen([&] { return files.GetSaveFileName(nullptr, save); });
    EXPECT_EQ(seen.Folder, saved);
    {
        // Where Qt keeps what its dialogs showed last, however it was made to keep it.
        QSettings qt(QSettings::UserScope, "QtProject");
        qt.beginGroup("FileDialog");
        qt.setValue("lastVisited", QUrl::fromLocalFile(saved).toString());
        qt.setValue("history", QStringList{QUrl::fromLocalFile(saved).toString()});
        qt.setValue("shortcuts", QStringList{"file:", QUrl::fromLocalFile(saved).toString()});
    }

    test::WindowThreadFileCalls silent(data.path());
    const QString note = "The folder " + saved + " did not answer in time, so the dialog starts in your home folder.";
    save.Folder = QDir::homePath();
    save.Note = note;
    seen = WhenOpen([&] { return files.GetSaveFileName(nullptr, save); });
    EXPECT_EQ(seen.Folder, QDir::homePath());
    EXPECT_EQ(seen.Name, "Editor.txt");
    OpenFileRequest open;
    open.title = "Open text file";
    open.folder = QDir::homePath();
    open.note = note;
    seen = WhenOpen([&] { return boxes.GetOpenFileName(open); });
    EXPECT_EQ(seen.Folder, QDir::homePath());
    seen = WhenOpen([&] { return files.GetExistingDirectory(nullptr, "Select A Directory", QDir::homePath(), note); });
    EXPECT_EQ(seen.Folder, QDir::homePath());
    EXPECT_EQ(silent.Calls().join("\n").toStdString(), "");
}

// The name a dialog proposes is its last part alone, looked for in the dialog's folder: a folder
// written with it takes the dialog nowhere, and nothing is looked for in the program's working
// folder, which Qt looks at itself only as it builds the dialog (so it was looked at first,
// FileDialogStart.h).
TEST(QtFileDialogs, TheNameProposedIsLookedForInTheDialogsFolderAlone) {
    QTemporaryDir root;
    const QString shown = root.path() + "/shown";
    const QString elsewhere = root.path() + "/elsewhere";
    for (const QString& folder : {shown, elsewhere + "/sub"}) ASSERT_TRUE(QDir().mkpath(folder));
    const QString working = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(elsewhere));
    QtFileDialogs files;
    QtMessageBoxes boxes;
    const struct {
        const char* name;
        QString proposed;
    } cases[] = {
        {"a bare name", "Editor.txt"},
        {"a path elsewhere", elsewhere + "/sub/Editor.txt"},
        {"a relative path", "sub/Editor.txt"},
        {"backslashes", "..\\elsewhere\\Editor.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::WindowThreadFileCalls elsewhereCalls(elsewhere);
        SaveFileRequest save;
        save.Folder = shown;
        save.FileName = c.proposed;
        Seen seen = WhenOpen([&] { return files.GetSaveFileName(nullptr, save); });
        EXPECT_EQ(seen.Folder, shown);
        EXPECT_EQ(seen.Name, "Editor.txt");
        OpenFileRequest open;
        open.folder = shown;
        open.fileName = c.proposed;
        seen = WhenOpen([&] { return boxes.GetOpenFileName(open); });
        EXPECT_EQ(seen.Folder, shown);
        EXPECT_EQ(seen.Name, "Editor.txt");
        const QStringList inside = elsewhereCalls.Calls().filter(elsewhere + "/");
        EXPECT_EQ(inside.join("\n").toStdString(), "");
    }
    EXPECT_TRUE(QDir::setCurrent(working));
}

}  // namespace
