#pragma once
#include <QString>

namespace tidepost {

// "\" arriving in data is a path separator too.
QString NormalizeSeparators(const QString& path);

// The path of `name` inside `folder`: an existing entry whose name matches ignoring case is used,
// otherwise the name as written. `name` may itself hold sub-folders; each step is looked up alike.
// A name of few letters is looked for in each of its spellings, so that a name no entry takes
// costs no listing of the folder (a store of 30,000 messages); a longer one is found among the
// folder's names, listed once and kept until the folder changes.
QString FindFileNoCase(const QString& folder, const QString& name);
// The name of the entry of `folder` that matches `name` ignoring case, found among the folder's
// names (listed once and kept until the folder changes); "" when none does. For a name often
// missing (a file the user may never have put there), looked for as written first: its absence
// then costs that one look, not one for each of its spellings.
QString FindSpellingAmongNames(const QString& folder, const QString& name);

// The path with its file name matched ignoring case inside its folder (a "\" counts as "/"): an
// existing file of another letter case is used, otherwise the name as written.
QString ResolvePath(const QString& path);

// Whether `path` names a folder (a link to one counts). It asks the disk, which a folder that does
// not answer holds: never on the window thread of a running program.
bool IsFolderThere(const QString& path);

// How many folder listings the look-ups have made since the program started: what a test of a
// look-up that must not list a folder compares.
int FolderListingsMade();

}  // namespace tidepost
