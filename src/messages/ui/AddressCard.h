#pragma once
#include <QDialog>
#include <QMetaObject>
#include <QString>

#include "messages/AddressEntry.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tidepost {

struct Messages;
struct MessagesUiContext;

// How the card looks for one destination type.
struct CardTypeLayout {
    int LabelId;            // the label in front of the number field
    const char* Label;      // its English text
    const char* Preset;     // what the number field holds first
    bool EightBit;          // the 8-bit option is shown
    int NumberWidthTwips;   // width of the number field
    bool Member;            // the DNID member number and its label are shown
    bool Prefix;            // the prefix check box and the prefix field are shown
};
// The layout of a type 0..8; null for any other value (AddressCardTypes.cpp).
const CardTypeLayout* CardLayoutForType(int type);
// Empties the remembered values of the type: 7-bit (telex 5-bit), no number (Inmarsat-C "58")
// (AddressCardTypes.cpp).
void ResetCardTypeValues(Messages& m, int type);

// The window in which one address-book entry is created or changed: name, destination type,
// number or address, message format and, by type, a DNID member number or a two-digit prefix.
// One instance (MessagesUi::AddressBookForms), shown without blocking; OK and Cancel unload it.
// What opens it is in AddressCardRoutines.h.
//
// Its members are defined by topic: AddressCard.cpp the window, its keys, OK and Cancel;
// AddressCardTypes.cpp its layout and values for each destination type (SetUpForType to
// EntryIndex, with CardLayoutForType and ResetCardTypeValues).
class AddressCard : public QDialog {
    Q_OBJECT
public:
    // The load: captions, character set, language notifier and position over the main window.
    explicit AddressCard(MessagesUiContext& context, QWidget* parent = nullptr);
    ~AddressCard() override;

    static constexpr int kTypeCount = 9;
    static constexpr int kFormatCount = 3;

    // The controls, under their given names.
    QLabel* Label2;
    QLineEdit* NameTextField;
    QButtonGroup* DestinationOption;  // ids = destination type 0..8
    QLabel* DestinationLabel;
    QLineEdit* NumberTextField;
    QGroupBox* Frame1;
    QButtonGroup* FormatOption;  // ids = presentation format 0..2
    QLabel* MemLabel;
    QLineEdit* MemberNo;
    QCheckBox* PrefixCheck;
    QLineEdit* TwoDigitPrefix;
    QPushButton* OKButton;
    QPushButton* CancelButton;
    QRadioButton* DestinationOptionButton(int type) const;
    QRadioButton* FormatOptionButton(int format) const;

    // What OK does: "New" adds an entry, "Existing" changes the one the card was opened for.
    QString Tag;
    // The destination type shown last, as decimal text.
    QString PrevDest = QStringLiteral("0");
    // For a change: the name of the entry the card was opened for, its place in the table and
    // its content then, by which it is found again should the table have changed meanwhile.
    QString FormerName;
    int FormerEntry = -1;
    AddressEntry FormerValue;
    // For a new entry offered for a text typed in an address field: that text, which the address
    // fields show as the entry's name once the card is saved. Empty otherwise.
    QString PrefilledText;

    // Checks the card; tells the operator what is wrong. Trims the name.
    bool ValidateAddrCardForm();

    void OKButton_Click();
    void CancelButton_Click();
    void DestinationOption_Click(int index);
    void PrefixCheck_Click();
    // Key filters: each tells whether the typed character (backspace = 8) may go into its field,
    // and shows the box that says why not where there is one.
    bool NameTextField_KeyPress(QChar key);
    bool NumberTextField_KeyPress(QChar key);
    bool MemberNo_KeyPress(QChar key);
    bool TwoDigitPrefix_KeyPress(QChar key);
    // The Delete key (Qt::Key_Delete) in the number field.
    bool NumberTextField_KeyDown(int key);

    // The type selected (0 when none is, which the card never shows).
    int SelectedType() const;
    // Fits the card to the fields its type shows and centres it over the main window, or on the
    // screen while that is minimised.
    void CentreOnMainWindow();

    // The card for each destination type, remembering what was typed for each in CardTypeValues
    // (AddressCardTypes.cpp). Applies the layout of the type; any other value changes nothing.
    void SetUpForType(int type);
    // Shows the remembered values of the type (its name too with setName).
    void ShowTypeValues(int type, bool setName);
    // Remembers the card's fields as the values of the type.
    void StoreTypeValues(int type);
    // Copies the card into AddressBookEntries: a new entry into the first free slot (the table
    // grows when there is none), a change into the entry the card was opened for. Returns the
    // entry's index.
    int SaveToBook(bool isNew);
    // The index of the entry a card opened for a change stands for: the one it was opened for,
    // found again by its content should the table have changed meanwhile; -1 when it is gone.
    int EntryIndex() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Esc and the close box cancel.
    void reject() override;

private:
    void ml_RuntimeSupport_LanguageChanged(int LanguageID, const QString& Language);
    void ApplyCaptions();
    void ShowBox(const QString& text, const QString& title);
    void ShowKeyBox(int stringId, const QString& english);
    // The card's own failure boxes; false.
    bool RefuseName(const QString& text);
    bool RefuseNumber(const QString& text);

    MessagesUiContext& m_context;
    Messages& m_m;
    QMetaObject::Connection ml_RuntimeSupport;
};

}  // namespace tidepost
