#include "messages/ui/SendingForm.h"

#include <QPointer>
#include <QTimer>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "foundation/AccessKeys.h"
#include "foundation/ui/Captions.h"
#include "foundation/ErrorHandling.h"
#include "foundation/FileDialogStart.h"
#include "foundation/Foundation.h"
#include "foundation/MlText.h"
#include "foundation/ui/LanguageCharset.h"
#include "foundation/ui/OkCancelButtons.h"
#include "foundation/ui/OptionGroup.h"
#include "foundation/ui/ReadableValue.h"
#include "foundation/UsefullCodePages.h"
#include "foundation/IMainForm.h"
#include "foundation/IniFile.h"
#include "foundation/LesLists.h"
#include "foundation/MlStrings.h"
#include "foundation/RuntimeError.h"
#include "foundation/ui/ScrollingRows.h"
#include "foundation/ui/ShownControls.h"
#include "foundation/ui/WindowPlacement.h"
#include "foundation/ui/WindowOwner.h"
#include "messages/Messages.h"
#include "messages/SendDialogue.h"
#include "messages/IMessageEditor.h"
#include "messages/ui/IMessagesUiWindows.h"
#include "messages/ui/MessagesUiContext.h"
#include "platform/IMessageBoxes.h"
#include "platform/ui/AccessibleRole.h"

