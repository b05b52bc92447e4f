// LegalCharTester tells whether a UTF-8 text consists of the characters a data kind allows:
// single code points from a set of inclusive ranges, and sequences from a trie (walked
// greedily, without backtracking). With neither given, every character of the Basic
// Multilingual Plane is allowed unless the data kind switches the check off.
// Borrows the range set and the trie from the meta data, which must outlive it. Remembers what
// each ASCII character alone decides once it has met it, so a tester belongs to one thread
// at a time (a check makes its own).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "rules/core/trie_node.h"
#include "rules/meta/meta_data_validierung.h"

namespace zelvarrules_52_0 {

class LegalCharTester {
 public:
  LegalCharTester(const ZeichenBereiche& erlaubteZeichen, const TrieNode& erlaubteFolgen,
                  bool pruefungAus);
  virtual ~LegalCharTester() = default;

  // True when every character is allowed; an invalid UTF-8 sequence fails whenever ranges
  // or sequences are given.
  bool test(const std::string& text) const;

 private:
  bool testMitZeichensatz(const std::string& text) const;
  bool testOhneZeichensatz(const std::string& text) const;
  // What the ASCII character c alone decides (kErlaubt, kVerboten, or kUeberFolgen when the
  // trie may begin a sequence with it).
  std::uint8_t asciiEntscheidung(unsigned char c) const;

  const ZeichenBereiche* erlaubteZeichen_;
  const TrieNode* erlaubteFolgen_;
  bool pruefungAus_;
  // Per ASCII character: 0 not yet met, otherwise asciiEntscheidung's answer.
  mutable std::array<std::uint8_t, 128> ascii_{};
};

}  // namespace zelvarrules_52_0
