#pragma once
#include <functional>

namespace tidepost {

// Where the hot list plugs into the window when its area exists: `Add` counts one use of a
// command, `Release` lets the list go, which writes "Hotlist.xml". Empty: nothing happens.
struct HotListHooks {
    std::function<void(int id, int parentId)> Add;
    std::function<void()> Release;

    // Counts one use of entry `id` under `parentId` when a list is plugged in.
    void Count(int id, int parentId = 0) const {
        if (Add) Add(id, parentId);
    }
};

}  // namespace tidepost