namespace tidepost {

namespace {

constexpr int kRussian = 1049;

template <typename Control>
Control* Make(QWidget* parent, const char* name, const QString& text = {}) {
    auto* control = new Control(parent);
    control->setObjectName(name);
    if constexpr (requires(Control* c) { c->setText(text); }) control->setText(text);
    return control;
}

QGroupBox* MakeFrame(QWidget* parent, const char* name, const QString& title) {
    auto* frame = new QGroupBox(title, parent);
    frame->setObjectName(name);
    return frame;
}


// A caption as a screen reader names another control by it: no access-key mark, no colon.
QString SpokenName(const QString& caption) {
    QString name = caption;
    name.remove(u'&');
    name = name.trimmed();
    if (name.endsWith(u':')) name.chop(1);
    return name.trimmed();
}

}  // namespace

SendingForm::SendingForm(MessagesUiContext& context, QWidget* parent)
    : QDialog(parent), m_context(context), m_m(context.M) {
    setObjectName("SendingForm");
    setWindowTitle("Sending....");
    setWindowFlags(kFixedDialog);
    setModal(false);

    Frame1 = MakeFrame(this, "Frame1", "Sending: ");
    TextInEditorOption = Make<QRadioButton>(Frame1, "TextInEditorOption", "Text in Editor");
    FileFromDiskOption = Make<QRadioButton>(Frame1, "FileFromDiskOption", "File from disk:");
    FileNameText = Make<QLineEdit>(Frame1, "FileNameText");
    FileNameText->setMinimumWidth(Twips(3600));
    PrintCheck = Make<QCheckBox>(this, "PrintCheck", "Print Message upon sending");
    ConfirmationCheck = Make<QCheckBox>(this, "ConfirmationCheck", "Confirmation Request");
    DESCheckBox = Make<QCheckBox>(this, "DESCheckBox", "DES Encrypted");
    SetControlShown(DESCheckBox, false);
    Frame3 = MakeFrame(this, "Frame3", "Default e-mail service provider:");
    DefaultEMailLESLabel = Make<QLabel>(Frame3, "DefaultEMailLESLabel", "<Not Available>");
    Frame2 = MakeFrame(this, "Frame2", "Default Land Earth Station:");
    DefaultLESLabel = Make<QLabel>(Frame2, "DefaultLESLabel", "<Not Available>");
    DefLesHelp = Make<QLabel>(this, "DefLesHelp",
                              "Default e-mail service provider will be used when sending e-mails. Default Land Earth "
                              "Station will be used for all other address types.");
    DefLesHelp->setWordWrap(true);
    CodePageSelect = Make<QComboBox>(this, "CodePageSelect");
    CodePageLabel = Make<QLabel>(this, "CodePageLabel", "Select code page:");
    CodePageLabel->setBuddy(CodePageSelect);
    // Says, while a send waits for the disk, that it does and that Cancel calls it off.
    WritingLabel = Make<QLabel>(this, "WritingLabel");
    WritingLabel->setWordWrap(true);
    WritingLabel->setTextFormat(Qt::PlainText);
    WritingLabel->hide();
    SetAccessibleRole(*WritingLabel, QAccessible::Notification);
    WritingTimer = new QTimer(this);
    WritingTimer->setObjectName("WritingTimer");
    WritingTimer->setSingleShot(true);
    WritingTimer->setInterval(kWritingShownAfterMs);
    connect(WritingTimer, &QTimer::timeout, this, &SendingForm::ShowWriting);
    const OkCancelButtons okCancel = AddOkCancelButtons(
        *this, [this] { OKButton_Click(); }, [this] { CancelButton_Click(); }, OkCancelLook{.DialogKeys = false});
    OKButton = okCancel.OKButton;
    CancelButton = okCancel.CancelButton;
    // The station names are plain text, never markup from a file. Where the message goes is read
    // out as the station, under the title of the frame around it.
    for (QLabel* label : {DefaultEMailLESLabel, DefaultLESLabel}) {
        label->setTextFormat(Qt::PlainText);
        MakeReadableValue(label);
    }

    auto* source = new QGridLayout(Frame1);
    source->addWidget(TextInEditorOption, 0, 0, 1, 2);
    source->addWidget(FileFromDiskOption, 1, 0);
    source->addWidget(FileNameText, 1, 1);
    MakeOptionGroup({TextInEditorOption, FileFromDiskOption});
    (new QVBoxLayout(Frame3))->addWidget(DefaultEMailLESLabel);
    (new QVBoxLayout(Frame2))->addWidget(DefaultLESLabel);
    auto* codePage = new QHBoxLayout;
    codePage->addWidget(CodePageLabel);
    codePage->addWidget(CodePageSelect, 1);
    // The choices scroll as one body on a screen too small for them; the words of a waiting send
    // and OK and Cancel stay in sight below.
    auto* body = new QWidget(this);
    body->setObjectName("ChoicesBody");
    auto* choices = new QVBoxLayout(body);
    choices->setContentsMargins(0, 0, 0, 0);
    choices->addWidget(Frame1);
    choices->addWidget(PrintCheck);
    choices->addWidget(ConfirmationCheck);
    choices->addWidget(DESCheckBox);
    choices->addWidget(Frame3);
    choices->addWidget(Frame2);
    choices->addWidget(DefLesHelp);
    choices->addLayout(codePage);
    m_scroll = MakeScrollingRows(body, this, "ChoicesScroll");
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_scroll);
    layout->addWidget(WritingLabel);
    layout->addLayout(okCancel.Row);

    // Where the text comes from, then what is done with it, then the commands.
    const QList<QWidget*> order{TextInEditorOption, FileFromDiskOption, FileNameText,   PrintCheck,
                                ConfirmationCheck,  DefaultEMailLESLabel, DefaultLESLabel, CodePageSelect,
                                OKButton,           CancelButton};
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

    // By the controls' states: an assistive tool's toggle clicks nothing.
    connect(ConfirmationCheck, &QCheckBox::toggled, this, &SendingForm::ConfirmationCheck_Click);
    connect(FileFromDiskOption, &QRadioButton::toggled, this, [this](bool on) {
        if (on) FileFromDiskOption_Click();
    });

