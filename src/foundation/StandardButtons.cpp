/*
 * Maps each of the four message-box answers Yes, No, OK and Cancel to its caption, looked up in
 * the string table with an English default.
 */
#include "foundation/StandardButtons.h"

#include "foundation/Foundation.h"
#include "foundation/MlText.h"

namespace tidepost {

QString StandardButtonCaption(const Foundation& f, MsgAnswer button) {
    switch (button) {
    case MsgAnswer::Yes: return MlText(f, 1, "&Yes");
    case MsgAnswer::No: return MlText(f, 2, "&No");
    case MsgAnswer::Ok: return MlText(f, 3, "&OK");
    case MsgAnswer::Cancel: return MlText(f, 4, "&Cancel");
    // Any other answer gets an empty caption.
    default: return {};
    }
}

}  // namespace tidepost
