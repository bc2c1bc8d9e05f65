/*
 * Shows one received message file at a time in a read-only window. The window can wrap the text,
 * convert it from code page 866, step to the next or previous message, forward it to the editor,
 * print it and save it. LoadText shows a loading text at once and reads the file in the
 * background; a generation counter drops replies that belong to an earlier load or that arrive
 * after the window was unloaded. A read that succeeds is shown, remembered as the last shown
 * message, and marked read in its index. A read that fails is reported and falls back to the last
 * shown message, or closes the window. Text changes run back through CalcNewTextWidth to rewrap to
 * the window's width, and ShowText's same-text check ends that loop. Closing always goes through
 * Form_Unload and the unload callback, if one was given.
 */
#include "editor/MessageForm.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <optional>

#include "editor/FormPlacementRestore.h"
#include "foundation/AccessKeys.h"
#include "foundation/AppSettings.h"
#include "foundation/ui/Captions.h"
#include "foundation/Definitions.h"
#include "foundation/ErrorHandling.h"
#include "foundation/FileDialogStart.h"
#include "foundation/ui/SaveFormPlacement.h"
#include "foundation/FileReadSoon.h"
#include "foundation/Foundation.h"
#include "foundation/ui/ControlAccessKeys.h"
#include "foundation/ui/LanguageCharset.h"
#include "foundation/ui/OkCancelButtons.h"
#include "foundation/ui/ShownControls.h"
#include "foundation/StoreIndexNames.h"
#include "foundation/ui/TextTabKeys.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/MlText.h"
#include "foundation/UsefullCodePages.h"
#include "foundation/UsefullFileRoutines.h"
#include "foundation/UsefullRoutines.h"
#include "foundation/WordWrapText.h"
#include "foundation/ui/WindowPlacement.h"
#include "messages/MessageIndexMark.h"
#include "messages/IndexFolder.h"
#include "platform/AtomicFile.h"
#include "platform/BackgroundWriter.h"
#include "platform/FileLookup.h"
#include "platform/IFileDialogs.h"
#include "platform/IMessageBoxes.h"
#include "platform/ITrayIcon.h"

