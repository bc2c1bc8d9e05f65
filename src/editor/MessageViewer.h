#pragma once
#include "editor/MessageForm.h"
#include "foundation/ui/FormHolder.h"

namespace tidepost {

struct Foundation;

// The one message viewer, created and loaded on first use and let go when it closes, with the
// main window it reaches (set before the viewer is first made).
struct MessageViewer {
    explicit MessageViewer(Foundation& f) : m_f(f) {}
    IMessageViewerHost* Host = nullptr;
    // The owners of the inbox's and the EGC folder's indexes, for the read marks; set with Host.
    ReadMarkIndexes Indexes;
    FormHolder<MessageForm> Form{[this] {
        auto* form = new MessageForm(m_f, Host, [this] { Form.unload(); });
        form->MarkIndexes = &Indexes;
        return form;
    }};

private:
    Foundation& m_f;
};

}  // namespace tidepost
