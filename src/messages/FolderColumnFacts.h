#pragma once

namespace tidepost {

// A folder view column's heading (string id, and the English text where the string table lacks
// it), the width a grid the operator never sized starts with (twips), and a typical value its
// fitted width is measured on ("|" between the values it may hold; empty where the view fills it
// in the user's language).
struct FolderColumnFacts {
    int HeadingId;
    const char* Heading;
    int DefaultWidth;
    const char* Typical;
};

}  // namespace tidepost