namespace tidepost {

namespace {
const QString kSection = QStringLiteral("MessageForm");
constexpr int kDefaultFontSize = 10;
// std::lrint rounds to nearest with ties to even under the default rounding mode: 2.5 gives 2 and
// 3.5 gives 4.
long HalfEven(double value) { return std::lrint(value); }

// The read mark's section of the box: the message was shown, its mark did not reach the index.
QString MarkNotStored(const Foundation& f, const FileError& err, const QString& index, const QStringList&) {
    QString text = ComposeErrorText("MessageForm.LoadText", err.number, err.description) + kCrLf +
                   MlText(f, 2807, "Could not save the file '") + index + "'.";
    // On a full disk, a request to free space is added to the error and file name.
    if (err.number == kErrDiskFull)
        text += kCrLf + MlText(f, 2809,
                               "Please provide more space on the disk drive immediately by removing unused files.");
    return text;
}

// Told once an episode of the disk's failures: every message opened on a full disk fails alike.
void QueueMarkNotStored(Foundation& f, const IndexFolder& index, const FileError& err) {
    // The index path serves both as the failure's key and as the name shown, and the episode logic
    // decides whether the box is queued again.
    f.StoreFailures.Failed(f, index.Path(), index.MarkWriter(), err, index.Path(), {}, &MarkNotStored);
}

// Two panes, the viewer's drawn filled: stacked for `Qt::Vertical`, side by side otherwise.
QIcon TilePicture(Qt::Orientation stacked) {
    // The picture is 20 by 16 pixels. Stacked, an outlined 17 by 7 pane sits above a filled 17 by
    // 5 one; side by side, an outlined 11 by 13 pane sits left of a filled 5 by 13 one. Both are
    // drawn in the palette's button text colour.
    QPixmap picture(20, 16);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    const QColor ink = QApplication::palette().color(QPalette::ButtonText);
    p.setPen(ink);
    const QRect main = stacked == Qt::Vertical ? QRect(1, 1, 17, 7) : QRect(1, 1, 11, 13);
    const QRect viewer = stacked == Qt::Vertical ? QRect(1, 9, 17, 5) : QRect(13, 1, 5, 13);
    p.drawRect(main);
    p.fillRect(viewer, ink);
    return QIcon(picture);
}
}  // namespace

// The controls must exist before Form_Load, which fills their captions, their code page items and
// the wrap setting.
MessageForm::MessageForm(Foundation& f, IMessageViewerHost* host, std::function<void()> unload, QWidget* parent)
    : QWidget(parent, kSizableWindow), m_f(f), m_host(host), m_unload(std::move(unload)) {
    setObjectName("MessageForm");
    setWindowTitle("Message");
    BuildControls();
    Form_Load();
}

MessageForm::~MessageForm() = default;

void MessageForm::BuildControls() {
    // Each button is parented to the form, so the form owns and deletes it.
    auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        return b;
    };
    // An arrow type, when given, is used in place of the standard icon. StrongFocus lets the tool
    // buttons take the keyboard by Tab, as the push buttons do.
    auto picture = [this](const char* name, QStyle::StandardPixmap icon, Qt::ArrowType arrow) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        if (arrow != Qt::NoArrow) b->setArrowType(arrow);
        else b->setIcon(style()->standardIcon(icon));
        b->setFocusPolicy(Qt::StrongFocus);
        return b;
    };
    PrintButton = button("PrintButton", "&Print...");
    SaveButton = button("SaveButton", "&Save...");
    ForwardButton = button("ForwardButton", "&Forward");
    CheckWrap = new QCheckBox("Wrap text", this);
    CheckWrap->setObjectName("CheckWrap");
    VTileButton = picture("VTileButton", QStyle::SP_CustomBase, Qt::NoArrow);
    HTileButton = picture("HTileButton", QStyle::SP_CustomBase, Qt::NoArrow);
    // Each shows the arrangement it makes: the viewer below the main window, or beside it.
    VTileButton->setIcon(TilePicture(Qt::Vertical));
    HTileButton->setIcon(TilePicture(Qt::Horizontal));
    // Back to the older message on the left, on to the newer one on the right.
    PrevButton = picture("PrevButton", QStyle::SP_ArrowLeft, Qt::LeftArrow);
    NextButton = picture("NextButton", QStyle::SP_ArrowRight, Qt::RightArrow);
    SelectCodePage = new QComboBox(this);
    SelectCodePage->setObjectName("SelectCodePage");
    SelectCodePage->setAccessibleName("Code page");
    const OkCancelButtons okCancel = AddOkCancelButtons(
        *this, [this] { OKButton_Click(); }, [this] { CancelButton_Click(); },
        OkCancelLook{.OkText = QStringLiteral("&OK"),
                     .CancelText = QStringLiteral("&Cancel"),
                     .OkIsDefault = false,
                     .MakeRow = false});
    OKButton = okCancel.OKButton;
    CancelButton = okCancel.CancelButton;
    MessageText = new QPlainTextEdit(this);
    MessageText->setObjectName("MessageText");
    // The text is read-only but selectable by mouse and keyboard, so it can be copied. The event
    // filter passes its key presses to MessageText_KeyDown before the widget sees them.
    MessageText->setReadOnly(true);
    MessageText->setLineWrapMode(QPlainTextEdit::NoWrap);
    MessageText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    MessageText->setAccessibleName("Message text");
    LetTabLeaveText(MessageText, false);
    // The monospace hint picks a fixed-width fallback when Courier New is missing, which the
    // column count in CalcNewTextWidth relies on.
    QFont font("Courier New");
    font.setStyleHint(QFont::Monospace);
    MessageText->setFont(font);
    MessageText->installEventFilter(this);

    // Reading order: the text first, then the commands along the top, then along the bottom.
    setTabOrder(MessageText, PrintButton);
    setTabOrder(PrintButton, SaveButton);
    setTabOrder(SaveButton, ForwardButton);
    setTabOrder(ForwardButton, CheckWrap);
    setTabOrder(CheckWrap, VTileButton);
    setTabOrder(VTileButton, HTileButton);
    setTabOrder(HTileButton, PrevButton);
    setTabOrder(PrevButton, NextButton);
    setTabOrder(NextButton, SelectCodePage);
    setTabOrder(SelectCodePage, OKButton);
    setTabOrder(OKButton, CancelButton);

    connect(PrintButton, &QPushButton::clicked, this, [this] { PrintButton_Click(); });
    connect(SaveButton, &QPushButton::clicked, this, [this] { SaveButton_Click(); });
    connect(ForwardButton, &QPushButton::clicked, this, [this] { ForwardButton_Click(); });
    connect(CheckWrap, &QCheckBox::toggled, this, [this] { CheckWrap_Click(); });
    connect(VTileButton, &QToolButton::clicked, this, [this] { VTileButton_Click(); });
    connect(HTileButton, &QToolButton::clicked, this, [this] { HTileButton_Click(); });
    connect(NextButton, &QToolButton::clicked, this, [this] { NextButton_Click(); });
    connect(PrevButton, &QToolButton::clicked, this, [this] { PrevButton_Click(); });
    connect(SelectCodePage, &QComboBox::activated, this, [this] { SelectCodePage_Change(); });
    connect(MessageText, &QPlainTextEdit::textChanged, this, [this] { MessageText_Change(); });

    // Sizes are given in twips and converted for the current screen; the window is capped at the
    // screen size only when that size is known.
    const ScreenMetrics screen = Screen();
    setMinimumSize(screen.ToPixels(kMinWidth), screen.ToPixels(kMinHeight));
    if (!screen.screen.isEmpty()) setMaximumSize(screen.screen);
    resize(screen.ToPixels(9270), screen.ToPixels(8520));
}

