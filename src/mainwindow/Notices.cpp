/*
 * Builds fixed-size notice dialogs: a word-wrapped, centred label above a default OK button, whose
 * title, text and button caption can be replaced through caption ids. Each factory keeps its texts
 * in a static Texts and returns a new NoticeWindow that calls back the given unload. The OK button
 * and the dialog keys both lead to OKButton_Click, which hides the window and then lets its holder
 * drop it.
 */
#include "mainwindow/Notices.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/ui/DialogKeys.h"
#include "foundation/ui/WindowPlacement.h"

namespace tidepost {

NoticeWindow::NoticeWindow(Foundation& f, const QWidget* mainWindow, const Texts& texts, std::function<void()> unload)
    : CaptionedWindow(f, texts.name, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_unload(std::move(unload)) {
    setWindowTitle(texts.title);
    // Width and height come from Texts in twips and go through Twips(); setFixedSize keeps the
    // operator from resizing the window.
    setFixedSize(Twips(texts.widthTwips), Twips(texts.heightTwips));
    m_label = new QLabel(texts.text, this);
    m_label->setObjectName("Label1");
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignCenter);
    m_ok = new QPushButton("OK", this);
    m_ok->setObjectName("OKButton");
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label, 1);
    layout->addWidget(m_ok, 0, Qt::AlignHCenter);
    connect(m_ok, &QPushButton::clicked, this, &NoticeWindow::OKButton_Click);
    // The dialog keys take the same path as a click on OK, so they also hide the window and call
    // unload.
    InstallDialogKeys(*this, [this] { OKButton_Click(); });
    AddCaption(texts.titleId, [this](const QString& text) { setWindowTitle(text); });
    AddCaption(texts.textId, [this](const QString& text) { m_label->setText(text); });
    // This caption id is the same for every notice, because every notice is built by this
    // constructor.
    AddCaption(1906, [this](const QString& text) { m_ok->setText(text); });
    FinishLoad();
    // Runs after setFixedSize and FinishLoad, so the window is centred at its final size.
    CentreOverMainWindow(*this, mainWindow);
}

void NoticeWindow::OKButton_Click() {
    // Hidden before unload runs, so the window is off screen even while its holder still keeps it.
    hide();
    if (m_unload) m_unload();
}

NoticeWindow* NewMsgOceanRegionNotFound(Foundation& f, const QWidget* mainWindow, std::function<void()> unload) {
    // Positional fields, in order: object name, title id, title, text id, text, then width and
    // height in twips.
    static const NoticeWindow::Texts texts{"MsgOceanRegionNotFound", 2389, "Ocean Region Error", 2390,
                                           "Please wait until the Modem has found a valid Ocean Region!", 5370, 1590};
    return new NoticeWindow(f, mainWindow, texts, std::move(unload));
}

NoticeWindow* NewNewMessageForm(Foundation& f, const QWidget* mainWindow, std::function<void()> unload) {
    static const NoticeWindow::Texts texts{"NewMessageForm", 2393, "Message Notification!", 2394,
                                           "New Message Received!", 3120, 1440};
    return new NoticeWindow(f, mainWindow, texts, std::move(unload));
}

}  // namespace tidepost
