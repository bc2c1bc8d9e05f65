#pragma once
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "editor/IMessageViewerHost.h"

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace tidepost {

struct FileRead;
struct Foundation;
class IndexFolder;

// The owners of the indexes a shown message's read mark goes to; without one, no mark is kept.
struct ReadMarkIndexes {
    IndexFolder* Inbox = nullptr;
    IndexFolder* Egc = nullptr;
};

// The separate window in which the operator reads one stored message (received, sent or EGC):
// stepping to the next or previous one of its folder, forwarding it to the editor, saving,
// printing, tiling beside or below the main window, word wrap and, in Russian, the code page.
class MessageForm : public QWidget {
    Q_OBJECT
public:
    // `unload` lets the one instance go (the holder's unload); `host` is the main window, if any.
    MessageForm(Foundation& f, IMessageViewerHost* host, std::function<void()> unload, QWidget* parent = nullptr);
    ~MessageForm() override;

    void ShowText(bool bWrap);
    // Shows strFileName of strFilePath and hands its read mark to the owner of its store's index
    // (MarkIndexes). The file is read by the foundation's writer (the window thread never waits for
    // the disk): the window shows at once that it is loading, and the text once it comes. A mark
    // that fails is told when it does (once an episode of the disk's failures), the message shown
    // all the same. A message that cannot be read is told, and the window shows the message it
    // showed before, or goes when it had none. `shown`, when given, hears whether the message was
    // shown; not at all when another load came first. Returns false (true: nothing to show with).
    // MessageType 1 received, 2 sent, 3 EGC.
    bool LoadText(const QString& strFilePath, const QString& strFileName, bool bNextMessage, bool bPrevMessage,
                  long MessageType, std::function<void(bool shown)> shown = {});
    // A message is being read.
    bool Loading() const { return m_loading; }
    void CalcNewTextWidth();
    // Where the read marks go; set by the viewer's holder.
    const ReadMarkIndexes* MarkIndexes = nullptr;

    void OKButton_Click();
    void CancelButton_Click();
    void NextButton_Click();
    void PrevButton_Click();
    void ForwardButton_Click();
    // Asks for a file for the text shown (the dialog opens once the drafts folder was found
    // answering, FileDialogStart.h) and writes it there on the foundation's writer.
    void SaveButton_Click();
    void PrintButton_Click();
    void HTileButton_Click();
    void VTileButton_Click();
    void CheckWrap_Click();
    void SelectCodePage_Change();
    void SetDefaultPlacement();
    void GetScreenSize();
    void ApplyCaptions();
    // The text size the editor and the viewer share, changed while the viewer is open.
    void ApplyTextSize(int pointSize);

    const QString& RawText() const { return strRawText; }
    const QString& UnwrappedText() const { return strUnwrappedText; }
    const QString& WrappedText() const { return strWrappedText; }
    const QString& FilePath() const { return m_strFilePath; }
    long MessageType() const { return m_messageType; }
    // The work area in pixels as GetScreenSize last found it.
    QRect WorkArea() const { return m_workArea; }

    static constexpr int kMinHeight = 2800;
    static constexpr int kMinWidth = 7370;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void Form_Load();
    void Form_Resize();
    void Form_Unload();
    void ApplyWrapChoice();
    // Keys no two of the buttons share, whatever their captions are now.
    void AssignButtonKeys();
    void PrepareText(const QString& text, bool bWrap, int codePageIndex);
    QString ConvertCodePage(const QString& text, int codePageIndex) const;
    void MessageText_Change();
    bool MessageText_KeyDown(int keyCode, Qt::KeyboardModifiers modifiers);
    void FocusStepButton();
    void ShowTileError(const QString& procedure, int number, const QString& description);
    ScreenMetrics Screen() const;
    bool WrapChecked() const;
    void ErrorPath(int number, const QString& description);
    // The window as it is while its message is read: shown, saying so, with nothing to print,
    // save or forward.
    void ShowLoading(const QString& strFileName);
    // Shows the message read, or tells why it cannot and puts back what was shown before; whether
    // it was shown.
    bool ShowRead(const FileRead& read, const QString& strFileName, long MessageType);
    void ShowMessage(const QString& rawText, const QString& strFileName, long MessageType);
    void SetTextCommandsEnabled(bool enabled);
    void WriteSavedMessage(const QString& path, const QString& text);

    Foundation& m_f;
    IMessageViewerHost* m_host;
    std::function<void()> m_unload;
    bool m_unloaded = false;

    QString m_strFilePath;
    QString strRawText;
    QString strUnwrappedText;
    QString strWrappedText;
    long m_messageType = 0;
    // Each load's number: a read that comes back after a later load began is dropped.
    int m_loadGeneration = 0;
    bool m_loading = false;
    // The message shown last, put back when the next one cannot be read.
    struct ShownMessage {
        QString FilePath;
        QString FileName;
        QString RawText;
        long MessageType = 0;
    };
    std::optional<ShownMessage> m_shown;
    // The command that held the keyboard when a load took it away, and where the keyboard went.
    QPointer<QWidget> m_keyboardBeforeLoading;
    QPointer<QWidget> m_keyboardWhileLoading;
    QRect m_workArea;
    // What the text box shows now and the column count it was wrapped for, so equal re-shows are
    // skipped and the change → re-flow chain ends.
    QString m_shownText;
    bool m_textShown = false;
    int m_wrapColumns = -1;

    QPlainTextEdit* MessageText = nullptr;
    QPushButton* PrintButton = nullptr;
    QPushButton* SaveButton = nullptr;
    QPushButton* ForwardButton = nullptr;
    QCheckBox* CheckWrap = nullptr;
    QToolButton* VTileButton = nullptr;
    QToolButton* HTileButton = nullptr;
    QToolButton* PrevButton = nullptr;
    QToolButton* NextButton = nullptr;
    QComboBox* SelectCodePage = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
};

}  // namespace tidepost
