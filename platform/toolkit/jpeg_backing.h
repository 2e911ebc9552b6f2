// Room for the coefficients of a large progressive JPEG outside the process's memory.
#pragma once

#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

namespace toolkit_detail {

// libjpeg keeps every coefficient of a progressive (or multi-scan) JPEG while it decodes one:
// 3 bytes a pixel for the usual 4:2:0 sampling, 6 for 4:4:4. Given a budget, its memory
// manager keeps at most that much and pages the rest out to a backing store, which is ours
// (an unnamed temporary file). Call between jpeg_create_decompress and jpeg_start_decompress.
// Where the library cannot reach our backing store, it is left without a budget, as before.
void LimitJpegMemory(jpeg_decompress_struct& info);

// For tests: the budget in bytes (0 puts the usual one back), and how many backing stores the
// decodes since the last call opened.
void SetJpegMemoryBudgetForTesting(long bytes);
int JpegBackingStoresOpened();

}  // namespace toolkit_detail
