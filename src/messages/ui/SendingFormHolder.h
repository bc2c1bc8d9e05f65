#pragma once
#include "foundation/ui/FormHolder.h"

namespace tidepost {

struct MessagesUiContext;
class SendingForm;

// The send dialogue, created on first use and let go when it closes.
class SendingFormHolder {
public:
    explicit SendingFormHolder(MessagesUiContext& context);
    ~SendingFormHolder();
    FormHolder<tidepost::SendingForm> SendingForm;
};

}  // namespace tidepost