void MessageForm::Form_Load() {
    // After a language change, captions and character set are applied again and the layout is
    // redone for the new caption widths.
    connect(&m_f.Strings.Notifier, &LanguageNotifier::LanguageChanged, this,
            [this](int languageId, const QString& language) {
                m_f.Strings.SetMlLanguage(languageId, language);
                ApplyCaptions();
                ApplyLanguageCharset(m_f.Strings, this);
                Form_Resize();  // the buttons take the width of their new captions
            });
    ApplyCaptions();
    ApplyLanguageCharset(m_f.Strings, this);
    // The code page selector is shown only for the Russian interface, with its first item
    // selected. Otherwise it is hidden with no selection, and -1 reaches PrepareText.
    if (m_f.Strings.CurrentLanguageId == 1049) {
        SelectCodePage->addItems(CyrillicCodePageNames(m_f));
        SelectCodePage->setCurrentIndex(0);
        SetControlShown(SelectCodePage, true);
    } else {
        SelectCodePage->setCurrentIndex(-1);
        SetControlShown(SelectCodePage, false);
    }
    // The blocker keeps the toggled signal from running CheckWrap_Click while the stored setting
    // is loaded, which would otherwise store the setting straight back and rewrap with no message
    // text.
    const QSignalBlocker block(CheckWrap);
    // The setting is compared as a number, so "1" and " 1.0 " check the box, while any other text,
    // including a missing one, leaves it unchecked.
    CheckWrap->setChecked(GetAppSetting(m_f, m_f.gProductName, kSection, "WrapText", "0").trimmed().toDouble() == 1);
    const int size = m_host ? m_host->FontSize() : 0;
    // The host's size is used when it is positive; otherwise the default of 10 points applies.
    ApplyTextSize(size > 0 ? size : kDefaultFontSize);
}

void MessageForm::ApplyTextSize(int pointSize) {
    QFont font = MessageText->font();
    font.setPointSize(pointSize);
    MessageText->setFont(font);
}

void MessageForm::ApplyCaptions() {
    const MlStrings& s = m_f.Strings;
    SetWindowCaption(s, this, 2353);
    SetCaption(s, CancelButton, 4);
    SetToolTip(s, CancelButton, 9);
    SetCaption(s, CheckWrap, 2358);
    SetCaption(s, ForwardButton, 2359);
    SetToolTip(s, ForwardButton, 2360);
    SetToolTip(s, HTileButton, 2354);
    SetToolTip(s, NextButton, 2357);
    SetCaption(s, OKButton, 3);
    SetToolTip(s, OKButton, 1906);
    SetToolTip(s, PrevButton, 2356);
    SetCaption(s, PrintButton, 2362);
    SetToolTip(s, PrintButton, 2363);
    SetCaption(s, SaveButton, 1980);
    SetToolTip(s, SaveButton, 2361);
    SetToolTip(s, VTileButton, 2355);
    MessageText->setAccessibleName(MlText(m_f, 3626, QStringLiteral("Message text")));
    SelectCodePage->setAccessibleName(WithoutAccessKey(MlText(m_f, 3014, QStringLiteral("Select Code Page"))));
    const QList<QString> codePages = CyrillicCodePageNames(m_f);
    // Item texts are replaced in place, so the current selection survives a language change. The
    // loop stops at the shorter of the two lists.
    for (int i = 0; i < SelectCodePage->count() && i < codePages.size(); ++i) SelectCodePage->setItemText(i, codePages[i]);
    AssignButtonKeys();
    // The picture buttons speak their tool tips.
    for (QToolButton* b : {VTileButton, HTileButton, NextButton, PrevButton}) {
        if (b->toolTip().isEmpty()) continue;
        b->setAccessibleName(b->toolTip());
    }
    if (VTileButton->toolTip().isEmpty()) VTileButton->setAccessibleName("Tile vertical");
    if (HTileButton->toolTip().isEmpty()) HTileButton->setAccessibleName("Tile horizontal");
    if (NextButton->toolTip().isEmpty()) NextButton->setAccessibleName("Next message");
    if (PrevButton->toolTip().isEmpty()) PrevButton->setAccessibleName("Previous message");
}

