#pragma once
#include <QString>
#include <functional>

class QBoxLayout;
class QPushButton;
class QWidget;

namespace tidepost {

// Where one dialog's OK and Cancel differ from the common ones; the defaults are the common dialog.
struct OkCancelLook {
    QString OkText = QStringLiteral("OK");
    QString CancelText = QStringLiteral("Cancel");
    // False: Return presses only a focused button.
    bool OkIsDefault = true;
    // False for a QDialog, whose own Return and Esc serve it.
    bool DialogKeys = true;
    // False: no row is made, and the dialog places the two buttons in its own layout.
    bool MakeRow = true;
};

// The OK and Cancel buttons of a small dialog, in a row at its lower right: a click
// runs their handler, Esc is Cancel, and Return is OK wherever no other button or a multi-line
// text has the focus (InstallDialogKeys). The buttons are named "OKButton" and "CancelButton",
// made in that order (which is their tab order where the dialog sets none).
struct OkCancelButtons {
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QBoxLayout* Row = nullptr;  // the row, for the dialog's layout; null without MakeRow
};
OkCancelButtons AddOkCancelButtons(QWidget& window, const std::function<void()>& ok,
                                   const std::function<void()>& cancel, const OkCancelLook& look = {});

}  // namespace tidepost
