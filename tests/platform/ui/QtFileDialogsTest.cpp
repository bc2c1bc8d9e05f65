#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "platform/ui/QtFileDialogs.h"
#include "platform/ui/QtMessageBoxes.h"

using namespace tidepost;

namespace {

// What a file dialog showed once it was open; it is then cancelled.
struct Seen {
    QString Folder;
    QString Note;
    QString Description;
    QStringList Filters;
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

}  // namespace