void MessageForm::AssignButtonKeys() {
    AssignAccessKeys(this, {PrintButton, SaveButton, ForwardButton, CheckWrap, OKButton, CancelButton});
}

ScreenMetrics MessageForm::Screen() const {
    return m_host ? m_host->Screen(this) : CurrentScreenMetrics(this);
}

bool MessageForm::WrapChecked() const { return CheckWrap->isChecked(); }

void MessageForm::ShowText(bool bWrap) {
    // The same-text check stops the chain in which setPlainText emits textChanged, leading to
    // MessageText_Change, CalcNewTextWidth and ShowText again. It also keeps the scroll position
    // and selection when nothing changed. m_textShown ensures the first call always sets the text.
    const QString& text = bWrap ? strWrappedText : strUnwrappedText;
    if (m_textShown && text == m_shownText) return;
    m_textShown = true;
    m_shownText = text;
    MessageText->setPlainText(text);
}

void MessageForm::ErrorPath(int number, const QString& description) {
    const QString text = ComposeErrorText("MessageForm.LoadText", number, description);
    QueueMessageBox(m_f,
                    WithFileErrorText(m_f, text, number, m_strFilePath) + kCrLf +
                        MlText(m_f, 2755, "Due to this error, Tidepost could not open the message."),
                    ErrorTitle(number), 0);
}

bool MessageForm::LoadText(const QString& strFilePath, const QString& strFileName, bool bNextMessage,
                           bool bPrevMessage, long MessageType, std::function<void(bool shown)> shown) {
    m_messageType = MessageType;
    // The full path is kept for error texts, for the read and for returning to this message after
    // a later failed load.
    m_strFilePath = AddBackslash(strFilePath) + strFileName;
    if (m_f.Os.Tray) m_f.Os.Tray->RemoveIcon();
    m_f.Windows.TrayIconShown = false;

    // Each load takes a new generation; a read whose generation is no longer current, or that
    // arrives after unloading, is dropped. The function always returns false, and the outcome is
    // reported only through `shown`.
    const int generation = ++m_loadGeneration;
    ShowLoading(strFileName);
    NextButton->setEnabled(bNextMessage);
    PrevButton->setEnabled(bPrevMessage);
    ReadFileSoon(m_f, m_strFilePath, this,
                 [this, generation, strFileName, MessageType, shown = std::move(shown)](const FileRead& read) {
                     if (generation != m_loadGeneration || m_unloaded) return;
                     const bool wasShown = ShowRead(read, strFileName, MessageType);
                     if (shown) shown(wasShown);
                 });
    return false;
}

void MessageForm::ShowLoading(const QString& strFileName) {
    m_loading = true;
    // While hidden the window's decorations are not known yet: the frame placed now is put back
    // once it is shown, so that a window does not grow by its borders at each opening.
    std::optional<QRectF> placed;
    // Placement is restored only when the window is about to appear, so stepping between messages
    // leaves it where the operator put it.
    const bool opening = !isVisible();
    if (opening) {
        RestoreFormPlacement(m_f, m_f.gProductName, *this, Screen(), [this] { SetDefaultPlacement(); });
        if (windowState() == Qt::WindowNoState) placed = FrameInTwips(*this, Screen());
    }
    strRawText = MlText(m_f, 4952, "Loading the message...");
    // -1 leaves the loading text unconverted and false leaves it unwrapped.
    PrepareText(strRawText, false, -1);
    setWindowTitle(MlText(m_f, 2955, "Message") + ": " + strFileName);
    SetTextCommandsEnabled(false);
    // Only the minimized flag is cleared, so a maximized window stays maximized.
    if (windowState() & Qt::WindowMinimized) setWindowState(windowState() & ~Qt::WindowMinimized);
    // A window that opens holds the message, the commands a Tab away; stepping to the next
    // message leaves the keyboard where the operator had it.
    if (opening) MessageText->setFocus();
    show();
    // The frame is put back only when the frame size differs from the client size, that is, once
    // the decorations are known.
    if (placed && frameGeometry().size() != size()) SetFrameInTwips(*this, *placed, Screen());
    raise();
    activateWindow();
}

