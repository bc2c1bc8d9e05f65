/*
 * Runs a terminal window in which the operator types straight to the transceiver. A subclassed
 * text box sends every key and paste to the form, which keeps the real text in m_text and
 * re-renders the box from it, so the box never drifts from it. When connected, Enter takes the
 * command out of the current line by matching the learnt prompt or a few prompt shapes and appends
 * it to the dialogue's command queue; password lines are echoed as stars while the typed
 * characters are kept apart. Esc or closing unloads the form once, clears its text, re-enables the
 * link window's Timer2 and hands back to the holder.
 */
#include "link/ui/TerminalModeForm.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

#include "foundation/ui/Captions.h"
#include "foundation/ui/WindowPlacement.h"
#include "link/CommandQueue.h"
#include "link/DialogueEngine.h"
#include "link/ILinkWindow.h"
#include "link/Link.h"
#include "link/ui/LinkUi.h"
#include "link/TerminalPrompts.h"

namespace tidepost {

namespace {

// Character codes passed to TerminalWindow_KeyPress as a typed character would be; the three below
// are key codes for TerminalWindow_KeyDown, a separate set.
constexpr char16_t kEnter = 13;
constexpr char16_t kBackspace = 8;
constexpr char16_t kEsc = 27;
constexpr char16_t kCtrlV = 22;
constexpr char16_t kCtrlC = 3;
constexpr int kLeft = 37;
constexpr int kUp = 38;
constexpr int kDelete = 46;

// The text box: every key and every paste goes through the window's handling; what the box
// would change on its own (cut, a drag moved out of it) is put back from the window's text.
class TerminalTextBox : public QPlainTextEdit {
public:
    explicit TerminalTextBox(TerminalModeForm& form) : QPlainTextEdit(&form), m_form(form) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Paste, copy and select-all keep the box's own handling; a paste then reaches
        // insertFromMimeData and so PasteText, and the other two leave the text unchanged.
        if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Copy) ||
            event->matches(QKeySequence::SelectAll)) {
            QPlainTextEdit::keyPressEvent(event);
            return;
        }
        switch (event->key()) {
        case Qt::Key_Escape: m_form.TerminalWindow_KeyPress(kEsc); return;
        case Qt::Key_Return:
        case Qt::Key_Enter: m_form.TerminalWindow_KeyPress(kEnter); return;
        case Qt::Key_Backspace: m_form.TerminalWindow_KeyPress(kBackspace); return;
        case Qt::Key_Left:
            // Left is swallowed only when the current line is exactly the prompt, so the caret
            // cannot move back into it; otherwise the box moves the caret.
            if (!m_form.TerminalWindow_KeyDown(kLeft)) QPlainTextEdit::keyPressEvent(event);
            return;
        // KeyDown returns true for Up and Delete, so neither ever reaches the box.
        case Qt::Key_Up: m_form.TerminalWindow_KeyDown(kUp); return;
        case Qt::Key_Delete: m_form.TerminalWindow_KeyDown(kDelete); return;
        case Qt::Key_Right:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: QPlainTextEdit::keyPressEvent(event); return;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: event->ignore(); return;  // leaves the box, as a keyboard user expects
        default: break;
        }
        const QString text = event->text();
        // Ctrl or Meta combinations not handled above are dropped; otherwise each printable
        // character of the event goes through KeyPress one at a time.
        if (text.isEmpty() || (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) return;
        for (QChar c : text) {
            if (c.isPrint()) m_form.TerminalWindow_KeyPress(c.unicode());
        }
    }
    // Accepts any text; insertFromMimeData never inserts anything itself but hands the text to
    // PasteText, which decides.
    bool canInsertFromMimeData(const QMimeData* source) const override { return source->hasText(); }
    void insertFromMimeData(const QMimeData* source) override {
        m_form.PasteText(source->hasText() ? source->text() : QString());
    }

private:
    TerminalModeForm& m_form;
};

}  // namespace

// Registers itself as the link's terminal window at the end of construction; the destructor and
// Form_Unload clear that only while it still points here.
TerminalModeForm::TerminalModeForm(LinkUi& ui, std::function<void()> unload, QWidget* owner)
    : QWidget(owner, kSizableWindow), m_link(ui.L), m_f(ui.F), m_unload(std::move(unload)) {
    setObjectName("TerminalModeForm");
    auto* box = new TerminalTextBox(*this);
    TerminalWindow = box;
    TerminalWindow->setObjectName("TerminalWindow");
    TerminalWindow->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    TerminalWindow->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TerminalWindow->setUndoRedoEnabled(false);
    TerminalWindow->setTabChangesFocus(true);
    TerminalWindow->setMinimumSize(480, 240);
    Label1 = new QLabel("Terminal Mode", this);
    Label1->setObjectName("Label1");
    Label1->setAlignment(Qt::AlignCenter);
    QFont heading = Label1->font();
    heading.setBold(true);
    Label1->setFont(heading);
    Label2 = new QLabel(this);
    Label2->setObjectName("Label2");
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TerminalWindow, 1);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    // Captions come first, so the box's accessible name and description take the looked-up title
    // and notice.
    ApplyCaptions();
    TerminalWindow->setAccessibleName(windowTitle());
    TerminalWindow->setAccessibleDescription(Label2->text());
    // Any change the box makes on its own is overwritten by a Render from m_text; m_rendering
    // stops Render's own setPlainText from re-entering.
    connect(TerminalWindow, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_rendering) Render();
    });
    resize(640, 420);
    KeepWithinScreen(*this, TerminalWindow);
    m_link.Windows.TerminalModeForm = this;
}

