/*
 * Checks a UTF-8 text from left to right against allowed ranges and sequences, or against the
 * Basic Multilingual Plane if neither is given. test() chooses the path. On the first path ASCII
 * characters are answered from a table filled on demand, and only characters that may begin a
 * sequence, or are not ASCII, go through the trie and then the ranges.
 */
#include "rules/core/legal_char_tester.h"

#include <cstddef>

#include "rules/format/utf8_text.h"

namespace zelvarrules_52_0 {

namespace {

constexpr std::uint32_t kEndeBasisEbene = 0x10000;

// Starts at 1 because 0 in ascii_ means not yet decided.
constexpr std::uint8_t kErlaubt = 1;
constexpr std::uint8_t kVerboten = 2;
constexpr std::uint8_t kUeberFolgen = 3;

}  // namespace

LegalCharTester::LegalCharTester(const ZeichenBereiche& erlaubteZeichen,
                                 const TrieNode& erlaubteFolgen, bool pruefungAus)
    : erlaubteZeichen_(&erlaubteZeichen),
      erlaubteFolgen_(&erlaubteFolgen),
      pruefungAus_(pruefungAus) {}

bool LegalCharTester::test(const std::string& text) const {
  if (text.empty()) return true;
  // Comes before the switch, so pruefungAus_ has no effect once ranges or sequences are given.
  if (!erlaubteZeichen_->empty() || !erlaubteFolgen_->isEmpty()) return testMitZeichensatz(text);
  if (pruefungAus_) return true;
  return testOhneZeichensatz(text);
}

bool LegalCharTester::testMitZeichensatz(const std::string& text) const {
  const std::ptrdiff_t ende = static_cast<std::ptrdiff_t>(text.size());
  std::ptrdiff_t p = 0;
  while (p < ende) {
    // An ASCII character that begins no sequence is decided by the ranges alone.
    const unsigned char byte = static_cast<unsigned char>(text[static_cast<std::size_t>(p)]);
    if (byte < 0x80) {
      std::uint8_t& entscheidung = ascii_[byte];
      if (entscheidung == 0) entscheidung = asciiEntscheidung(byte);
      if (entscheidung == kErlaubt) {
        ++p;
        continue;
      }
      if (entscheidung == kVerboten) return false;
    }
    // Longest walk through the trie from p; no backtracking.
    const TrieNode* node = erlaubteFolgen_;
    std::ptrdiff_t q = p;
    while (q < ende) {
      std::ptrdiff_t weiter = q;
      const Utf8Sequenz zeichen = decodeUtf8CodePoint(text, weiter);
      // Ends only the walk; the bytes are judged below, or in a later turn if a sequence has
      // matched up to them.
      if (!zeichen.gueltig) break;
      const TrieNode* kind = node->findChild(static_cast<int>(zeichen.codePoint));
      if (kind == nullptr) break;
      node = kind;
      q = weiter;
    }
    // With "ab" as a sequence, "abx" goes on at "x". With only "abc" the walk stops at "b", which
    // is not terminal, and "a" must pass the ranges by itself.
    if (node->isTerminal()) {
      p = q;
      continue;
    }
    const Utf8Sequenz zeichen = decodeUtf8CodePoint(text, p);
    if (!zeichen.gueltig) return false;
    const int c = static_cast<int>(zeichen.codePoint);
    if (erlaubteZeichen_->find(ZeichenBereich(c, c)) == erlaubteZeichen_->end()) return false;
  }
  return true;
}

// The trie is asked before the ranges: if "a" were allowed at once, a sequence beginning with "a"
// would never be tried, and its second character could fail on its own.
std::uint8_t LegalCharTester::asciiEntscheidung(unsigned char c) const {
  // A terminal root would accept the empty sequence; the general walk handles that too.
  if (erlaubteFolgen_->isTerminal() || erlaubteFolgen_->findChild(c) != nullptr) {
    return kUeberFolgen;
  }
  return erlaubteZeichen_->find(ZeichenBereich(c, c)) != erlaubteZeichen_->end() ? kErlaubt
                                                                                 : kVerboten;
}

bool LegalCharTester::testOhneZeichensatz(const std::string& text) const {
  const std::ptrdiff_t ende = static_cast<std::ptrdiff_t>(text.size());
  std::ptrdiff_t p = 0;
  while (p < ende) {
    // Moves p past the character, so the loop needs no step of its own.
    const Utf8Sequenz zeichen = decodeUtf8CodePoint(text, p);
    if (!zeichen.gueltig || zeichen.codePoint >= kEndeBasisEbene) return false;
  }
  return true;
}

}  // namespace zelvarrules_52_0
