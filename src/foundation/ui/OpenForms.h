#pragma once
#include <QString>

namespace tidepost {

// The number of windows now existing (shown or hidden) whose name equals name, ignoring case.
int CountOpenForms(const QString& name);

}  // namespace tidepost
