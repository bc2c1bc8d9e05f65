#pragma once
#include <QStringList>
#include <array>

#include "foundation/ui/CaptionedWindow.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace tidepost {

struct ConfigUi;

// "Default LES Selection": one choice per ocean among the stations available there. Modeless;
// OK stores the four choices, Cancel and the close box store nothing.
class DefaultLESForm : public CaptionedWindow {
    Q_OBJECT
public:
    explicit DefaultLESForm(ConfigUi& ui);

    // Clears `LesList(ocean)`'s list and adds the items in order.
    void SetLesList(int ocean, const QStringList& items);
    // The text the choice shows, also one that is not in its list.
    void SetLesListText(int ocean, const QString& text);
    void ShowForm();

    void OKButton_Click();
    void CancelButton_Click();

    std::array<QLabel*, 4> Label{};
    std::array<QComboBox*, 4> LesList{};
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    ConfigUi& m_ui;
};

}  // namespace tidepost
