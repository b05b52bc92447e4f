// IUstIdNrValidator checks the country part of an EU VAT id (the text after its two-letter
// prefix): length, characters and check digit of one country. UstIdNrValidatorBase is the
// second base of every country validator and holds the helpers the country rules share.
//
// Validators never change after construction and never throw from validate: a text that
// cannot be read as a rule asks gives false. Any number of threads may call them at once.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

namespace zelvarrules_52_0 {

class IUstIdNrValidator {
 public:
  virtual ~IUstIdNrValidator() = default;
  // True when the rest (UTF-8 text after the prefix) is a valid number of this country.
  virtual bool validate(const std::string& rest) const = 0;
  // The two-letter prefix of this validator.
  virtual std::string getLaenderkennung() const = 0;
};

class UstIdNrValidatorBase {
 public:
  virtual ~UstIdNrValidatorBase() = default;

  // The digit values of the text, one per character; the empty list when any character is
  // not '0' to '9'.
  static std::vector<int> toZiffern(const std::string& text);
  // Digit sum of twice the digit: 0, 2, 4, 6, 8, 1, 3, 5, 7, 9 for 0 to 9.
  static int quersummeDoppelt(int ziffer);
  static bool istZiffer(char c);
  // 'A' to 'Z' only.
  static bool istGrossbuchstabe(char c);
  // Value of the digit character; throws KonvertierFehler for any other character.
  static int ziffernwert(char c);

  // Strict conversions: an optional single '+' or '-', then one or more decimal digits and
  // nothing else. Out of range or malformed text throws KonvertierFehler.
  static int alsInt(const std::string& text);
  // '-' negates modulo 2^32.
  static std::uint32_t alsUInt32(const std::string& text);
  static std::int64_t alsInt64(const std::string& text);

  // Remainder of the digit text modulo m, digit by digit from the left; a non-digit throws
  // KonvertierFehler.
  static int moduloDerZiffernfolge(const std::string& text, int modulus);

  // Weighted sum of the digits: ziffern[i] * gewichte[i] over the weights given.
  static int gewichteteSumme(const std::vector<int>& ziffern, const std::vector<int>& gewichte);
  // (10 - S mod 10) mod 10.
  static int mod10Komplement(int summe);
  // Check digit of ISO 7064 MOD 11,10 over the digits [0, anzahl).
  static int iso7064Mod1110(const std::vector<int>& ziffern, std::size_t anzahl);

  // The text is a valid date in the layout of the pattern ("yyMMdd", "ddMMyy"); a two-digit
  // year is the latest year with those digits that is not after today.
  static bool pruefeDatum(const std::string& muster, const std::string& text);

  // Part of the text from position von with the given length; a text that is too short
  // throws KonvertierFehler.
  static std::string teil(const std::string& text, std::size_t von, std::size_t laenge);

 protected:
  // Runs a country rule and turns every conversion failure into false.
  template <typename Regel>
  static bool ohneAusnahme(Regel regel) {
    try {
      return regel();
    } catch (const std::exception&) {
      return false;
    }
  }
};

}  // namespace zelvarrules_52_0
