/*
 * Builds a fixed white window with the product picture above a centred wait line, centred over the
 * main window when that is shown. A mouse press or any key hides it and calls the holder's unload.
 */
#include "mainwindow/frmSplash.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

#include "mainwindow/ProductPictures.h"
#include "foundation/ui/WindowPlacement.h"

namespace tidepost {

namespace {
// The window is 465 wide and 281 + 28 = 309 high: picture on top, label strip directly under it.
constexpr int kPictureWidth = 465;
constexpr int kPictureHeight = 281;
constexpr int kLabelHeight = 28;
}  // namespace

frmSplash::frmSplash(Foundation& f, const QWidget* mainWindow, std::function<void()> unload)
    : CaptionedWindow(f, "frmSplash", Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint),
      m_unload(std::move(unload)) {
    setWindowTitle("Tidepost");
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    setPalette(white);
    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setPixmap(DrawProductScene(QSize(kPictureWidth, kPictureHeight)));
    Image1->setGeometry(0, 0, kPictureWidth, kPictureHeight);
    Image1->setAccessibleName("Tidepost");
    Label3 = new QLabel("Please Wait....", this);
    Label3->setObjectName("Label3");
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setGeometry(0, kPictureHeight, kPictureWidth, kLabelHeight);
    setFixedSize(kPictureWidth, kPictureHeight + kLabelHeight);
    // The caption keeps the window's accessible description in step with the visible text on a
    // later language change.
    AddCaption(2322, [this](const QString& text) {
        Label3->setText(text);
        setAccessibleDescription(text);
    });
    FinishLoad();
    setAccessibleName("Tidepost");
    // Set again after loading so the description matches the label whether or not a caption
    // replaced its default text.
    setAccessibleDescription(Label3->text());
    // A hidden main window is not used, so the splash is centred without it.
    CentreOverMainWindow(*this, mainWindow && mainWindow->isVisible() ? mainWindow : nullptr);
}

void frmSplash::Form_Click() {
    // Hidden before the unload is called.
    hide();
    if (m_unload) m_unload();
}

void frmSplash::Form_KeyPress(int) { Form_Click(); }

void frmSplash::mousePressEvent(QMouseEvent* event) {
    // Accepted so the press is not passed on from the splash.
    event->accept();
    Form_Click();
}

void frmSplash::keyPressEvent(QKeyEvent* event) {
    event->accept();
    Form_KeyPress(event->key());
}

}  // namespace tidepost
