// FormatDefinitionString is the format of text fields. One class serves four kinds: free
// texts ("String": length in code points, line-break rule, optional regular expression),
// closed enumerations from descriptor lists ("Enumeration", with display values and
// categories), open enumerations ("NichtAbgeschlosseneEnumeration", informative value list)
// and table enumerations (values, display values and categories from a table of the data
// kind's table cache). All answer type code 1.
// Built once per field and immutable afterwards; a table enumeration borrows its table from
// the cache, which must outlive it. Safe for concurrent use.
#pragma once

#include <boost/any.hpp>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "rules/format/format_definition_basis.h"
#include "rules/format/vorbereitetes_muster.h"
#include "rules/meta/table_cache.h"

namespace zelvarrules_52_0 {

// Generated descriptors. Lists are arrays of texts ending with a null entry.
struct FormatBeschreibungString {
  std::int32_t minLaenge;      // code points; <= 0 no limit
  std::int32_t maxLaenge;      // code points; <= 0 no limit
  std::int32_t metaMinLaenge;  // "MinLaenge" of the field meta data
  std::int32_t metaMaxLaenge;  // "MaxLaenge" of the field meta data
  const char* muster;          // expression for the whole value; "" none
  const char* fehlertext;      // text for a value that fails the expression; may be ""
  bool zeilenumbruchErlaubt;
  bool wertIgnoriert;
};

struct FormatBeschreibungEnumeration {
  const char* fehlertext;
  const char* const* werte;              // codes
  const char* const* oberflaechenwerte;  // may be null; i-th belongs to the i-th code
  const char* const* kategorieSpalten;   // may be null
  const char* const* kategorieWerte;     // per code, one value per category name
  const char* sValue;
};

struct FormatBeschreibungOffeneEnumeration {
  std::int32_t maxLaenge;
  const char* const* werte;  // may be null
};

struct FormatBeschreibungTabellenEnumeration {
  const char* fehlertext;
  const char* tabellenName;
  const char* codeSpalte;
  const char* const* kategorieSpalten;  // may be null
};

class FormatDefinitionString : public FormatDefinitionBasis {
 public:
  explicit FormatDefinitionString(const FormatBeschreibungString& beschreibung);
  // Throws std::out_of_range "invalid vector subscript" for a category list that is too short.
  explicit FormatDefinitionString(const FormatBeschreibungEnumeration& beschreibung);
  explicit FormatDefinitionString(const FormatBeschreibungOffeneEnumeration& beschreibung);
  // Throws std::out_of_range "invalid map<K, T> key" for an unknown table or column,
  // "invalid vector subscript" for a short category column, and std::invalid_argument
  // "Inconsistent table for columns <code> and <display>" for columns of different length.
  FormatDefinitionString(const FormatBeschreibungTabellenEnumeration& beschreibung,
                         const ITableCache& tableCache);

  int pruefe(const FormatPruefKontext& kontext, const IMetaDataValidierung& meta) const override;
  int getTypCode() const override { return 1; }
  std::string konvertiere(const std::string& wert, const DarstellungsOptionen& optionen,
                          bool zuDarstellung, const IDefdatenSteuernummer* defdaten) const override;
  int vergleiche(const std::string& a, const std::string& b) const override;

  bool isWertIgnoriert() const { return wertIgnoriert_; }
  int getMetaMinLaenge() const { return metaMinLaenge_; }
  int getMetaMaxLaenge() const { return metaMaxLaenge_; }
  // The own text, or the catalogue text of an invalid enumeration value when it is empty.
  std::string getFehlertext() const;
  // Codes of the table rows whose category cells are exactly these (category-column order);
  // empty for list enumerations.
  std::set<std::string> getWerteFuerKategorien(const std::vector<std::string>& kategorien) const;
  // Table: the cell of the code's first row in column codeSpalte + "." + name; list: the
  // category value of that name; "" when unknown.
  std::string getOberflaechenwert(const std::string& code, const std::string& name) const;

 private:
  enum class Art { kString, kEnumeration, kOffen, kTabelle };

  FormatDefinitionString(Art art, const std::string& feldtyp);
  void fuegeZuordnungHinzu(const std::string& code, const std::string& anzeige);
  bool istErlaubterWert(const std::string& wert, const DarstellungsOptionen* optionen) const;

  Art art_;
  int minLaenge_ = -1;
  int maxLaenge_ = -1;
  int metaMinLaenge_ = -1;
  int metaMaxLaenge_ = -1;
  VorbereitetesMuster muster_;
  std::string fehlertext_;
  bool zeilenumbruchErlaubt_ = false;
  bool wertIgnoriert_ = false;
  std::vector<std::string> codes_;
  std::unordered_set<std::string> codeMenge_;
  std::map<std::string, std::string> codeZuAnzeige_;
  std::map<std::string, std::string> anzeigeZuCode_;
  std::vector<std::string> anzeigeWerte_;
  std::map<std::string, std::map<std::string, std::string>> kategorien_;
  const Tabelle* tabelle_ = nullptr;
  std::string codeSpalte_;
  std::map<std::vector<std::string>, std::vector<std::string>> codesNachKategorie_;
};

}  // namespace zelvarrules_52_0
