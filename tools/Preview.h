#pragma once
#include <string>

namespace Snapshot {

// The live preview of a description file: shows the form it describes in a window of the
// default window system and shows it anew each time the file is saved, until the window is
// closed. A save with errors keeps the last good form on screen, prints every error as
// FILE:LINE:COLUMN: MESSAGE on stderr and shows the first in a one-line bar below the form,
// which goes once the file is mended; each good load prints "FILE: ok" on stdout. Returns
// the program's exit status: 0 once the window is closed, 2 without a display, 1 when the
// file's folder cannot be watched.
int Watch(const std::string& path);

}  // namespace Snapshot
