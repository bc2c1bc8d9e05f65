#pragma once
#include <QStringList>
#include <QWidget>
#include <deque>

#include "foundation/IDebugLogWindow.h"

class QPlainTextEdit;
class QPushButton;

namespace tidepost {

class DebugLogFile;

// The debug log window. Its lines also go to "DebugLog.txt" in the data folder, but only while
// that file exists, so creating the file by hand switches the file copy on. It keeps the latest
// kMaxLines lines and shows them when it is shown; whether the file exists is looked at by the log
// writer, no more than once a second (DebugLogFile), so a busy server does not look for the file
// at every line and the window never looks at all.
class DebugLogWindow : public QWidget, public IDebugLogWindow {
    Q_OBJECT
public:
    explicit DebugLogWindow(DebugLogFile& file, QWidget* parent = nullptr);

    static constexpr int kMaxLines = 2000;
    // Works whether or not the window is shown.
    void AddLine(const QString& TextLine) override;
    // The lines kept, as the window shows them.
    QString Text() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ClearButton_Click();
    void Command1_Click();
    void MoveCaretToEnd();

    DebugLogFile& m_file;
    QPlainTextEdit* m_textWindow;
    QPushButton* m_clearButton;
    QPushButton* m_command1;
    std::deque<QString> m_lines;
};

}  // namespace tidepost
