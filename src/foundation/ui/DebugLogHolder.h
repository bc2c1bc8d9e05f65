#pragma once
#include <memory>

namespace tidepost {

class DebugLogLines;
class DebugLogWindow;

// The one debug log window, created on first use. While it is loaded the log's lines go to it.
class DebugLogHolder {
public:
    explicit DebugLogHolder(DebugLogLines& lines);
    ~DebugLogHolder();
    DebugLogHolder(const DebugLogHolder&) = delete;
    DebugLogHolder& operator=(const DebugLogHolder&) = delete;

    DebugLogWindow& get();
    bool isLoaded() const { return m_form != nullptr; }
    void unload();

private:
    DebugLogLines& m_lines;
    std::unique_ptr<DebugLogWindow> m_form;
};

}  // namespace tidepost
