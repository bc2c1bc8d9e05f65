#pragma once
#include "foundation/ui/FormHolder.h"

namespace tidepost {

class IAddressBookWindows;
class IConfigMainWindow;
class LesEditForm;

// What the configuration windows open or reach beyond themselves: the LES name dialog the LES
// lists open over themselves, the lists that dialog drops an invalid station from, and the main
// window and the address book's windows a right password leads to. The holder (ConfigUi)
// implements it; a test gives its own.
class IConfigFormOpener {
public:
    virtual ~IConfigFormOpener() = default;

    // The one LES name dialog, loaded on first use.
    virtual FormHolder<LesEditForm>& LesEditDialog() = 0;
    // Drops the marked station of `ocean` from the LES lists, while they are loaded.
    virtual void DeleteMarkedLes(int ocean) = 0;

    // The main window, which runs what a right password allows and follows the settings and the
    // vessel data; null while there is none.
    virtual IConfigMainWindow* MainWindow() const = 0;
    // The address book's windows, where a right transmit password leads; null without them.
    virtual IAddressBookWindows* AddressBookWindows() const = 0;
};

}  // namespace tidepost
