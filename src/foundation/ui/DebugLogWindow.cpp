/*
 * Keeps up to kMaxLines formatted lines in a deque whether or not the window is shown, and mirrors
 * them into a read-only text box only while it is shown. AddLine writes to the box only when
 * visible, and showEvent rebuilds the box from the deque, so lines added while hidden appear at
 * the next show. Each line is also appended to the file whenever MayExist says so.
 */
#include "foundation/ui/DebugLogWindow.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

#include "foundation/DebugLogFile.h"
#include "foundation/ui/WindowPlacement.h"

namespace tidepost {

DebugLogWindow::DebugLogWindow(DebugLogFile& file, QWidget* parent)
    : QWidget(parent, kSizableWindow),
      m_file(file),
      m_textWindow(new QPlainTextEdit(this)),
      m_clearButton(new QPushButton("Clear", this)),
      m_command1(new QPushButton("OK", this)) {
    setObjectName("DebugLog");
    setWindowTitle("Debug Log");
    m_textWindow->setObjectName("TextWindow");
    m_clearButton->setObjectName("ClearButton");
    m_command1->setObjectName("Command1");

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_clearButton);
    buttons->addWidget(m_command1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_textWindow);
    layout->addLayout(buttons);
    resize(600, 400);
    KeepWithinScreen(*this, m_textWindow);
    // Caps the box at the same count as the deque, so a window left open drops its oldest lines
    // just as Text() does.
    m_textWindow->setMaximumBlockCount(kMaxLines);
    m_textWindow->setReadOnly(true);

    connect(m_clearButton, &QPushButton::clicked, this, &DebugLogWindow::ClearButton_Click);
    connect(m_command1, &QPushButton::clicked, this, &DebugLogWindow::Command1_Click);
}

void DebugLogWindow::AddLine(const QString& TextLine) {
    // The one text formatted by m_file.Line is what goes to the deque, the box and the file.
    const QString line = m_file.Line(TextLine);
    // Trimming from the front keeps the newest kMaxLines lines.
    m_lines.push_back(line);
    while (m_lines.size() > static_cast<size_t>(kMaxLines)) m_lines.pop_front();
    if (isVisible()) {
        // Moving the cursor to the end first makes the insert append even if the operator clicked
        // elsewhere in the box; the second move leaves the cursor at the newest line.
        MoveCaretToEnd();
        m_textWindow->insertPlainText(line + "\n");
        MoveCaretToEnd();
    }
    if (m_file.MayExist()) m_file.Append(line);
}

QString DebugLogWindow::Text() const {
    QString text;
    for (const QString& line : m_lines) text += line + "\n";
    return text;
}

void DebugLogWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Rebuilt at every show, because AddLine skips the box while the window is hidden.
    m_textWindow->setPlainText(Text());
    MoveCaretToEnd();
}

void DebugLogWindow::ClearButton_Click() {
    // Clears only what is kept in memory and shown; lines already appended to the file stay there.
    m_lines.clear();
    m_textWindow->clear();
}

// Only hides the window: it stays loaded and keeps collecting lines.
void DebugLogWindow::Command1_Click() { hide(); }

void DebugLogWindow::MoveCaretToEnd() { m_textWindow->moveCursor(QTextCursor::End); }

}  // namespace tidepost
