/*
 * Builds the electronic-form panel that the window finds by the object name "oWebBrowser": a bold
 * title, a read-only address field with its label, an open button, and a notice line hidden at
 * first. The button reaches its owner only through the OpenInBrowser callback. SetForm fills the
 * title and the address, and SetBrowserStarted shows or hides the notice. ApplyCaptions replaces
 * the English defaults with translated strings and redoes the accessible names, so it can run
 * again after a language change.
 */
#include "mainwindow/FormView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/AccessKeys.h"
#include "foundation/ui/Captions.h"
#include "foundation/MlStrings.h"

namespace tidepost {

FormView::FormView(const MlStrings& strings, QWidget* parent)
    : QFrame(parent),
      m_strings(strings),
      m_title(new QLabel(this)),
      m_addressLabel(new QLabel(QStringLiteral("Address:"), this)),
      m_address(new QLineEdit(this)),
      m_open(new QPushButton(QStringLiteral("&Open in web browser"), this)),
      m_noBrowser(new QLabel(QStringLiteral("No web browser was started. Open the address above in a web browser."), this)) {
    setObjectName("oWebBrowser");
    setFrameShape(QFrame::StyledPanel);
    m_title->setObjectName("FormTitle");
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    QFont big = m_title->font();
    big.setBold(true);
    // The title is 1.3 times the inherited size, so an 8 pt font becomes 10.4 pt.
    big.setPointSizeF(big.pointSizeF() * 1.3);
    m_title->setFont(big);
    m_addressLabel->setObjectName("FormAddressLabel");
    m_address->setObjectName("FormAddress");
    m_address->setReadOnly(true);
    // The buddy lets the access key in the label's caption move focus to the address field.
    m_addressLabel->setBuddy(m_address);
    m_open->setObjectName("OpenInBrowserButton");
    m_noBrowser->setObjectName("NoBrowserLabel");
    m_noBrowser->setTextFormat(Qt::PlainText);
    m_noBrowser->setWordWrap(true);
    m_noBrowser->hide();

    auto* addressRow = new QHBoxLayout;
    addressRow->addWidget(m_addressLabel);
    addressRow->addWidget(m_address, 1);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(m_open);
    buttonRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addLayout(addressRow);
    layout->addLayout(buttonRow);
    layout->addWidget(m_noBrowser);
    layout->addStretch();
    setTabOrder(m_address, m_open);
    connect(m_open, &QPushButton::clicked, this, [this] {
        // While the callback is unset, the button does nothing.
        if (OpenInBrowser) OpenInBrowser();
    });
    ApplyCaptions();
}

void FormView::ApplyCaptions() {
    SetCaption(m_strings, m_addressLabel, 3600);
    SetCaption(m_strings, m_open, 3601);
    SetCaption(m_strings, m_noBrowser, 3602);
    const QString name = m_strings.GetMlString(3603);
    // An empty translation falls back to the English panel name.
    setAccessibleName(name.isEmpty() ? QStringLiteral("Electronic form") : name);
    QString addressName = m_addressLabel->text();
    // The field's accessible name is the label's caption without its key marker or trailing colon,
    // so "&Address:" gives "Address".
    addressName.remove(u'&');
    if (addressName.endsWith(u':')) addressName.chop(1);
    m_address->setAccessibleName(addressName);
    m_title->setAccessibleName(m_title->text());
}

void FormView::SetForm(const QString& title, const QString& address) {
    // The menu item's text: its access-key marker goes, and "&&" is a plain ampersand.
    QString plain = WithoutAccessKey(title);
    plain.replace(QLatin1String("&&"), QLatin1String("&"));
    m_title->setText(plain);
    m_title->setAccessibleName(plain);
    m_address->setText(address);
    // The cursor goes to the start so that a long address shows its beginning, not its end.
    m_address->setCursorPosition(0);
}

void FormView::SetBrowserStarted(bool started) { m_noBrowser->setVisible(!started); }

}  // namespace tidepost
