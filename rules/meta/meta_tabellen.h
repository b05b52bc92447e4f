// The records of the generated meta tables of a data kind: one header, a container table and
// field tables, each table ending with a row whose path is null, plus the annotation lists
// and SbKz entries the rows point to. Generated code fills them as constant aggregates in
// source order; all texts are borrowed, zero-terminated UTF-8 and live for the process.
// Plain read-only data: share freely across threads.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace zelvarrules_52_0 {

// One annotation; a null key ends the list, a null value stands for "".
struct AnnotationEintrag {
  const char* key;
  const char* value;
};

struct MetaDatenartBeschreibung {
  const char* laufzeitVersion;  // last part of the data kind's name
  char dezimaltrenner;
  const char* datenart;
  std::int32_t vz;            // 0: no assessment period
  std::int32_t vzBeginnJahr;  // 1 January of this year starts the period; 1400 to 9999
  const char* appVersion;
  const char* anwendung;
  const char* version;
  const char* branchUrsprung;
  bool vzBasiert;
  bool eXMLRootGroupLevelAsRoot;
  const char* eXMLRootElementName;
  const char* eXMLSchemaSpecificationVersion;
  const char* dvlNamespace;
  const char* anhaengeVersion;
  const char* anhaengeNamespace;
  bool k47dv;
  const AnnotationEintrag* annotationen;  // may be null
};

// Every container's parent must stand earlier in the table.
struct MetaContainerZeile {
  const char* pfad;
  std::int32_t maxIndex;                  // 0: none
  const char* usbIndexNamen;              // comma-separated names or paths; "" none
  std::int32_t maxUsb;                    // -1: none
  const char* usbIndexFeldPfad;           // read for top-level containers only; "" none
  const AnnotationEintrag* annotationen;  // may be null
};

// The indices of the repeated levels, outermost first, and the SbKz with its description.
struct SbKzZeile {
  std::int32_t indices[5];
  const char* sbKz;
  const char* sbKzText;
};

struct MetaFeldZeile {
  std::int32_t interneNr;
  const char* uniqueName;
  const char* pfad;
  std::int32_t maxZeile;
  std::int32_t formatTyp;          // factory code of the format definition
  const void* formatBeschreibung;  // the format record that code reads
  const char* formatKennzeichen;
  const char* sonderdruck;
  const char* eingefuegtKennzeichen;
  const char* vordruckZeilennummer;
  bool transientField;
  bool explicitlyMandatory;
  const char* indexFieldRequired4SbKzQuery;  // path or unique name; may be null
  bool indexField;
  std::int32_t hierarchyLevel4UsbMapping;
  std::uint64_t sbKzRepetition1Anzahl;
  const std::int32_t* sbKzRepetition1;  // may be null
  std::uint64_t sbKzAnzahl;
  const SbKzZeile* sbKz;  // may be null
  const char* customErrorMessageForRequired;
  const AnnotationEintrag* annotationen;  // may be null
};

// The annotations as a map; a repeated key takes the later value. Null gives an empty map.
std::map<std::string, std::string> annotationenAlsMap(const AnnotationEintrag* eintraege);

// A borrowed text of a row; null reads as "".
inline std::string zeilenText(const char* text) { return text == nullptr ? std::string() : text; }

// The text after the last "/", the whole path when it has none.
std::string letztesPfadsegment(const std::string& pfad);
// The text before the last "/"; "" for a top-level path or a text without "/".
std::string parentPath(const std::string& pfad);
// The text after the leading "/" up to the next "/".
std::string getErstesPfadsegment(const std::string& pfad);

}  // namespace zelvarrules_52_0
