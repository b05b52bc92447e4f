// The S-XML element table of the UStVA 2018 form and the form's S-XML reader and writer,
// which bind the runtime's SXMLReader and SXMLWriter to that table and to the form's data
// kind. The table is derived from the form's container and field tables when the library is
// loaded and lives until it is unloaded, so it outlives the meta data that owns the reader
// and writer. Table, reader and writer are read-only: any thread may use them at once.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "rules/meta/meta_interfaces.h"
#include "rules/meta/meta_tabellen.h"
#include "rules/xml/sxml_element_info.h"
#include "rules/xml/sxml_reader.h"
#include "rules/xml/sxml_writer.h"

namespace ivra_ustva_2018 {

// The element table of a form with one top-level container: the root element (its first
// container), the root's "version" and "art" attributes as extra data, then every further
// container followed by its own fields in field-table order. The fields of the root come
// right after those of the first container below it, the order of the payload document.
zelvarrules_52_0::SXMLElementTabelle erzeugeSXMLElementTabelle(
    const zelvarrules_52_0::MetaContainerZeile* container,
    const zelvarrules_52_0::MetaFeldZeile* felder);

// The form's 129 rows, built from its tables on first use, once; any thread. The reader and
// the writer ask for it when they first read or write (most runs do neither).
const zelvarrules_52_0::SXMLElementTabelle& sxmlElementTabelle();

class SXMLReader_ivra_ustva_2018 : public zelvarrules_52_0::IXMLReader {
 public:
  // The data kind is borrowed and must outlive the reader.
  explicit SXMLReader_ivra_ustva_2018(const zelvarrules_52_0::IMetaDatenartVZApp& meta);
  ~SXMLReader_ivra_ustva_2018() override;

  void read(const std::string& xml, zelvarrules_52_0::XMLReaderErgebnis& ergebnis,
            zelvarrules_52_0::ILogger* logger,
            std::vector<zelvarrules_52_0::Einlesefehler>& fehler) const override;

 private:
  const zelvarrules_52_0::IMetaDatenartVZApp& meta_;
};

class SXMLWriter_ivra_ustva_2018 : public zelvarrules_52_0::IXMLWriter {
 public:
  // The data kind is borrowed and must outlive the writer.
  explicit SXMLWriter_ivra_ustva_2018(const zelvarrules_52_0::IMetaDatenartVZApp& meta);
  ~SXMLWriter_ivra_ustva_2018() override;

  std::string write(const zelvarrules_52_0::IDaten& daten,
                    const std::map<std::string, std::string>& zusatzdaten,
                    const zelvarrules_52_0::ISteuerungsInformation* steuerungsInformation,
                    const zelvarrules_52_0::XMLWriterModus& modus,
                    zelvarrules_52_0::ILogger* logger) const override;

 private:
  const zelvarrules_52_0::IMetaDatenartVZApp& meta_;
};

}  // namespace ivra_ustva_2018
