// The backing store of libjpeg's memory manager. The library's build on this system leaves it
// out (it stops with "Backing store not supported" once a budget is passed), but it calls it
// through its exported entry jpeg_open_backing_store, which this definition in the program
// takes over.
#include "platform/toolkit/jpeg_backing.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstring>

#include <jerror.h>

namespace {

// libjpeg's backing_store_info, as a build that keeps its backing store in a temporary file
// lays it out (only the first four fields are ours to use).
struct BackingStore {
    void (*read)(j_common_ptr, BackingStore*, void* buffer, long offset, long count);
    void (*write)(j_common_ptr, BackingStore*, void* buffer, long offset, long count);
    void (*close)(j_common_ptr, BackingStore*);
    FILE* file;
    char name[64];
};

// What the coefficients may take in memory: with the decoder's other buffers, well within what
// a picture may cost above the working image.
constexpr long USUAL_BUDGET = 48L << 20;
long budget = USUAL_BUDGET;
int opened = 0;

void Read(j_common_ptr cinfo, BackingStore* store, void* buffer, long offset, long count) {
    if (std::fseek(store->file, offset, SEEK_SET) != 0) ERREXIT(cinfo, JERR_TFILE_SEEK);
    if (std::fread(buffer, 1, static_cast<size_t>(count), store->file) != static_cast<size_t>(count))
        ERREXIT(cinfo, JERR_TFILE_READ);
}

void Write(j_common_ptr cinfo, BackingStore* store, void* buffer, long offset, long count) {
    if (std::fseek(store->file, offset, SEEK_SET) != 0) ERREXIT(cinfo, JERR_TFILE_SEEK);
    if (std::fwrite(buffer, 1, static_cast<size_t>(count), store->file) != static_cast<size_t>(count))
        ERREXIT(cinfo, JERR_TFILE_WRITE);
}

void Close(j_common_ptr, BackingStore* store) { std::fclose(store->file); }

}  // namespace

extern "C" void jpeg_open_backing_store(j_common_ptr cinfo, BackingStore* store, long) {
    // tmpfile makes a file of its own, exclusively, already without a name in any folder.
    store->file = std::tmpfile();
    if (!store->file) ERREXITS(cinfo, JERR_TFILE_CREATE, "");
    store->read = Read;
    store->write = Write;
    store->close = Close;
    ++opened;
}

namespace toolkit_detail {

void LimitJpegMemory(jpeg_decompress_struct& info) {
    static const bool ours = dlsym(RTLD_DEFAULT, "jpeg_open_backing_store") ==
                             reinterpret_cast<void*>(&jpeg_open_backing_store);
    if (ours) info.mem->max_memory_to_use = budget;
}

void SetJpegMemoryBudgetForTesting(long bytes) {
    budget = bytes > 0 ? bytes : USUAL_BUDGET;
    opened = 0;
}

int JpegBackingStoresOpened() { return opened; }

}  // namespace toolkit_detail
