// FormatDefinitionZahl is the format of number fields: plain numbers ("Zahl") and money
// amounts with or without cents ("GeldBetragMitCent", "GeldBetragOhneCent"). It checks a
// value in presentation form (decimal separator "." or "," as the presentation options say)
// against sign rules, zero, integer digits, decimals, leading zeros, length and value range,
// reports each violation under its own key with a catalogue text chosen by the kind of
// number, converts the decimal separator, compares values as exact fractions and gives the
// text of zero. Type code 0.
// Built once per field and immutable afterwards; safe for concurrent use.
#pragma once

#include <boost/any.hpp>
#include <cstdint>
#include <optional>
#include <string>

#include "rules/core/rational_number.h"
#include "rules/core/tvx_rational_number.h"
#include "rules/format/format_definition_basis.h"
#include "rules/format/zahl_aufbau.h"

namespace zelvarrules_52_0 {

// Generated descriptor; -1 means "not given" / "no limit".
struct FormatBeschreibungZahl {
  bool nurMinusVorzeichen;
  bool nullErlaubt;
  bool fuehrendeNullenErlaubt;
  std::int32_t anzahlVorkommastellen;
  std::int32_t nachkommastellen;     // n
  std::int32_t nachkommastellenBis;  // m
  std::int32_t minLaenge;
  std::int32_t minLaengeEigenschaft;
  std::int32_t maxLaenge;
  std::int32_t maxLaengeEigenschaft;
  bool istGeldbetrag;
  const char* minWert;  // decimal text with "."; may be empty
  const char* maxWert;
};

class FormatDefinitionZahl : public FormatDefinitionBasis, public IVorzeichenFormat {
 public:
  explicit FormatDefinitionZahl(const FormatBeschreibungZahl& beschreibung);

  // Throws std::runtime_error ("Pattern ... nicht valide") for a descriptor with 0 < m < n.
  int pruefe(const FormatPruefKontext& kontext, const IMetaDataValidierung& meta) const override;
  std::string getNullDarstellung(const IMetaDataValidierung& meta,
                                 const DarstellungsInformation& darstellung) const override;
  int getTypCode() const override { return 0; }
  std::string konvertiere(const std::string& wert, const DarstellungsOptionen& optionen,
                          bool zuDarstellung, const IDefdatenSteuernummer* defdaten) const override;
  int vergleiche(const std::string& a, const std::string& b) const override;

  bool isNurMinusVorzeichen() const override { return nurMinusVorzeichen_; }
  // The error text of one check (numbers 1 to 14 of the check steps) with every placeholder
  // filled, for the decimal separator in effect.
  std::string fehlertext(int pruefNummer, const FormatPruefKontext& kontext) const;

 private:
  int katalogNummer(int pruefNummer) const;
  std::string fuelleText(const std::string& text, char trenner) const;
  std::string fehlertext(int pruefNummer, const FormatPruefKontext& kontext, char trenner) const;

  bool nurMinusVorzeichen_;
  bool nullErlaubt_;
  bool fuehrendeNullenErlaubt_;
  int anzahlVorkommastellen_;
  int n_;
  int m_;
  int minLaenge_;
  int maxLaenge_;
  bool istGeldbetrag_;
  std::string minWertText_;
  std::string maxWertText_;
  RationalNumber minWert_;
  RationalNumber maxWert_;
  // The shape of the decimals, where the format fixes them; of the integer part, where the
  // format limits its digits (more than none).
  std::optional<ZahlAufbau> nachkomma_;
  std::optional<ZahlAufbau> vorkomma_;
  std::string nullText_;
};

}  // namespace zelvarrules_52_0
