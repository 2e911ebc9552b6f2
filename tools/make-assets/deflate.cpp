/*
 * Turns bytes into a deflate stream and back. Deflate walks its input once, looks up earlier
 * repeats through hash chains, and passes literals and matches to a BitWriter, which packs them
 * into bytes. Inflate pulls bits through a BitReader and rebuilds repeats from the output it has
 * already produced. Both directions read the same length and distance tables, so an edit there
 * changes writer and reader together.
 */
#include "tools/make-assets/deflate.h"

#include <algorithm>
#include <array>
#include <vector>

namespace assetgen {
namespace {

// Entry l belongs to symbol 257 + l: the base plus the value of its extra bits. Length 20 is entry
// 12 (base 19), so symbol 269 with the value 1 in two extra bits.
constexpr std::array<int, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                             31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistanceBase = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,
                                               33,  49,  65,  97,  129, 193,  257,  385,  513,  769,
                                               1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistanceExtra = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6,
                                                6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

constexpr int kWindow = 32768;
constexpr int kMinMatch = 3, kMaxMatch = 258;
constexpr int kHashBits = 15;
constexpr int kMaxChain = 96;  // candidates tried for a match: enough for the generator's pictures

// Bits go out least significant first; Huffman codes most significant first.
class BitWriter {
public:
    explicit BitWriter(Bytes& out) : out_(out) {}
    void Bits(uint32_t value, int count) {
        // Fewer than 8 bits are pending on entry, so up to 25 new ones fit the accumulator. The
        // value must have no bits above `count`, or they would spoil what is written next.
        acc_ |= value << used_;
        used_ += count;
        while (used_ >= 8) {
            out_.push_back(uint8_t(acc_));
            acc_ >>= 8;
            used_ -= 8;
        }
    }
    void Code(uint32_t code, int length) {
        uint32_t reversed = 0;
        for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1) << (length - 1 - i);
        Bits(reversed, length);
    }
    void Flush() {
        // The unused high bits of the last byte go out as zeros.
        if (used_ > 0) out_.push_back(uint8_t(acc_));
        acc_ = 0;
        used_ = 0;
    }

private:
    Bytes& out_;
    uint32_t acc_ = 0;
    int used_ = 0;
};

// The fixed literal/length code of symbol 0..287.
void FixedSymbol(BitWriter& w, int s) {
    // Four ranges with code lengths 8, 9, 7 and 8; FixedLiteral must mirror them. Symbol 65
    // becomes 0x71 in 8 bits, symbol 256 seven zero bits.
    if (s < 144)
        w.Code(0x30 + uint32_t(s), 8);
    else if (s < 256)
        w.Code(0x190 + uint32_t(s - 144), 9);
    else if (s < 280)
        w.Code(uint32_t(s - 256), 7);
    else
        w.Code(0xC0 + uint32_t(s - 280), 8);
}

// Needs length 3..258 and distance 1..32768: the searches from the top down have no other stop at
// the low end. Distance 100 finds entry 13 (base 97) and writes 3 in five extra bits. Length 258
// meets its own last entry first, which has no extra bits.
void Match(BitWriter& w, int length, int distance) {
    int l = int(kLengthBase.size()) - 1;
    while (kLengthBase[size_t(l)] > length) --l;
    FixedSymbol(w, 257 + l);
    w.Bits(uint32_t(length - kLengthBase[size_t(l)]), kLengthExtra[size_t(l)]);
    int d = int(kDistanceBase.size()) - 1;
    while (kDistanceBase[size_t(d)] > distance) --d;
    w.Code(uint32_t(d), 5);
    w.Bits(uint32_t(distance - kDistanceBase[size_t(d)]), kDistanceExtra[size_t(d)]);
}

// Reads three bytes, so i + 2 must lie inside `b`. Different triples can share a hash; it only
// proposes candidates, and Deflate compares the bytes themselves.
uint32_t Hash(const Bytes& b, size_t i) {
    return ((uint32_t(b[i]) << 10) ^ (uint32_t(b[i + 1]) << 5) ^ uint32_t(b[i + 2])) & ((1u << kHashBits) - 1);
}

class BitReader {
public:
    BitReader(const Bytes& in, size_t at) : in_(in), at_(at) {}
    bool Bits(int count, uint32_t& value) {
        // A count of 0 succeeds with value 0, which codes without extra bits rely on. On failure
        // the bits read so far stay consumed.
        value = 0;
        for (int i = 0; i < count; ++i) {
            if (at_ >= in_.size()) return false;
            value |= uint32_t((in_[at_] >> bit_) & 1) << i;
            if (++bit_ == 8) {
                bit_ = 0;
                ++at_;
            }
        }
        return true;
    }
    // A Huffman code of `count` more bits, most significant first, added to `code`.
    bool More(int count, uint32_t& code) {
        for (int i = 0; i < count; ++i) {
            uint32_t b = 0;
            if (!Bits(1, b)) return false;
            code = (code << 1) | b;
        }
        return true;
    }
    void ToByte() {
        if (bit_ != 0) {
            bit_ = 0;
            ++at_;
        }
    }
    size_t At() const { return at_; }
    // Moves whole bytes and leaves the bit position alone, so call ToByte first.
    void Skip(size_t n) { at_ += n; }

private:
    const Bytes& in_;
    size_t at_;
    int bit_ = 0;
};

bool FixedLiteral(BitReader& r, int& symbol) {
    uint32_t c = 0;
    if (!r.More(7, c)) return false;
    // The code lengths are told apart by value: 7 bits up to 23 are complete, then 8 bits within
    // 0x30..0xC7. The remaining prefixes 0xC8..0xFF take a ninth bit: 0xC8 and a 0 give 0x190,
    // symbol 144.
    if (c <= 23) {
        symbol = 256 + int(c);
        return true;
    }
    if (!r.More(1, c)) return false;
    if (c >= 0x30 && c <= 0xBF) {
        symbol = int(c - 0x30);
        return true;
    }
    if (c >= 0xC0 && c <= 0xC7) {
        symbol = 280 + int(c - 0xC0);
        return true;
    }
    if (!r.More(1, c)) return false;
    symbol = 144 + int(c - 0x190);
    return c >= 0x190 && c <= 0x1FF;
}

}  // namespace

