#pragma once

class QLabel;

namespace tidepost {

// A value shown beside its caption that the operator reads but never types (a version, an
// address, a status, a station). A screen reader hears it as the value it shows, labelled by its
// caption, and Tab stops on it so that it can be reached from the keyboard at all. `caption` may
// be left out where the value stands alone in a frame whose title is its caption (Qt labels a
// control by the frame around it). The value keeps no accessible name of its own: its name is
// what it shows.
void MakeReadableValue(QLabel* value, QLabel* caption = nullptr);

}  // namespace tidepost
