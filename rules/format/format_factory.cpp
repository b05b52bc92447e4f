/*
 * Maps a numeric format code to a new format object: the switch picks both the layout under which
 * the untyped descriptor is read and the class built from it. Codes 1, 7, 8 and 9 all end in
 * FormatDefinitionString, whose constructor overload follows from the descriptor type. The table
 * cache source is called on the code 9 path only.
 */
#include "rules/format/format_factory.h"

#include "rules/format/format_definition_datum.h"
#include "rules/format/format_definition_ja_nein.h"
#include "rules/format/format_definition_string.h"
#include "rules/format/format_definition_zahl.h"

namespace zelvarrules_52_0 {

namespace {

// The cast is unchecked, so each case label must name the type the descriptor really has; the
// pointer is dereferenced and must not be null.
template <typename Beschreibung>
const Beschreibung& als(const void* beschreibung) {
  return *static_cast<const Beschreibung*>(beschreibung);
}

}  // namespace

std::unique_ptr<IFormatDefinition> createFormatDefinition(int typCode, const void* beschreibung,
                                                          const TableCacheQuelle& tableCache) {
  switch (typCode) {
    case 0:
      return std::make_unique<FormatDefinitionZahl>(als<FormatBeschreibungZahl>(beschreibung));
    case 1:
      return std::make_unique<FormatDefinitionString>(als<FormatBeschreibungString>(beschreibung));
    case 2:
      return std::make_unique<FormatDefinitionDatum>(als<FormatBeschreibungDatum>(beschreibung));
    case 3:
      return std::make_unique<FormatDefinitionDatumBereich>(
          als<FormatBeschreibungDatumBereich>(beschreibung));
    case 4:
      return std::make_unique<FormatDefinitionJa>(als<FormatBeschreibungJa>(beschreibung));
    case 5:
      return std::make_unique<FormatDefinitionJaNein>(als<FormatBeschreibungJaNein>(beschreibung));
    case 6:
      // The predefined field types get their format with the field-type verifiers.
      return nullptr;
    case 7:
      return std::make_unique<FormatDefinitionString>(
          als<FormatBeschreibungEnumeration>(beschreibung));
    case 8:
      return std::make_unique<FormatDefinitionString>(
          als<FormatBeschreibungOffeneEnumeration>(beschreibung));
    case 9:
      // The cache source runs before the format is constructed, so its exception leaves nothing to
      // release.
      return std::make_unique<FormatDefinitionString>(
          als<FormatBeschreibungTabellenEnumeration>(beschreibung), tableCache());
    default:
      return nullptr;
  }
}

}  // namespace zelvarrules_52_0
