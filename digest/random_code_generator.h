// RandomCodeGenerator makes short codes for printed forms from the 34 characters
// "123456789ABCDEFGHIJKLMNPQRSTUVWXYZ" (no zero, no letter O, which are easily confused),
// can keep given words out of them, and draws integers from a range. It makes print codes,
// not secrets: the Mersenne Twister behind it is predictable and its seed (an MD5 digest of
// the current time, the process id and the processor clock) can be guessed, so it must never
// serve for passwords, keys or tokens. Two generators created in the same millisecond and
// clock tick of one process draw the same sequence.
// One instance advances with every draw and is not meant to be shared between threads.
#pragma once

#include <cstdint>
#include <random>
#include <set>
#include <string>

namespace ivra::util {

class RandomCodeGenerator {
 public:
  static constexpr const char* kAlphabet = "123456789ABCDEFGHIJKLMNPQRSTUVWXYZ";

  // Seeds the generator once.
  RandomCodeGenerator();

  // A code of `length` characters of the alphabet; the empty code for a length below 1.
  std::string generate(int length);
  // The same, with every occurrence of every non-empty word of the set removed, drawing on
  // until the code has its length again. The words must leave some code of that length free,
  // or drawing never ends.
  std::string generate(int length, const std::set<std::string>& forbiddenWords);

  // Uniformly from min to max - 1. Raises std::range_error when min is not below max; the
  // generator is not advanced then.
  std::int32_t nextInt(std::int32_t min, std::int32_t max);
  // The next output of the generator shifted right by one bit (0 to 2,147,483,647).
  std::int32_t nextNonNegativeInt();

 private:
  std::mt19937 engine_;
};

}  // namespace ivra::util
