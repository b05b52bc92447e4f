// Combiners compute the aggregates of the runtime's built-ins (sums, extremes, first values,
// numbers of distinct values): a combiner is fed one rule value after the other, is told when
// an instance it should have covered is missing, and at the end gives one rule value whose
// flags say how far the result can be trusted. For numbers, leer means the true result may be
// larger, unsicher that it may be smaller: a missing input makes a sum leer (and unsicher
// when the missing field may hold a negative number), a maximum leer, a minimum unsicher.
//
// A combiner owns its state only and holds no pointer to the run; it lives on the stack of one
// built-in call and belongs to that call's thread.
#pragma once

#include <set>

#include "rules/core/tvx_date.h"
#include "rules/core/tvx_rational_number.h"
#include "rules/core/tvx_string.h"
#include "rules/core/zahlenmenge.h"

namespace zelvarrules_52_0 {

class IFormatDefinition;

template <class In, class Out>
class Combiner {
 public:
  virtual ~Combiner() = default;
  // The faulty constant of the result type.
  virtual Out fehlerhaftesErgebnis() const = 0;
  // unvollstaendig: a reference of the aggregation has a filter.
  virtual Out getErgebnis(bool unvollstaendig) const = 0;
  virtual void add(const In& wert) = 0;
  // An instance the aggregation should have covered does not exist in the data.
  virtual void markiereFehlend() = 0;
};

// Number inputs carry the field's format (may be null): it tells whether a missing value may
// be negative. pruefeLeer: an input of 0 that is fehlerhaft, leer or unsicher counts as
// missing instead of being combined.
template <class Out>
class Combiner<TVXRationalNumber, Out> {
 public:
  virtual ~Combiner() = default;
  virtual Out fehlerhaftesErgebnis() const = 0;
  virtual Out getErgebnis(bool unvollstaendig) const = 0;
  virtual void add(const TVXRationalNumber& wert, const IFormatDefinition* format,
                   bool pruefeLeer) = 0;
  virtual void markiereFehlend(const IFormatDefinition* format) = 0;
};

// The first date with a time point; leer when an input before it was leer or nothing was
// found while an instance was missing; faulty when any input was.
class FirstValueCombinerDate : public Combiner<TVXDate, TVXDate> {
 public:
  TVXDate fehlerhaftesErgebnis() const override { return TVXDate::FEHLERHAFT; }
  TVXDate getErgebnis(bool unvollstaendig) const override;
  void add(const TVXDate& wert) override;
  void markiereFehlend() override { fehlend_ = true; }

 private:
  boost::posix_time::ptime erster_;
  bool leerGesehen_ = false;
  bool fehlerhaftGesehen_ = false;
  bool fehlend_ = false;
};

// The first value with a non-empty text, with its flags; TVXString::LEER when there is none.
// Missing instances and filters do not change it.
class FirstValueCombinerString : public Combiner<TVXString, TVXString> {
 public:
  TVXString fehlerhaftesErgebnis() const override { return TVXString::FEHLERHAFT; }
  TVXString getErgebnis(bool unvollstaendig) const override;
  void add(const TVXString& wert) override;
  void markiereFehlend() override {}

 private:
  TVXString ergebnis_ = TVXString::LEER;
  bool sucht_ = true;
};

namespace DateCombiner {

// Folds the dates with kombiniere; a missing instance or a filter makes the result leer.
class DateCombiner : public Combiner<TVXDate, TVXDate> {
 public:
  TVXDate fehlerhaftesErgebnis() const override { return TVXDate::FEHLERHAFT; }
  TVXDate getErgebnis(bool unvollstaendig) const override;
  void add(const TVXDate& wert) override { akkumulator_ = kombiniere(wert); }
  void markiereFehlend() override { fehlend_ = true; }
  virtual TVXDate kombiniere(const TVXDate& wert) const = 0;

 protected:
  const TVXDate& akkumulator() const { return akkumulator_; }

 private:
  TVXDate akkumulator_ = TVXDate::OHNE_WERT;
  bool fehlend_ = false;
};

class MaxValueCombiner : public DateCombiner {
 public:
  TVXDate kombiniere(const TVXDate& wert) const override;
};

class MinValueCombiner : public DateCombiner {
 public:
  TVXDate kombiniere(const TVXDate& wert) const override;
};

}  // namespace DateCombiner

namespace NumberCombiner {

// Folds the numbers with kombiniere. Missing inputs leave the accumulator alone and set the
// flags the subclass names for them.
class NumberCombiner : public Combiner<TVXRationalNumber, TVXRationalNumber> {
 public:
  TVXRationalNumber fehlerhaftesErgebnis() const override { return TVXRationalNumber::FEHLERHAFT; }
  TVXRationalNumber getErgebnis(bool unvollstaendig) const override;
  void add(const TVXRationalNumber& wert, const IFormatDefinition* format,
           bool pruefeLeer) override;
  void markiereFehlend(const IFormatDefinition* format) override;

  virtual TVXRationalNumber kombiniere(const TVXRationalNumber& wert) const = 0;
  // A missing input may make the true result larger (leer) ...
  virtual bool isLeerBeiFehlendemWert() const = 0;
  // ... or smaller (unsicher), given the missing field's format.
  virtual bool isUnsicherBeiFehlendemWert(const IFormatDefinition* format) const = 0;

