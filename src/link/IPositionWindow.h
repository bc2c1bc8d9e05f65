#pragma once

namespace tidepost {

// The position dialog, which a position reply fills once the operator asked for it. The reporting
// area's windows register it in Link::Windows.Position.
class IPositionWindow {
public:
    virtual ~IPositionWindow() = default;
    virtual bool IsPositionVisible() const = 0;
    virtual void ShowPosition() = 0;
    // Refills the dialog from the session.
    virtual void UpdatePosition() = 0;
};

}  // namespace tidepost