    const bool russian = m_m.F.Strings.CurrentLanguageId == kRussian;
    CodePageLabel->setVisible(russian);
    SetControlShown(CodePageSelect, russian);
    if (russian) {
        const QList<QString> names = CyrillicCodePageNames(m_m.F);
        CodePageSelect->addItem(names[0], 0);
        CodePageSelect->addItem(names[1], 1);
        CodePageSelect->setCurrentIndex(0);
    }
    ApplyCaptions();
    ApplyLanguageCharset(m_m.F.Strings, this);
    ml_RuntimeSupport = connect(&m_m.F.Strings.Notifier, &LanguageNotifier::LanguageChanged, this,
                                &SendingForm::ml_RuntimeSupport_LanguageChanged);
    KeepBodyFitted(*m_scroll, *this);
    CentreOverMainWindow(*this, MainWindowOf(m_m.F));
}

SendingForm::~SendingForm() { disconnect(ml_RuntimeSupport); }

void SendingForm::ApplyCaptions() {
    const MlStrings& s = m_m.F.Strings;
    SetWindowCaption(s, this, 2433);
    CodePageSelect->setAccessibleName(WithoutAccessKey(MlText(m_m.F, 3014, QStringLiteral("Select Code Page"))));
    const QList<QString> codePages = CyrillicCodePageNames(m_m.F);
    for (int i = 0; i < CodePageSelect->count() && i < codePages.size(); ++i) CodePageSelect->setItemText(i, codePages[i]);
    SetCaption(s, Frame1, 2439);
    SetCaption(s, TextInEditorOption, 2440);
    SetCaption(s, FileFromDiskOption, 2441);
    SetCaption(s, PrintCheck, 2442);
    SetCaption(s, ConfirmationCheck, 2366);
    SetCaption(s, DESCheckBox, 2437);
    SetCaption(s, Frame3, 2434);
    SetCaption(s, DefaultEMailLESLabel, 2435);
    SetCaption(s, Frame2, 2436);
    SetCaption(s, DefaultLESLabel, 2435);
    SetCaption(s, DefLesHelp, 2443);
    SetCaption(s, CodePageLabel, 2956);
    SetCaption(s, OKButton, 1906);
    SetCaption(s, CancelButton, 9);
    // The path box is read out under the caption that stands beside it.
    FileNameText->setAccessibleName(SpokenName(FileFromDiskOption->text()));
}

void SendingForm::FillLesLabels() {
    Foundation& f = m_m.F;
    const OceanIndex ocean = f.gConfiguration.LastOcean();
    // Before any ocean region is known there is no station to name.
    if (ocean >= kOceanCount) return;
    const QString les = f.gConfiguration.DefaultLes(ocean);
    DefaultLESLabel->setText(GetLesDisplayName(m_m.F, les));
    DefaultEMailLESLabel->setText(GetIniValue(f, QStringLiteral("[Default ISP]")) + " (LES " +
                                  f.gConfiguration.DefaultISPLes(ocean) + ")");
}

SendingChoices SendingForm::Choices() const {
    SendingChoices c;
    c.FromFile = FileFromDiskOption->isChecked();
    c.FileName = FileNameText->text();
    c.Print = PrintCheck->isChecked();
    c.Confirmation = ConfirmationCheck->isChecked();
    c.DESEncrypted = DESCheckBox->isChecked();
    if (CodePageSelect->currentIndex() >= 0) c.CodePage = CodePageSelect->currentData().toInt();
    return c;
}

QString SendingForm::SelectFileFromDisk(const DialogStart& start) {
    Foundation& f = m_m.F;
    if (!f.Os.Boxes) return {};
    OpenFileRequest request;
    request.title = MlText(f, 4122, "Open text file");
    request.filters = {MlText(f, 4127, "Text Files") + QStringLiteral(" (*.txt)"),
                       AllFilesFilter(f)};
    request.fileName = QStringLiteral("*.txt");
    request.defaultSuffix = QStringLiteral("txt");
    request.folder = start.Folder;
    request.note = start.Note;
    try {
        return f.Os.Boxes->GetOpenFileName(request, this).trimmed();
    } catch (const RuntimeError& e) {
        MessageBoxRequest box;
        box.text = WithFileErrorText(f, ComposeErrorText(QStringLiteral("Sendingform.SelectFileFromDisk"), e.Number,
                                                         e.Description),
                                     e.Number);
        box.title = ErrorTitle(e.Number);
        f.Os.Boxes->Show(box, this);
        return {};
    }
}

