#pragma once

class QAccessibleInterface;
class QComboBox;

namespace tidepost {

// What a screen reader is told about a combo box. Qt on Linux names a combo box after its
// current text, whatever name it was given, so every choice would be heard as its value alone.
// Here the name is the combo's accessible name, else the caption of the label it is the buddy of,
// else (nothing to go by) its current text; the value is the current text; its list and its edit
// part are its children, the edit part named as the combo is. A combo box with no edit part is
// its own text (the current entry, all selected) and tells of each new entry as a text that came
// in, so a screen reader reads the entry on focus and on every change.
QAccessibleInterface* NewComboBoxAccessible(QComboBox* combo);

}  // namespace tidepost
