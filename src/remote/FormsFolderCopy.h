#pragma once
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "remote/HtmlPageFiles.h"

class QObject;

namespace tidepost {

struct Foundation;

// The forms of the forms folder as the Forms menu lists them, and the folder's pages the forms
// server answers from memory (FormsFolderRead), kept so that neither the menu nor a page waits for
// the disk: read by the folder's owner (HtmlPageFiles) on the data disk's writer when asked, and
// kept until the next read comes. While a read waits on the writer (a folder that does not answer
// holds it) no other is handed over; one asked for meanwhile follows it.
class FormsFolderCopy {
public:
    // At most `most` forms are read.
    FormsFolderCopy(Foundation& f, int most);
    ~FormsFolderCopy();
    FormsFolderCopy(const FormsFolderCopy&) = delete;
    FormsFolderCopy& operator=(const FormsFolderCopy&) = delete;

    // The last read of `folder` that came; null while none of it has (before the first, or after
    // the folder setting changed).
    const FormsFolderRead* Of(const QString& folder) const;
    // Reads `folder` where the copy may be behind it: none of it yet, or a change of the folder
    // since its read (the watch saw one, or the folder could not be watched).
    void Refresh(const QString& folder);
    // Reads `folder` again whatever the watch says: the program itself wrote there.
    void ReadAgain(const QString& folder);
    // The page `name` (spelt as the folder spells it) of `folder`, decoded in `codePage`, where
    // the copy holds it and still vouches for it: its folder's watch has seen no change since it
    // was read, and no read is under way. Where the copy is behind (a change seen, another folder
    // or code page, no read yet) a read is handed over, and null is given meanwhile, as where
    // the folder cannot be watched.
    const FormsFolderPage* HeldPage(const QString& folder, const QString& name, const QString& codePage);
    // A read waits on the writer.
    bool Reading() const { return m_reading; }
    // How many reads have been handed to the writer.
    int ReadsHanded() const { return m_handed; }
    // Told on the window thread when a read of the folder last asked for came.
    std::function<void()> Came;

private:
    void Hand();
    void Took(const FormsFolderRead& read);

    Foundation& m_f;
    const int m_most;
    std::optional<FormsFolderRead> m_read;
    QString m_wanted;  // the folder last asked for
    bool m_reading = false;
    bool m_again = false;  // asked for while a read waited
    int m_handed = 0;
    // The reads' receiver: none comes back after the copy went.
    std::unique_ptr<QObject> m_alive;
};

}  // namespace tidepost