bool MessageForm::ShowRead(const FileRead& read, const QString& strFileName, long MessageType) {
    m_loading = false;
    if (read.Exists && !read.Error) {
        ShowMessage(NormalizeCrLf(m_f.Os.Codec.Decode(read.Bytes)), strFileName, MessageType);
        // This is the message a later failed load falls back to.
        m_shown = ShownMessage{m_strFilePath, strFileName, strRawText, MessageType};
        // The read mark is the writer's: the message is shown whatever becomes of its mark, and
        // a mark that could not be stored is told when that is known.
        IndexFolder* index = !MarkIndexes        ? nullptr
                            : MessageType == 1 ? MarkIndexes->Inbox
                            : MessageType == 3 ? MarkIndexes->Egc
                                               : nullptr;
        if (index)
            index->Mark(ReadMark::Read, strFileName, nullptr, [&f = m_f, index](const FileError& err) {
                if (err) QueueMarkNotStored(f, *index, err);
            });
        return true;
    }
    if (read.Exists) {
        ErrorPath(read.Error.number, read.Error.description);
    } else {
        QueueMessageBox(m_f,
                        "'" + m_strFilePath + MlText(m_f, 2754, "' Does not exist!") + kCrLf +
                            MlText(m_f, 2575, "The file might have been manually deleted by operator."),
                        "Information!", 64);
    }
    // With no earlier message to fall back to, the window is closed through the normal unload
    // path.
    if (!m_shown) {
        CancelButton_Click();
        return false;
    }
    // Path and type are put back as well, so Next, Prev and a later error refer to the message
    // that is shown again.
    m_strFilePath = m_shown->FilePath;
    m_messageType = m_shown->MessageType;
    ShowMessage(m_shown->RawText, m_shown->FileName, m_shown->MessageType);
    return false;
}

void MessageForm::ShowMessage(const QString& rawText, const QString& strFileName, long MessageType) {
    strRawText = rawText;
    // A hidden selector passes -1, so only the Russian interface ever converts.
    PrepareText(strRawText, WrapChecked(), SelectCodePage->isHidden() ? -1 : SelectCodePage->currentIndex());
    setWindowTitle(MlText(m_f, 2955, "Message") + ": " + strFileName);
    // Type 1 turns the forward command into Reply; every other type keeps Forward.
    ForwardButton->setText(MessageType == 1 ? MlText(m_f, 2954, "&Reply") : MlText(m_f, 2359, "&Forward"));
    // The new caption's key may be one another button holds (in Russian, Reply's is OK's).
    AssignButtonKeys();
    SetTextCommandsEnabled(true);
}

void MessageForm::SetTextCommandsEnabled(bool enabled) {
    const QList<QPushButton*> commands = {PrintButton, SaveButton, ForwardButton};
    if (!enabled) {
        // Already off while an earlier message loads: what it noted stands.
        if (!PrintButton->isEnabled()) return;
        // A command that held the keyboard gets it back with the next message, unless the
        // operator has put it elsewhere meanwhile.
        QWidget* focus = focusWidget();
        const bool commandFocused = std::find(commands.begin(), commands.end(), focus) != commands.end();
        for (QPushButton* button : commands) button->setEnabled(false);
        m_keyboardBeforeLoading = commandFocused ? focus : nullptr;
        // This is read after the buttons were disabled, so it holds the widget Qt moved the focus
        // to.
        m_keyboardWhileLoading = commandFocused ? focusWidget() : nullptr;
        return;
    }
    for (QPushButton* button : commands) button->setEnabled(true);
    // Focus goes back only when it is still where Qt put it during loading; the noted widgets are
    // cleared in any case.
    if (m_keyboardBeforeLoading && focusWidget() == m_keyboardWhileLoading) m_keyboardBeforeLoading->setFocus();
    m_keyboardBeforeLoading = nullptr;
    m_keyboardWhileLoading = nullptr;
}