  // Combines without any missing-value test (the collection forms of the built-ins).
  void kombiniereDirekt(const TVXRationalNumber& wert);

 protected:
  bool istErster() const { return erster_; }
  bool istFehlend() const { return fehlend_; }
  const TVXRationalNumber& akkumulator() const { return akkumulator_; }

 private:
  bool fehlend_ = false;
  bool unsicherDurchFehlend_ = false;
  bool erster_ = true;
  TVXRationalNumber akkumulator_{0, false, false, false, false};
};

class FirstValueCombinerNumber : public NumberCombiner {
 public:
  TVXRationalNumber kombiniere(const TVXRationalNumber& wert) const override;
  bool isLeerBeiFehlendemWert() const override { return istErster() && istFehlend(); }
  bool isUnsicherBeiFehlendemWert(const IFormatDefinition*) const override {
    return istErster() && istFehlend();
  }
};

class MaxWertCombiner : public NumberCombiner {
 public:
  TVXRationalNumber kombiniere(const TVXRationalNumber& wert) const override;
  bool isLeerBeiFehlendemWert() const override { return true; }
  bool isUnsicherBeiFehlendemWert(const IFormatDefinition*) const override { return false; }
};

class MinWertCombiner : public NumberCombiner {
 public:
  TVXRationalNumber kombiniere(const TVXRationalNumber& wert) const override;
  bool isLeerBeiFehlendemWert() const override { return false; }
  bool isUnsicherBeiFehlendemWert(const IFormatDefinition*) const override { return true; }
};

class SummeCombiner : public NumberCombiner {
 public:
  TVXRationalNumber kombiniere(const TVXRationalNumber& wert) const override;
  bool isLeerBeiFehlendemWert() const override { return true; }
  // The missing field may hold a negative number: no number format, or one with a sign.
  bool isUnsicherBeiFehlendemWert(const IFormatDefinition* format) const override;
};

}  // namespace NumberCombiner

// The number of distinct values with a payload, ordered as the value type's sets order them
// (dates by time point and flags, texts bytewise, numbers by value with invalid ones first).
// leer when an instance was missing, and leer and unsicher when a filter applies or a counted
// value rests on empty input; faulty when a counted value is.
template <class T, class Ordnung>
class DistinctCounter {
 public:
  void nimmAuf(const T& wert) {
    if (wert.hasWert()) {
      werte_.insert(wert);
    } else {
      fehlend_ = true;
    }
  }
  void fehlt() { fehlend_ = true; }
  TVXRationalNumber ergebnis(bool unvollstaendig) const {
    bool fehlerhaft = false;
    bool leerWert = false;
    for (const T& w : werte_) {
      fehlerhaft = fehlerhaft || w.isFehlerhaft();
      leerWert = leerWert || w.isLeer();
    }
    return TVXRationalNumber(RationalNumber(static_cast<std::uint64_t>(werte_.size())), fehlerhaft,
                             unvollstaendig || fehlend_ || leerWert, unvollstaendig || leerWert,
                             false);
  }

 private:
  std::set<T, Ordnung> werte_;
  bool fehlend_ = false;
};

template <class T>
class NumberOfDifferentValuesCombiner;

template <>
class NumberOfDifferentValuesCombiner<TVXDate> : public Combiner<TVXDate, TVXRationalNumber> {
 public:
  TVXRationalNumber fehlerhaftesErgebnis() const override { return TVXRationalNumber::FEHLERHAFT; }
  TVXRationalNumber getErgebnis(bool u) const override { return zaehler_.ergebnis(u); }
  void add(const TVXDate& wert) override { zaehler_.nimmAuf(wert); }
  void markiereFehlend() override { zaehler_.fehlt(); }

 private:
  DistinctCounter<TVXDate, std::less<TVXDate>> zaehler_;
};

template <>
class NumberOfDifferentValuesCombiner<TVXString> : public Combiner<TVXString, TVXRationalNumber> {
 public:
  TVXRationalNumber fehlerhaftesErgebnis() const override { return TVXRationalNumber::FEHLERHAFT; }
  TVXRationalNumber getErgebnis(bool u) const override { return zaehler_.ergebnis(u); }
  void add(const TVXString& wert) override { zaehler_.nimmAuf(wert); }
  void markiereFehlend() override { zaehler_.fehlt(); }

 private:
  DistinctCounter<TVXString, std::less<TVXString>> zaehler_;
};

template <>
class NumberOfDifferentValuesCombiner<TVXRationalNumber>
    : public Combiner<TVXRationalNumber, TVXRationalNumber> {
 public:
  TVXRationalNumber fehlerhaftesErgebnis() const override { return TVXRationalNumber::FEHLERHAFT; }
  TVXRationalNumber getErgebnis(bool u) const override { return zaehler_.ergebnis(u); }
  void add(const TVXRationalNumber& wert, const IFormatDefinition*, bool) override {
    zaehler_.nimmAuf(wert);
  }
  void markiereFehlend(const IFormatDefinition*) override { zaehler_.fehlt(); }

 private:
  DistinctCounter<TVXRationalNumber, ZahlenmengenOrdnung> zaehler_;
};

}  // namespace zelvarrules_52_0
