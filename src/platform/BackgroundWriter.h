#pragma once
#include <QObject>
#include <QString>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/FileError.h"

namespace tidepost {

// Writes of files that must reach the disk whole but need not hold the window thread while the
// disk flushes them (a flush can take a frame and more). Each is carried out on the writer's own
// thread, in the order handed over. Until a file's writes are done, every other use of it through
// the routines of AtomicFile.h (reading it whole, appending, replacing, renaming) waits for them
// first, so no reader sees the file as it was before a write handed over earlier and no later
// write is overtaken by an earlier one.
//
// `done` runs on the writer's thread of birth (the window thread) with what `write` returned, only
// while the writer lives: the writer is owned by whatever `done` reaches, and its destruction
// waits for the writes still pending and drops their `done`.
class BackgroundWriter : public QObject {
public:
    BackgroundWriter() = default;
    ~BackgroundWriter() override;
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // `write` runs on the writer's thread and must use no state the window thread changes meanwhile
    // (take a copy of the content).
    void Write(const QString& path, std::function<FileError()> write, std::function<void(const FileError&)> done = {});
    // Waits until every write handed over is done; their `done` still come through the event loop.
    void WaitForAll();

private:
    struct Job {
        QString Key;
        std::function<FileError()> Write;
        std::function<void(const FileError&)> Done;
    };
    void Run();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Job> m_jobs;  // the first one is being written
    bool m_stop = false;
    std::thread m_thread;  // started with the first write
};

// Waits until no write of the file at `path` (its name in any letter case) handed to any writer is
// pending; returns at once when none is, and on a writer's own thread.
void WaitForBackgroundWrites(const QString& path);

}  // namespace tidepost
