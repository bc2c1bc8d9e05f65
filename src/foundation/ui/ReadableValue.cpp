/*
 * Makes a label a selectable Tab stop that its caption names.
 */
#include "foundation/ui/ReadableValue.h"

#include <QLabel>

namespace tidepost {

void MakeReadableValue(QLabel* value, QLabel* caption) {
    // Left empty so that a reader takes the shown text as the name.
    value->setAccessibleName(QString());
    value->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    value->setFocusPolicy(Qt::StrongFocus);
    if (caption != nullptr) caption->setBuddy(value);
}

}  // namespace tidepost
