#pragma once
#include <QString>

namespace tidepost {

// The debug log window as the log's writers reach it once it is loaded.
class IDebugLogWindow {
public:
    virtual ~IDebugLogWindow() = default;
    // Keeps the line, shown or not, and copies it to "DebugLog.txt" while that exists.
    virtual void AddLine(const QString& text) = 0;
};

}  // namespace tidepost
