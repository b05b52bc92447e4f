// FormatDefinitionJa ("Ja", type code 4) accepts exactly the text for yes;
// FormatDefinitionJaNein ("JaNein", type code 5) the text for yes or the text for no. The
// caller's presentation options may replace both texts ("WertWahr", "WertFalsch"); the
// formats then check against the presentation texts and convert between them and their own.
// Built once per field and immutable afterwards; safe for concurrent use.
#pragma once

#include <boost/any.hpp>
#include <string>

#include "rules/format/format_definition_basis.h"

namespace zelvarrules_52_0 {

struct FormatBeschreibungJa {
  const char* wertWahr;
};

struct FormatBeschreibungJaNein {
  const char* wertWahr;
  const char* wertFalsch;
};

class FormatDefinitionJa : public FormatDefinitionBasis {
 public:
  explicit FormatDefinitionJa(const FormatBeschreibungJa& beschreibung);

  int pruefe(const FormatPruefKontext& kontext, const IMetaDataValidierung& meta) const override;
  int getTypCode() const override { return 4; }
  std::string konvertiere(const std::string& wert, const DarstellungsOptionen& optionen,
                          bool zuDarstellung, const IDefdatenSteuernummer* defdaten) const override;
  // Every pair is equal.
  int vergleiche(const std::string& a, const std::string& b) const override;

 private:
  std::string wertWahr_;
};

class FormatDefinitionJaNein : public FormatDefinitionBasis {
 public:
  explicit FormatDefinitionJaNein(const FormatBeschreibungJaNein& beschreibung);

  int pruefe(const FormatPruefKontext& kontext, const IMetaDataValidierung& meta) const override;
  int getTypCode() const override { return 5; }
  std::string konvertiere(const std::string& wert, const DarstellungsOptionen& optionen,
                          bool zuDarstellung, const IDefdatenSteuernummer* defdaten) const override;
  // The own yes text sorts before everything else; presentation texts play no part.
  int vergleiche(const std::string& a, const std::string& b) const override;

 private:
  std::string wertWahr_;
  std::string wertFalsch_;
};

}  // namespace zelvarrules_52_0