TerminalModeForm::~TerminalModeForm() {
    if (m_link.Windows.TerminalModeForm == this) m_link.Windows.TerminalModeForm = nullptr;
}

void TerminalModeForm::ApplyCaptions() {
    const MlStrings& strings = m_f.Strings;
    setWindowTitle("Terminal Mode");
    SetWindowCaption(strings, this, 2503);
    SetCaption(strings, Label1, 2503);
    Label2->setText(
        "The Terminal Mode window disables all usual communication with the transceiver. No information will be "
        "updated in Tidepost, and no EGC's or messages will be recieved in the period of the Terminal Mode "
        "session. Press 'Esc' to exit.");
    SetCaption(strings, Label2, 2504);
}

void TerminalModeForm::Show() {
    // Opened over the window it belongs to, as every dialog is.
    if (!isVisible()) CentreOverMainWindow(*this, parentWidget());
    show();
}

void TerminalModeForm::InitPrompt() {
    // An empty window gets a synthetic Enter; when connected that sends an empty line to draw the
    // prompt, and the window stays empty.
    if (m_text.isEmpty()) TerminalWindow_KeyPress(kEnter);
}

void TerminalModeForm::FocusTerminalWindow() {
    // Only the focus inside the window: the engine calls this on its ticks, and raising the
    // window each time would take it from whatever the operator works in.
    TerminalWindow->setFocus(Qt::OtherFocusReason);
}

void TerminalModeForm::MoveCaretToEnd() {
    QTextCursor cursor = TerminalWindow->textCursor();
    cursor.movePosition(QTextCursor::End);
    TerminalWindow->setTextCursor(cursor);
}

void TerminalModeForm::AppendText(const QString& text) { Insert(text); }

// Trims from the front: with 10 characters and count 4 only the last 4 stay; a negative count
// empties the text, and a shorter text is left alone.
void TerminalModeForm::KeepLastCharacters(int count) {
    if (count < 0) count = 0;
    if (m_text.size() <= count) return;
    m_text = m_text.right(count);
    Render();
}

bool TerminalModeForm::Connected() const { return m_f.gSession.MesConnected(); }

QString TerminalModeForm::CurrentLine() const {
    // Everything after the last LF; with lines ended by CR LF the CR stays on the line before, so
    // the current line starts clean.
    const qsizetype lf = m_text.lastIndexOf(QLatin1Char('\n'));
    return lf < 0 ? m_text : m_text.mid(lf + 1);
}

void TerminalModeForm::Insert(const QString& text) {
    if (text.isEmpty()) return;
    m_text += text;
    Render();
}

// A line end goes as a whole (CR LF, CR CR LF), as the box shows it as one.
void TerminalModeForm::RemoveLastCharacter() {
    if (m_text.isEmpty()) return;
    if (m_text.endsWith(QLatin1Char('\n'))) {
        m_text.chop(1);
        while (m_text.endsWith(QLatin1Char('\r'))) m_text.chop(1);
    } else {
        m_text.chop(1);
    }
    Render();
}

// Carriage returns are stripped for the box, so CR LF shows as one break; the box is rewritten
// only when it differs, and the caret and scroll bar always go to the end.
void TerminalModeForm::Render() {
    m_rendering = true;
    QString shown = m_text;
    shown.remove(QLatin1Char('\r'));
    if (TerminalWindow->toPlainText() != shown) TerminalWindow->setPlainText(shown);
    MoveCaretToEnd();
    TerminalWindow->verticalScrollBar()->setValue(TerminalWindow->verticalScrollBar()->maximum());
    m_rendering = false;
}

bool TerminalModeForm::TerminalWindow_KeyDown(int keyCode) {
    if (keyCode == kUp || keyCode == kDelete) return true;
    // True means handled and swallowed; false lets the box move the caret.
    if (keyCode == kLeft) return IsExactlyPrompt(CurrentLine());
    return false;
}

