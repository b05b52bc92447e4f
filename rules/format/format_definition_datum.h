// FormatDefinitionDatum ("Datum", type code 2) is the format of date fields, including dates
// whose day, month or year may be given as unknown; FormatDefinitionDatumBereich
// ("DatumBereich", type code 3) derives from it and is the format of date ranges, two dates
// joined by a separator. Both check a value in presentation form with the date patterns and
// the strict date reading, report the date errors of the catalogue with the required format
// in the text, convert with the date operations of the presentation options and compare
// chronologically.
// Built once per field and immutable afterwards; safe for concurrent use.
#pragma once

#include <boost/any.hpp>
#include <cstdint>
#include <string>

#include "rules/format/format_definition_basis.h"

namespace zelvarrules_52_0 {

struct FormatBeschreibungDatum {
  const char* datumsMuster;      // internal pattern
  bool zusatzPruefung;           // dates before 1900 are errors
  std::int32_t teilbekanntheit;  // 0 Bekannt, 1 TagOptional, 2 MonatOptional, 3 JahrOptional
};

struct FormatBeschreibungDatumBereich {
  const char* datumsMuster;  // pattern of each of the two dates
  bool zusatzPruefung;
  const char* bereichsTrenner;  // internal separator between the two dates
  std::int32_t bereichsModus;   // year handling of ranges that wrap
};

class FormatDefinitionDatum : public FormatDefinitionBasis {
 public:
  explicit FormatDefinitionDatum(const FormatBeschreibungDatum& beschreibung);

  int pruefe(const FormatPruefKontext& kontext, const IMetaDataValidierung& meta) const override;
  int getTypCode() const override { return 2; }
  std::string konvertiere(const std::string& wert, const DarstellungsOptionen& optionen,
                          bool zuDarstellung, const IDefdatenSteuernummer* defdaten) const override;
  // By the sort keys of the internal pattern: unknown parts take their latest value.
  int vergleiche(const std::string& a, const std::string& b) const override;

  // The internal pattern (for ranges the pattern of one date).
  virtual std::string getMuster() const { return muster_; }
  // The placeholder of the required format in the catalogue texts.
  virtual std::string getPlatzhalter() const { return "<dateFormat>"; }
  bool istTeilbekannt() const { return teilbekanntheit_ != 0; }

  // The pattern as the messages show it: 'dd.MM.yyyy' reads TT.MM.JJJJ.
  static std::string meldungsForm(const std::string& muster);

 protected:
  // Catalogue text of the number with the placeholder replaced by the message form of the
  // pattern (made only here, for a finding), reported under the key.
  int meldeDatum(const char* schluessel, int nummer, const std::string& darstellung,
                 const FormatPruefKontext& kontext) const;

  bool zusatzPruefung() const { return zusatzPruefung_; }

 private:
  std::string muster_;
  bool zusatzPruefung_;
  int teilbekanntheit_;
};

class FormatDefinitionDatumBereich : public FormatDefinitionDatum {
 public:
  explicit FormatDefinitionDatumBereich(const FormatBeschreibungDatumBereich& beschreibung);

  int pruefe(const FormatPruefKontext& kontext, const IMetaDataValidierung& meta) const override;
  int getTypCode() const override { return 3; }
  std::string konvertiere(const std::string& wert, const DarstellungsOptionen& optionen,
                          bool zuDarstellung, const IDefdatenSteuernummer* defdaten) const override;
  // Only the two begin dates are compared.
  int vergleiche(const std::string& a, const std::string& b) const override;
  std::string getPlatzhalter() const override { return "<timeIntervalFormat>"; }

  const std::string& getTrenner() const { return bereichsTrenner_; }
  int getBereichsModus() const { return bereichsModus_; }

 private:
  std::string bereichsTrenner_;
  int bereichsModus_;
};

}  // namespace zelvarrules_52_0
