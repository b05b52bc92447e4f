/*
 * Computes MD5 over a message that arrives in pieces. absorb() counts the bits, collects bytes in
 * buffer_ and passes full 64-byte blocks to transform(), which updates state_. digest() finishes a
 * copy, so the running object keeps its unpadded state and can take more bytes.
 */
#include "digest/md5.h"

#include <cstring>

namespace ivra::digest {
namespace {

// The sine table of RFC 1321: floor(abs(sin(i + 1)) * 2^32).
constexpr std::uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// Left rotations of the four rounds, four per round.
constexpr int kShifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

constexpr std::uint32_t kInitialState[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};

// The rotation must lie between 1 and 31, since shifting a 32-bit value by 32 is undefined; the
// table holds 4 to 23.
std::uint32_t rotateLeft(std::uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

}  // namespace

MD5::MD5() : bitCount_{0, 0}, buffer_{}, digest_{} {
  std::memcpy(state_, kInitialState, sizeof state_);
}

void MD5::transform(const std::uint8_t* block) {
  std::uint32_t x[16];
  for (int i = 0; i < 16; ++i) {
    // Assembles the words byte by byte, least significant first, so the result depends on neither
    // the machine's byte order nor the block's alignment.
    x[i] = static_cast<std::uint32_t>(block[4 * i]) |
           static_cast<std::uint32_t>(block[4 * i + 1]) << 8 |
           static_cast<std::uint32_t>(block[4 * i + 2]) << 16 |
           static_cast<std::uint32_t>(block[4 * i + 3]) << 24;
  }
  std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
  for (int i = 0; i < 64; ++i) {
    const int round = i / 16;
    std::uint32_t f;
    int word;
    switch (round) {
      case 0:
        f = (b & c) | (~b & d);
        word = i;
        break;
      case 1:
        f = (b & d) | (c & ~d);
        word = (5 * i + 1) % 16;
        break;
      case 2:
        f = b ^ c ^ d;
        word = (3 * i + 5) % 16;
        break;
      default:
        f = c ^ (b | ~d);
        word = (7 * i) % 16;
        break;
    }
    const std::uint32_t next = b + rotateLeft(a + f + kSine[i] + x[word], kShifts[round][i % 4]);
    a = d;
    d = c;
    c = b;
    b = next;
  }
  state_[0] += a;
  state_[1] += b;
  state_[2] += c;
  state_[3] += d;
}

void MD5::absorb(const std::uint8_t* bytes, std::uint32_t length) {
  if (length == 0) return;
  std::uint32_t used = (bitCount_[0] >> 3) & 0x3F;
  // The bit count is the message length modulo 2^64, as RFC 1321 prescribes.
  const std::uint32_t lowBits = length << 3;
  bitCount_[0] += lowBits;
  // An unsigned sum smaller than its addend has wrapped: 0xFFFFFFF8 + 16 gives 8, so one is
  // carried into the high half.
  if (bitCount_[0] < lowBits) ++bitCount_[1];
  // These are the three top bits that the shift by 3 pushed out of the low half.
  bitCount_[1] += length >> 29;

  std::uint32_t i = 0;
  const std::uint32_t free = 64 - used;
  // With 60 bytes waiting and 100 arriving, 4 complete the buffer, 64 are transformed in place and
  // 32 stay in the buffer for the next call.
  if (length >= free) {
    std::memcpy(buffer_ + used, bytes, free);
    transform(buffer_);
    for (i = free; length - i >= 64; i += 64) transform(bytes + i);
    used = 0;
  }
  std::memcpy(buffer_ + used, bytes + i, length - i);
}

MD5::Digest MD5::update(const void* data, std::uint32_t offset, std::uint32_t length) {
  if (length > 0) absorb(static_cast<const std::uint8_t*>(data) + offset, length);
  return digest();
}

MD5::Digest MD5::digest() {
  MD5 copy(*this);
  copy.finish();
  digest_ = copy.digest_;
  return digest_;
}

void MD5::finish() {
  // The length is saved before padding, because absorb() counts the padding bytes too.
  std::uint8_t length[8];
  for (int i = 0; i < 8; ++i)
    length[i] = static_cast<std::uint8_t>(bitCount_[i / 4] >> (8 * (i % 4)));
  const std::uint32_t used = (bitCount_[0] >> 3) & 0x3F;
  // Fills up to 56 bytes modulo 64, leaving 8 for the length. With 55 bytes waiting one byte is
  // enough; with 56 it takes 64, the full size of pad, and a further block.
  const std::uint32_t padding = used < 56 ? 56 - used : 120 - used;
  std::uint8_t pad[64] = {0x80};
  // Calls absorb() and not update(), which would ask for a digest and so come back here without
  // end.
  absorb(pad, padding);
  absorb(length, 8);
  for (int i = 0; i < 16; ++i)
    digest_[i] = static_cast<std::uint8_t>(state_[i / 4] >> (8 * (i % 4)));
}

int MD5::compare(const MD5& other) const {
  return std::memcmp(digest_.data(), other.digest_.data(), digest_.size());
}

}  // namespace ivra::digest