QString MessageForm::ConvertCodePage(const QString& text, int codePageIndex) const {
    // Only index 1 converts from 866 to 1251; index 0 and -1 leave the text as it is.
    return codePageIndex == 1 ? Cp866ToCp1251(text) : text;
}

void MessageForm::PrepareText(const QString& text, bool bWrap, int codePageIndex) {
    strUnwrappedText = ConvertCodePage(text, codePageIndex);
    // 71 columns serve until the next text change. Setting m_wrapColumns to -1 makes
    // CalcNewTextWidth rewrap to the real width even when the count happens to match the old one.
    strWrappedText = WordWrapText(strUnwrappedText, 71);
    m_wrapColumns = -1;
    ShowText(bWrap);
}

void MessageForm::CalcNewTextWidth() {
    const ScreenMetrics screen = Screen();
    const double widthTwips = screen.ToTwips(MessageText->width());
    const int fontSize = std::max(1, MessageText->font().pointSize());
    // Each column is taken as 13 twips per point. For example, 9000 twips wide at 10 points gives
    // 9000 / 130 = 69.23, rounded to 69 columns.
    const int columns = static_cast<int>(HalfEven(widthTwips / (fontSize * 13.0)));
    // Rewrapping is skipped while the column count is unchanged, which ends the textChanged loop.
    if (columns != m_wrapColumns) {
        strWrappedText = WordWrapText(strUnwrappedText, columns);
        m_wrapColumns = columns;
    }
    ApplyWrapChoice();
}

void MessageForm::ApplyWrapChoice() {
    ShowText(WrapChecked());
    // The wrap setting is stored each time it is applied, including after each text change; a
    // failing save is reported once under this name.
    SaveAppSettingOrTellOnce(m_f, "MessageForm.CheckWrap_Click", m_f.gProductName, kSection, "WrapText",
                             WrapChecked() ? "1" : "0");
}

void MessageForm::CheckWrap_Click() { ApplyWrapChoice(); }

void MessageForm::SelectCodePage_Change() {
    PrepareText(strRawText, WrapChecked(), SelectCodePage->isHidden() ? -1 : SelectCodePage->currentIndex());
}

void MessageForm::MessageText_Change() {
    if (!m_unloaded) CalcNewTextWidth();
}

bool MessageForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == MessageText && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is removed, so keypad and main keys behave alike.
        return MessageText_KeyDown(key->key(), key->modifiers() & ~Qt::KeypadModifier);
    }
    return QWidget::eventFilter(watched, event);
}

bool MessageForm::MessageText_KeyDown(int keyCode, Qt::KeyboardModifiers modifiers) {
    // Only Shift, Ctrl and Alt are considered; any other modifier is ignored.
    const Qt::KeyboardModifiers mask = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool ctrlOnly = mask == Qt::ControlModifier;
    // Ctrl+A is always consumed, so the widget never sees it, but only Ctrl alone selects all.
    if (keyCode == Qt::Key_A && (mask & Qt::ControlModifier)) {
        if (ctrlOnly) MessageText->selectAll();
        return true;  // with Shift or Alt as well, nothing happens
    }
    // Ctrl+F1 makes the text smaller and Ctrl+F2 larger through the host's size handlers, which
    // set the size for both the editor and this viewer.
    if (ctrlOnly && keyCode == Qt::Key_F1) {
        if (m_host) m_host->mnuMsgTextSizeDec_Click();
        return true;
    }
    if (ctrlOnly && keyCode == Qt::Key_F2) {
        if (m_host) m_host->mnuMsgTextSizeInc_Click();
        return true;
    }
    return false;
}

void MessageForm::NextButton_Click() {
    // Only types 1 to 3 are stepped through; any other type, or no host, does nothing.
    if (m_host && m_messageType >= 1 && m_messageType <= 3) m_host->GetNextMessage(m_messageType);
}

void MessageForm::PrevButton_Click() {
    if (m_host && m_messageType >= 1 && m_messageType <= 3) m_host->GetPrevMessage(m_messageType);
}

