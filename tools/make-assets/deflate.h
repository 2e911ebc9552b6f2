// Deflate (RFC 1951) for the PNG files of the larger pictures: a compressor with LZ77 matches
// and the fixed Huffman codes, and the decoder of what the generator writes (stored and fixed
// blocks). Plain C++, deterministic: the same bytes give the same stream on every machine.
#pragma once

#include "tools/make-assets/formats.h"

namespace assetgen {

// One final block with the fixed codes.
Bytes Deflate(const Bytes& raw);

// Decodes the deflate stream that starts at `at`, appending to `out`, and leaves `at` after
// it. False for a dynamic-code block, a damaged stream or one that ends too early.
bool Inflate(const Bytes& stream, size_t& at, Bytes& out);

}  // namespace assetgen
