// TVXRationalNumber is the rule value of a number: an exact fraction with four flags.
// fehlerhaft: the value rests on a field with a recorded error. leer: the true value may be
// larger than the stored one (missing inputs count as 0). unsicher: the true value may be
// smaller. keinWert: no payload of its own. Arithmetic carries the two directional flags
// forward by sign, so that comparisons can tell a certain result from one that rests on
// missing input. Copyable value; the constants are immutable and may be read from any thread.
#pragma once

#include <string>

#include "rules/core/rational_number.h"
#include "rules/core/tvx_value.h"

namespace zelvarrules_52_0 {

class IFormatDefinition;
class TVXDate;
class TVXString;

// Number formats that know whether their values may carry a minus sign implement this
// beside IFormatDefinition.
class IVorzeichenFormat {
 public:
  virtual ~IVorzeichenFormat() = default;
  // A leading "-" is allowed.
  virtual bool isNurMinusVorzeichen() const = 0;
};

// Whether a missing value of a field with this format may stand for a negative number: true
// for no format, for a format that is not a number format, and for a number format that
// allows a minus sign.
bool erlaubtNegativeWerte(const IFormatDefinition* format);

class TVXRationalNumber : public TVXValue {
 public:
  // The fraction is stored reduced.
  TVXRationalNumber(const RationalNumber& wert, bool fehlerhaft, bool leer, bool unsicher,
                    bool keinWert);
  TVXRationalNumber(int wert, bool fehlerhaft, bool leer, bool unsicher, bool keinWert);
  // A number literal: the parsed decimal text, all flags clear (also for "").
  explicit TVXRationalNumber(const std::string& text);
  // The number of a field value read through its format (may be null). A leer or fehlerhaft
  // text gives 0 with its flags, unsicher as well when the format allows negative values;
  // otherwise the parsed text without flags. keinWert when the text is empty.
  TVXRationalNumber(const TVXString& s, const IFormatDefinition* format);
  // Whole units of the Zeiteinheit einheit from von to bis (negative when bis lies before
  // von); 0 when a date has no value; leer and unsicher when a date is leer.
  TVXRationalNumber(const TVXDate& von, const TVXDate& bis, int einheit);
  // One component of the date (year, month, day, hour, minute, second); 0 without value.
  TVXRationalNumber(const TVXDate& datum, int einheit);
  TVXRationalNumber(const TVXRationalNumber&) = default;
  TVXRationalNumber& operator=(const TVXRationalNumber&) = default;

  bool isFehlerhaft() const override { return fehlerhaft_; }
  // leer or unsicher.
  bool isLeer() const override { return leer_ || unsicher_; }
  bool hasWert() const override { return !keinWert_; }

  const RationalNumber& getWert() const { return wert_; }
  bool getLeer() const { return leer_; }
  bool getUnsicher() const { return unsicher_; }
  bool getKeinWert() const { return keinWert_; }

  TVXRationalNumber abs() const;
  // The larger (smaller) operand, the second one when they are equal.
  static TVXRationalNumber max(const TVXRationalNumber& a, const TVXRationalNumber& b);
  static TVXRationalNumber min(const TVXRationalNumber& a, const TVXRationalNumber& b);
  // Rounded by RationalNumber::runde; the result always has a payload.
  TVXRationalNumber runde(int kommastellen, int rundungsart) const;
  // The integer part; throws DivisionByZero for an invalid value and std::out_of_range when
  // it does not fit 32 bits.
  int ganzzahl() const;

  // 0 with leer, unsicher and keinWert; 0 with fehlerhaft; an invalid 0/0 without flags.
  static const TVXRationalNumber LEER;
  static const TVXRationalNumber FEHLERHAFT;
  static const TVXRationalNumber UNGUELTIG;

 private:
  RationalNumber wert_;
  bool fehlerhaft_;
  bool leer_;
  bool unsicher_;
  bool keinWert_;
};

// Results on an invalid operand, and quotients by zero, are copies of UNGUELTIG.
TVXRationalNumber operator+(const TVXRationalNumber& a, const TVXRationalNumber& b);
TVXRationalNumber operator-(const TVXRationalNumber& a, const TVXRationalNumber& b);
TVXRationalNumber operator*(const TVXRationalNumber& a, const TVXRationalNumber& b);
TVXRationalNumber operator/(const TVXRationalNumber& a, const TVXRationalNumber& b);

// The values only, as RationalNumber compares them (false for an invalid operand).
bool operator==(const TVXRationalNumber& a, const TVXRationalNumber& b);
bool operator!=(const TVXRationalNumber& a, const TVXRationalNumber& b);
bool operator<(const TVXRationalNumber& a, const TVXRationalNumber& b);
bool operator<=(const TVXRationalNumber& a, const TVXRationalNumber& b);
bool operator>(const TVXRationalNumber& a, const TVXRationalNumber& b);
bool operator>=(const TVXRationalNumber& a, const TVXRationalNumber& b);

}  // namespace zelvarrules_52_0