void MessageForm::ForwardButton_Click() {
    const QString editorText = m_host ? m_host->EditorText() : QString();
    // An empty editor, or no message box service, skips the question. Only Yes replaces; No and
    // Cancel leave both windows as they were.
    if (!editorText.isEmpty() && m_f.Os.Boxes) {
        MessageBoxRequest box;
        box.title = MlText(m_f, 2751, "Replace text in Editor ?");
        box.text = MlText(m_f, 2749,
                          "The Editor is not empty. Do you want to replace the text in the Editor with the message "
                          "text ? This will delete the text already in the Editor.") +
                   kCrLf + MlText(m_f, 2750, "Remember you can save the editor by clicking the save draft button.");
        box.buttons = MsgButtons::YesNoCancel;
        box.icon = MsgIcon::Question;
        if (m_f.Os.Boxes->Show(box, this) != MsgAnswer::Yes) return;
    }
    if (m_host) {
        // The displayed text is passed on, so wrapping and code page conversion carry over into
        // the editor.
        m_host->SetEditorText(MessageText->toPlainText());
        m_host->ShowEditorView();
    }
    // After forwarding, the viewer closes.
    OKButton_Click();
}

void MessageForm::PrintButton_Click() {
    if (m_host) m_host->PrintText(this, MessageText->toPlainText(), 0);
}

void MessageForm::SaveButton_Click() {
    SaveFileRequest request;
    request.Filters = {MlText(m_f, 4127, "Text Files") + " (*.txt)", MlText(m_f, 4128, "In Files") + " (*.in)",
                       MlText(m_f, 4129, "Out Files") + " (*.out)", MlText(m_f, 4130, "EGC Files") + " (*.egc)",
                       AllFilesFilter(m_f)};
    request.FileName = "message.txt";
    request.DefaultSuffix = "txt";
    request.Title = MlText(m_f, 4123, "Save message to file");
    // The text shown when Save was chosen; the dialog opens once the drafts folder was found
    // answering, off the window thread.
    Foundation& f = m_f;
    f.DialogStarts.Ask(NormalizeSeparators(f.gDraftsDir), this,
                       [this, &f, request, text = strUnwrappedText](const DialogStart& start) mutable {
                           request.Folder = start.Folder;
                           request.Note = start.Note;
                           if (f.Os.Files) WriteSavedMessage(f.Os.Files->GetSaveFileName(this, request), text);
                       });
}

void MessageForm::WriteSavedMessage(const QString& path, const QString& text) {
    // An empty path means the dialog was cancelled.
    if (path.isEmpty()) return;
    // Written by the foundation's writer: the chosen folder may be the data folder's, on a disk that
    // does not answer. Its failure is queued as it always was.
    const QString file = NormalizeSeparators(path);
    Foundation& f = m_f;
    // The content is encoded at once, and the write runs on the foundation's writer. Only the
    // error callback runs later, and a full disk gets its own message while other errors go to the
    // error queue.
    f.Writes.Write(
        file, [file, content = f.Os.Codec.Encode(text)] { return WriteFileAtomic(file, content); },
        [&f, path](const FileError& err) {
            if (!err) return;
            if (err.number == kErrDiskFull) {
                QueueMessageBox(f,
                                MlText(f, 2752, "(MessageForm.SaveButton) Error: Not enough disk space.") + kCrLf +
                                    MlText(f, 2753, "Due to this error, the message can not be saved."),
                                MlText(f, 2544, "Error"), 0);
                return;
            }
            ErrorQueue(f).Enqueue("Error '" + QString::number(err.number) + "': " + err.description + "." + kCrLf +
                                  GetFileErrorText(f, err.number, path));
        });
}

// OK and Cancel both just close the viewer.
void MessageForm::OKButton_Click() { CancelButton_Click(); }

void MessageForm::CancelButton_Click() {
    // The guard makes repeated closing harmless: the second call does nothing.
    if (m_unloaded) return;
    Form_Unload();
    // Without an unload callback, the window is only hidden and can be loaded again.
    if (m_unload) m_unload();
    else hide();
}

void MessageForm::closeEvent(QCloseEvent* event) {
    // The close is ignored here, so the window's end always passes through Form_Unload and the
    // unload callback.
    event->ignore();
    CancelButton_Click();
}

void MessageForm::Form_Unload() {
    m_unloaded = true;
    // Language changes no longer reach a window that is going away, and its placement is stored
    // before it leaves.
    disconnect(&m_f.Strings.Notifier, nullptr, this, nullptr);
    SaveFormPlacement(m_f, m_f.gProductName, *this);
    // The window counts as gone at once, even while its deletion waits for the event loop.
    setObjectName(QString());
}

}  // namespace tidepost
