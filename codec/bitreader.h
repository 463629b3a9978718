// Bounded MSB-first bit reader over one byte range. Every read of a message
// goes through it: callers ask has(n) (or use the checked forms) before
// reading, so no read ever leaves the range.
#ifndef VORENK_BITREADER_H
#define VORENK_BITREADER_H

#include <stddef.h>
#include <stdint.h>
#include <string.h>

namespace vorenk {

class BitReader {
public:
    BitReader() = default;
    BitReader(const unsigned char* data, size_t nbytes)
        : data_(data), nbytes_(nbytes), nbits_(static_cast<uint64_t>(nbytes) * 8) {}

    const unsigned char* data() const { return data_; }
    size_t size_bytes() const { return nbytes_; }
    uint64_t pos() const { return pos_; }
    uint64_t remaining() const { return nbits_ - pos_; }
    bool has(uint64_t n) const { return n <= nbits_ - pos_; }
    bool seek(uint64_t bit) {
        if (bit > nbits_) return false;
        pos_ = bit;
        return true;
    }
    // Moves on by n bits; the caller has checked has(n).
    void skip(uint64_t n) { pos_ += n; }

    // Reads n bits (0..32) as an unsigned number; the caller has checked has(n).
    uint32_t read(int n) {
        uint32_t v = peek(pos_, n);
        pos_ += static_cast<uint64_t>(n);
        return v;
    }

    bool read_checked(int n, uint32_t* out) {
        if (n < 0 || n > 32 || !has(static_cast<uint64_t>(n))) return false;
        *out = read(n);
        return true;
    }

    // Copies nbytes octets that start at the cursor (aligned or not) into dst;
    // the caller has checked has(8 * nbytes).
    void read_bytes(size_t nbytes, unsigned char* dst) {
        size_t b = static_cast<size_t>(pos_ >> 3);
        unsigned c = static_cast<unsigned>(pos_ & 7);
        if (c == 0) {
            memcpy(dst, data_ + b, nbytes);
        } else {
            for (size_t i = 0; i < nbytes; ++i) {
                unsigned hi = data_[b + i];
                // The last octet may end exactly at the range's end, with no next byte.
                unsigned lo = (b + i + 1 < nbytes_) ? data_[b + i + 1] : 0;
                dst[i] = static_cast<unsigned char>(((hi << c) | (lo >> (8 - c))) & 0xFF);
            }
        }
        pos_ += static_cast<uint64_t>(nbytes) * 8;
    }

private:
    uint32_t peek(uint64_t at, int n) const {
        if (n <= 0) return 0;
        size_t b = static_cast<size_t>(at >> 3);
        unsigned c = static_cast<unsigned>(at & 7);
        uint64_t w;
        if (b + 8 <= nbytes_) {
            memcpy(&w, data_ + b, 8);
            w = __builtin_bswap64(w);
        } else {
            w = 0;
            for (size_t i = 0; i < 8; ++i) {
                w <<= 8;
                if (b + i < nbytes_) w |= data_[b + i];
            }
        }
        // c + n <= 39 < 64, so the field lies within the eight bytes loaded.
        return static_cast<uint32_t>((w << c) >> (64 - n));
    }

    const unsigned char* data_ = nullptr;
    size_t nbytes_ = 0;
    uint64_t nbits_ = 0;
    uint64_t pos_ = 0;
};

}  // namespace vorenk

#endif
