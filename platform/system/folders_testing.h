// The file layer's hook for tests, which alone set it; the game never does.
#pragma once

#include <string>
#include <vector>

// While non-zero, every WriteFileSafely fails in writing its temporary file, with this errno
// value (ENOSPC for a full disk, EFBIG, EIO), after the file was made: the failure a full or
// broken disk gives, which permissions cannot give a test running as root. 0 writes again.
void SetWriteFailureForTesting(int err);

// The random parts WriteFileSafely tries first for its temporary names, in order (8 letters or
// digits each), before it draws its own: a test plants files or links at those names to see
// that none is ever opened. Empty goes back to drawing only.
void SetTemporaryNamesForTesting(std::vector<std::string> randomParts);
