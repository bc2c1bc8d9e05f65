#pragma once
#include "foundation/ui/CaptionedWindow.h"

class QLabel;
class QPushButton;

namespace tidepost {

struct DistressUiContext;

// "Latest distress info": the outcome of the transceiver's latest distress alert and test. OK and
// Esc let it go (IDistressWindows::CloseLatestDistress).
class LatestDistressForm : public CaptionedWindow {
    Q_OBJECT
public:
    explicit LatestDistressForm(DistressUiContext& context);

    QLabel* LatestDistressLabel = nullptr;
    QLabel* LatestDistressField = nullptr;
    QLabel* LatestDistressTestLabel = nullptr;
    QLabel* LatestDistressTestField = nullptr;
    QLabel* InfoLabel = nullptr;
    QLabel* InfoLabel2 = nullptr;
    QPushButton* OkButton = nullptr;
};

}  // namespace tidepost
