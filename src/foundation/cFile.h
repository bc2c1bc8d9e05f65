#pragma once
#include <QString>

#include "foundation/StoreFailureEpisode.h"

namespace tidepost {

struct Foundation;

// Whole-file load and save of ANSI text, and the existence test. Stateless: make one where needed.
class cFile {
public:
    explicit cFile(Foundation& f) : m_f(f) {}
    // Saves whose failures are told once an episode of the disk's failures
    // (Foundation::StoreFailures) as the writer `writer`, in the words of `text`: a file saved
    // again and again on a full disk is told once.
    cFile(Foundation& f, QString writer, StoreFailureEpisode::Text text)
        : m_f(f), m_writer(std::move(writer)), m_text(std::move(text)) {}

    // The whole file as ANSI text into strData; false on any failure, strData unchanged, no message.
    bool Load(const QString& path, QString& strData) const;
    // Writes strData as ANSI text, unchanged and without an added line end. An existing file is
    // replaced only when bOverWrite is true, and then atomically, so a failed write never leaves
    // it empty or cut short. A failure queues a message box (one an episode where one is kept)
    // and gives false.
    bool Save(const QString& path, const QString& strData, bool bOverWrite) const;
    // As Save over an existing file, but written and flushed by the foundation's background writer
    // (`Foundation::Writes`), so the caller does not wait for the disk; a failure is told as Save
    // tells it, once the write is done.
    void SaveSoon(const QString& path, const QString& strData) const;
    // Whether a file (not a folder) exists at path.
    bool FileExists(const QString& path) const;

private:
    Foundation& m_f;
    QString m_writer;
    StoreFailureEpisode::Text m_text;
};

}  // namespace tidepost