Bytes Deflate(const Bytes& raw) {
    Bytes out;
    BitWriter w(out);
    w.Bits(1, 1);  // BFINAL
    w.Bits(1, 2);  // BTYPE 01, the fixed codes
    // `head` holds the newest position for each hash, `previous` the one before it with the same
    // hash, in a ring of window size; -1 ends a chain. Positions are stored as int, which bounds
    // the input size.
    std::vector<int> head(size_t(1) << kHashBits, -1);
    std::vector<int> previous(kWindow, -1);
    const size_t n = raw.size();
    auto insert = [&](size_t i) {
        if (i + kMinMatch > n) return;
        const uint32_t h = Hash(raw, i);
        previous[i % kWindow] = head[h];
        head[h] = int(i);
    };
    for (size_t i = 0; i < n;) {
        int bestLength = 0, bestDistance = 0;
        if (i + kMinMatch <= n) {
            int candidate = head[Hash(raw, i)];
            const size_t limit = std::min<size_t>(kMaxMatch, n - i);
            for (int chain = 0; candidate >= 0 && chain < kMaxChain; ++chain) {
                const size_t c = size_t(candidate);
                // Up to distance 32767 the ring slot of c is still its own, because c + 32768 has
                // not been inserted yet. Chains run from newer to older, so the first candidate
                // too far away ends the search.
                if (i - c > size_t(kWindow - 1)) break;
                // The match may run past i into the bytes it describes: in six equal bytes,
                // position 1 matches position 0 with length 5 and distance 1.
                size_t length = 0;
                while (length < limit && raw[c + length] == raw[i + length]) ++length;
                // Strictly longer, so among equal lengths the nearest candidate wins, whose
                // distance never needs more extra bits.
                if (int(length) > bestLength) {
                    bestLength = int(length);
                    bestDistance = int(i - c);
                    if (length == limit) break;
                }
                const int before = previous[c % kWindow];
                if (before >= candidate) break;  // the slot was reused by a newer position
                candidate = before;
            }
        }
        if (bestLength >= kMinMatch) {
            Match(w, bestLength, bestDistance);
            // Positions inside the match are entered too, so that later matches can start there.
            for (int k = 0; k < bestLength; ++k) insert(i + size_t(k));
            i += size_t(bestLength);
        } else {
            FixedSymbol(w, raw[i]);
            insert(i);
            ++i;
        }
    }
    FixedSymbol(w, 256);
    w.Flush();
    return out;
}

// On failure `at` keeps its value, but `out` may already hold part of the data.
bool Inflate(const Bytes& stream, size_t& at, Bytes& out) {
    BitReader r(stream, at);
    for (uint32_t last = 0; !last;) {
        uint32_t type = 0;
        if (!r.Bits(1, last) || !r.Bits(2, type)) return false;
        if (type == 0) {
            r.ToByte();
            const size_t p = r.At();
            if (p + 4 > stream.size()) return false;
            const uint32_t length = stream[p] | (uint32_t(stream[p + 1]) << 8);
            const uint32_t complement = stream[p + 2] | (uint32_t(stream[p + 3]) << 8);
            if ((length ^ 0xFFFF) != complement || p + 4 + length > stream.size()) return false;
            out.insert(out.end(), stream.begin() + std::ptrdiff_t(p + 4), stream.begin() + std::ptrdiff_t(p + 4 + length));
            r.Skip(4 + length);
            continue;
        }
        if (type != 1) return false;
        for (;;) {
            int symbol = 0;
            if (!FixedLiteral(r, symbol)) return false;
            if (symbol < 256) {
                out.push_back(uint8_t(symbol));
                continue;
            }
            if (symbol == 256) break;
            const size_t l = size_t(symbol - 257);
            // The fixed code can also spell symbols 286 and 287, which have no table entry.
            if (l >= kLengthBase.size()) return false;
            uint32_t extra = 0, d = 0;
            if (!r.Bits(kLengthExtra[l], extra)) return false;
            const size_t length = size_t(kLengthBase[l]) + extra;
            if (!r.More(5, d) || d >= kDistanceBase.size() || !r.Bits(kDistanceExtra[d], extra)) return false;
            const size_t distance = size_t(kDistanceBase[d]) + extra;
            if (distance > out.size()) return false;
            // The size grows with each byte, so the source moves along and an overlapping match
            // repeats bytes just written.
            for (size_t k = 0; k < length; ++k) out.push_back(out[out.size() - distance]);
        }
    }
    r.ToByte();
    at = r.At();
    return true;
}

}  // namespace assetgen
