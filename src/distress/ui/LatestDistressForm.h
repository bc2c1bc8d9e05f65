#pragma once
#include <functional>

#include "foundation/ui/CaptionedWindow.h"

class QLabel;
class QPushButton;

namespace tidepost {

struct Foundation;

// "Latest distress info": the outcome of the transceiver's latest distress alert and test.
class LatestDistressForm : public CaptionedWindow {
    Q_OBJECT
public:
    LatestDistressForm(Foundation& f, std::function<void()> okClicked);

    QLabel* LatestDistressLabel = nullptr;
    QLabel* LatestDistressField = nullptr;
    QLabel* LatestDistressTestLabel = nullptr;
    QLabel* LatestDistressTestField = nullptr;
    QLabel* InfoLabel = nullptr;
    QLabel* InfoLabel2 = nullptr;
    QPushButton* OkButton = nullptr;
};

}  // namespace tidepost