void TerminalModeForm::TerminalWindow_KeyPress(char16_t code) {
    // Activity is stamped on every key, Esc included, before any other handling.
    StampActivity(m_link);
    if (code == kEsc) {
        Form_Unload();
        return;
    }
    MoveCaretToEnd();
    const QChar key(code);
    if (!Connected()) {
        // Nothing can be sent; the box behaves as a plain text box.
        if (code == kEnter) Insert("\r\n");
        else if (code == kBackspace) RemoveLastCharacter();
        else if (code != kCtrlV && code != kCtrlC) Insert(QString(key));
        return;
    }
    QString line = CurrentLine();
    LinkDialogue& d = m_link.Dialogue;
    const QString& prompt = d.CurrentPrompt;
    // After a transfer or tr command each key is also added to Transfer.TerminalKey, until the
    // current line ends with the prompt again, which ends pass-through.
    if (m_passThrough) {
        if (line.endsWith(prompt)) m_passThrough = false;
        else m_link.Transfer.TerminalKey += key;
    }

    if (code == kEnter) {
        bool recognised = false;
        // With no prompt learnt yet every line would "end with" the empty prompt; what was typed
        // is then sent as it stands.
        if (!prompt.isEmpty() && line.endsWith(prompt)) {
            line.clear();
            recognised = true;
            m_noPromptYet = false;
        } else if (!prompt.isEmpty() && line.startsWith(prompt)) {
            const qsizetype shell = line.indexOf(QLatin1String(":/$"));
            if (shell >= 0) {
                line = line.mid(shell + 3);
                if (line.startsWith(QLatin1Char(' '))) line.remove(0, 1);
            } else {
                line = line.mid(prompt.size());
            }
            recognised = true;
            m_noPromptYet = false;
        } else if (IsPasswordLine(line)) {
            line = m_inputLine;
            m_inputLine.clear();
            recognised = true;
        } else if (const qsizetype gt = line.indexOf(QLatin1String("> ")); gt >= 0) {
            line = line.mid(gt + 2);
            recognised = true;
        } else if (const qsizetype sgt = line.indexOf(QLatin1String(" >")); sgt >= 0) {
            line = line.mid(sgt + 2);
            recognised = true;
        }
        // A blank line is dropped unless a prompt was matched or no prompt has been seen yet, so
        // the first Enter can still fetch one.
        if (line.trimmed().isEmpty() && !m_noPromptYet && !recognised) return;
        // While pass-through is on, Enter queues nothing; a typed transfer or tr command turns it
        // on and is kept for the transfer code.
        if (!m_passThrough) {
            d.CommandQueue += line + QLatin1String("\r\n");
            DialogueWorkArrived(m_link);
            if (line.startsWith(QLatin1String("transfer ")) || line.startsWith(QLatin1String("tr "))) {
                m_passThrough = true;
                m_link.Transfer.TypedUploadCommand = line;
            }
        }
        // The first Enter of an empty window only fetches the prompt; the window stays empty.
        if (!m_text.isEmpty()) Insert("\r\n");
        return;
    }

    if (code == kBackspace) {
        // The prompt itself cannot be erased.
        if (IsExactlyPrompt(line)) return;
        // A "*" taken back takes its hidden character with it, so the corrected password is sent.
        if (IsPasswordLine(line) && line.endsWith(QLatin1Char('*')) && !m_inputLine.isEmpty()) m_inputLine.chop(1);
        RemoveLastCharacter();
        return;
    }

    // These two codes never insert a character, connected or not.
    if (code == kCtrlV || code == kCtrlC) return;
    // Password answers go into m_inputLine and are echoed as one star per character.
    if (IsPasswordLine(line)) {
        m_inputLine += key;
        Insert("*");
        return;
    }
    Insert(QString(key));
}

void TerminalModeForm::PasteText(const QString& clip) {
    // While disconnected a paste inserts nothing; only the caret moves.
    if (Connected() && !clip.isEmpty()) {
        const QString line = CurrentLine();
        if (IsPasswordLine(line)) {
            // Shown as one "*" per character of the hidden answer, typed or pasted.
            m_inputLine += clip;
            // The line is rebuilt from its text up to ": " plus one star per hidden character:
            // with two typed and "abc" pasted it ends in five stars.
            const qsizetype colon = line.indexOf(QLatin1String(": "));
            m_text.chop(line.size());
            m_text += line.left(colon + 2) + QString(m_inputLine.size(), QLatin1Char('*'));
            Render();
        } else {
            Insert(clip);
        }
    }
    MoveCaretToEnd();
}

void TerminalModeForm::Form_Unload() {
    // Runs once, so a close after Esc, or Esc after a close, does nothing more.
    if (m_unloaded) return;
    m_unloaded = true;
    m_link.Dialogue.TerminalModeRequested = false;
    m_text.clear();
    m_inputLine.clear();
    Render();
    // The link window's Timer2 is enabled again once terminal mode ends.
    if (m_link.Windows.Window) m_link.Windows.Window->SetTimer2Enabled(true);
    if (m_link.Windows.TerminalModeForm == this) m_link.Windows.TerminalModeForm = nullptr;
    hide();
    // The holder's callback runs last, after the window is cleared, deregistered and hidden.
    if (m_unload) m_unload();
}

void TerminalModeForm::closeEvent(QCloseEvent* event) {
    // Closing takes the same path as Esc.
    Form_Unload();
    event->accept();
}

}  // namespace tidepost