void SendingForm::OKButton_Click() {
    // OK rests while a chosen file is read (by the foundation's writer: a file of a folder that
    // does not answer holds the send, never the window) and while the submissions are on their
    // way to the disk, so that one press sends once; the dialogue closes when the send ends.
    SendingChoices choices = Choices();
    OKButton->setEnabled(false);
    const QPointer<SendingForm> self(this);
    const auto send = [self](const SendingChoices& chosen) {
        // Cancel came while the file to send was being read: the send was called off before it began.
        if (!self || self->m_cancelled) return;
        SendCallOff callOff;
        const SendEnd end = SendEditorMessage(
            self->m_m, chosen, self,
            [self](SendEnd) {
                if (!self) return;
                self->EndWriting();
                self->OKButton->setEnabled(true);
                UnloadSendingForm(self->m_context);
            },
            &callOff);
        if (end == SendEnd::Submitting) {
            self->m_callOff = callOff;
            self->WritingTimer->start();
            return;
        }
        self->OKButton->setEnabled(true);
        if (end != SendEnd::KeptOpen) UnloadSendingForm(self->m_context);
    };
    if (!choices.FromFile || choices.FileName.trimmed().isEmpty()) {
        send(choices);
        return;
    }
    ReadFileSoon(m_m.F, choices.FileName.trimmed(), this, [send, choices](const FileRead& read) mutable {
        choices.File = read;
        send(choices);
    });
}

void SendingForm::CancelButton_Click() {
    // A send still waiting for the disk is called off with the dialogue: nothing of it that has not
    // gone to the transceiver goes any more.
    SendCallOff callOff = m_callOff;
    m_cancelled = true;
    EndWriting();
    callOff.CallOff();
    UnloadSendingForm(m_context);
}

void SendingForm::ShowWriting() {
    WritingLabel->setText(MlText(m_m.F, 4407,
                                 "The message is being written to the disk; it goes to the transceiver once it is "
                                 "there. Cancel calls the send off."));
    WritingLabel->show();
    // The words take their room from the body, which scrolls where the screen is too small.
    FitBodyToScreen(*m_scroll, *this);
    KeepOnScreen(*this);
    AnnounceAlert(*WritingLabel);
}

void SendingForm::EndWriting() {
    WritingTimer->stop();
    m_callOff = SendCallOff();
}

void SendingForm::reject() { CancelButton_Click(); }

void SendingForm::ConfirmationCheck_Click() {
    ConfirmationCheckTag = ConfirmationCheck->isChecked() ? QStringLiteral("Checked") : QStringLiteral("UnChecked");
}

void SendingForm::FileFromDiskOption_Click() {
    if (!FileFromDiskOption->isChecked()) return;
    // The dialog opens once the drafts folder was found answering, off the window thread.
    m_m.F.DialogStarts.Ask(GetIniValue(m_m.F, QStringLiteral("[Drafts]")), this, [this](const DialogStart& start) {
        if (FileFromDiskOption->isChecked()) FileNameText->setText(SelectFileFromDisk(start));
    });
}

void SendingForm::ml_RuntimeSupport_LanguageChanged(int LanguageID, const QString& Language) {
    m_m.F.Strings.SetMlLanguage(LanguageID, Language);
    ApplyCaptions();
    // The captions put "<Not Available>" back over the stations.
    FillLesLabels();
    ApplyLanguageCharset(m_m.F.Strings, this);
}

void UnloadSendingForm(MessagesUiContext& c) {
    FormHolder<SendingForm>& holder = c.Windows.SendingWindow();
    if (!holder.isLoaded()) return;
    // However the dialogue closes, the editor no longer holds an unchanged default message.
    if (c.M.Editor) c.M.Editor->SetLoadedDefaultMessage(0);
    holder.unload();
}

}  // namespace tidepost
