// TVXString is the rule value of a text field: the UTF-8 text with the flags leer and
// fehlerhaft. Text and flags are independent: an empty text that is neither leer nor
// fehlerhaft is a value without payload. Copyable value; the constants are immutable and may
// be read from any thread.
#pragma once

#include <string>

#include "rules/core/tvx_value.h"

namespace zelvarrules_52_0 {

class TVXString : public TVXValue {
 public:
  TVXString(std::string text, bool leer, bool fehlerhaft);

  bool isFehlerhaft() const override { return fehlerhaft_; }
  bool isLeer() const override { return leer_; }
  // The text is not empty.
  bool hasWert() const override { return !text_.empty(); }

  const std::string& getText() const { return text_; }

  // "" with leer, and "" with fehlerhaft.
  static const TVXString LEER;
  static const TVXString FEHLERHAFT;

 private:
  std::string text_;
  bool leer_;
  bool fehlerhaft_;
};

// Text a + b; leer only when both are, fehlerhaft when either is.
TVXString operator+(const TVXString& a, const TVXString& b);
// Text a + s; leer when a is leer and s is empty; fehlerhaft as a.
TVXString operator+(const TVXString& a, const std::string& s);
// Texts equal; the flags are ignored.
bool operator==(const TVXString& a, const TVXString& b);
// Bytewise order of the texts (a proper prefix first) for ordered sets; flags ignored.
bool operator<(const TVXString& a, const TVXString& b);

}  // namespace zelvarrules_52_0
