/*
 * Draws codes and integers from one Mersenne Twister, seeded at construction with the first four
 * bytes of an MD5 digest. generate() appends characters until the length is reached and no
 * forbidden word is left; nextInt() maps a 32-bit output onto the range without bias. Each draw
 * advances the shared engine.
 */
#include "digest/random_code_generator.h"

#include <stdexcept>

#include "digest/md5.h"
#include "platform/process.h"
#include "util/ivra_date.h"

namespace ivra::util {
namespace {

constexpr int kAlphabetSize = 34;

// Appends the value's bytes, least significant first.
template <typename Unsigned>
void addLittleEndian(digest::MD5& md5, Unsigned value) {
  std::uint8_t bytes[sizeof(Unsigned)];
  for (std::size_t i = 0; i < sizeof(Unsigned); ++i) {
    bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
  }
  md5.update(bytes, 0, sizeof(Unsigned));
}

std::uint32_t seedOfNow() {
  digest::MD5 md5;
  addLittleEndian(md5, static_cast<std::uint64_t>(IvraDate().getTotalMillis()));
  addLittleEndian(md5, platform::processId());
  addLittleEndian(md5, platform::processorClock());
  const digest::MD5::Digest d = md5.digest();
  return static_cast<std::uint32_t>(d[0]) | static_cast<std::uint32_t>(d[1]) << 8 |
         static_cast<std::uint32_t>(d[2]) << 16 | static_cast<std::uint32_t>(d[3]) << 24;
}

void removeEvery(std::string& code, const std::string& word) {
  // Searches from the start again after each removal, because the joined ends can form the word
  // anew: taking "AB" out of "AABB" leaves "AB". An empty word would be found forever, so the
  // caller leaves it out.
  for (std::string::size_type at = code.find(word); at != std::string::npos; at = code.find(word)) {
    code.erase(at, word.size());
  }
}

}  // namespace

RandomCodeGenerator::RandomCodeGenerator() : engine_(seedOfNow()) {}

std::string RandomCodeGenerator::generate(int length) { return generate(length, {}); }

std::string RandomCodeGenerator::generate(int length, const std::set<std::string>& forbiddenWords) {
  std::string code;
  if (length < 1) return code;
  const auto wanted = static_cast<std::string::size_type>(length);
  std::uniform_int_distribution<int> pick(0, kAlphabetSize - 1);
  for (;;) {
    code += kAlphabet[pick(engine_)];
    if (code.size() < wanted) continue;
    for (const std::string& word : forbiddenWords) {
      if (!word.empty()) removeEvery(code, word);
    }
    // A code still at full length lost nothing in this pass and so holds none of the words. A
    // shortened one may: with "12" and "3" forbidden, "132" becomes "12", which is removed once
    // the code is full again.
    if (code.size() == wanted) return code;
  }
}

std::int32_t RandomCodeGenerator::nextInt(std::int32_t min, std::int32_t max) {
  if (min >= max) {
    throw std::range_error(
        "Zufallszahl im ungueltigen Intervall angefordert: min ist nicht kleiner max");
  }
  // The 64-bit difference cannot overflow; INT_MIN to INT_MAX gives 4,294,967,295, which still
  // fits.
  const auto range = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
  // Multiply-and-shift with rejection of the few outputs that would favour some offsets.
  std::uint64_t product = static_cast<std::uint64_t>(engine_()) * range;
  auto low = static_cast<std::uint32_t>(product);
  if (low < range) {
    // This is 2^32 modulo range, for range 7 the value 4, so products with a low half of 0 to 3
    // are drawn again. It is always below range, so the outer test spares most draws the division.
    const std::uint32_t threshold = static_cast<std::uint32_t>(0u - range) % range;
    while (low < threshold) {
      product = static_cast<std::uint64_t>(engine_()) * range;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<std::int32_t>(static_cast<std::int64_t>(min) +
                                   static_cast<std::int64_t>(product >> 32));
}

std::int32_t RandomCodeGenerator::nextNonNegativeInt() {
  return static_cast<std::int32_t>(engine_() >> 1);
}

}  // namespace ivra::util
