#pragma once
#include <QString>

class QWidget;

namespace tidepost {

// What the function keys F1 to F8 and their set-up dialog need of the main window: the editor's
// fields by their names ("Editor", "SubjectFieldText", "ToFieldText", "CCFieldText",
// "BccFieldText"), the function-key menu's captions, the window to centre over, the loading of a
// stored message into the editor, and the hot list.
class IFunctionKeysHost {
public:
    virtual ~IFunctionKeysHost() = default;

    virtual QString FieldText(const QString& fieldName) const = 0;
    // The captions of the items "mnuF(0)" … "mnuF(7)" from the stored default messages.
    virtual void UpdateFMenu() = 0;
    virtual QWidget* MainWindow() = 0;
    // Puts the stored message of key n into the editor (asking first), or opens the dialog on that
    // key when it has none.
    virtual void LoadDefaultMessage(int n) = 0;
    // Counts one use of a command in the hot list.
    virtual void HotListAdd(int id, int parentId) = 0;
};

}  // namespace tidepost
