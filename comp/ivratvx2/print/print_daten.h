// PrintDaten is the print data of one data block: what the host's print engine and the
// plug-in's print classes read of the block (field instances and values), of the form's field
// meta data (field type, format, decimals, Sachbereich-Kennzahl, display values) and of the
// request (transfer data, definition data, output file name, block position).
//
// Constructing it prepares the block for print, for good: repeated groups whose container has
// an index field get the index field's default value where it is missing, and their context
// indices become the rank of the index value (numeric order for "Zahl" index fields, the order
// of the enumeration for "Enumeration" ones, byte order otherwise); reference ids move to the
// new identifiers. Two instances with equal index values meet on one identifier and only the
// first in map order is kept; the UStVA form has no index fields, so this never happens for it.
// A conversion error of a "Zahl" index value leaves the constructor.
//
// Nothing handed in is owned: block, validator, transfer data and definition data must outlive
// the object, which belongs to one block's PDF call on one thread.
//
// Three helpers live beside it for the print classes: three-character codes, the decoded size
// of a base64 text, and the transfer namespace.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "comp/ivratvx2/tvx_daten.h"
#include "host/print2/print_daten.h"
#include "host/processing_interfaces.h"
#include "rules/core/runtime_interfaces.h"
#include "rules/format/darstellungs_information.h"

namespace ivra::tvx2 {

class PrintDaten : public plugin2::iface::IPrintDaten {
 public:
  // The validator may be null: then the block is taken as it is and every meta lookup finds
  // nothing.
  PrintDaten(TVXDaten* block, int blockIndex, int blockAnzahl,
             const zelvarrules_52_0::IERValidator* validator,
             plugin2::iface::ITransferDaten* transferDaten, const std::string& dateiname,
             plugin2::iface::IDefdaten* defdaten);
  ~PrintDaten() override;
  PrintDaten(const PrintDaten&) = delete;
  PrintDaten& operator=(const PrintDaten&) = delete;

  // Identifiers that are not the plug-in's own read as absent.
  std::string getWert(const plugin2::iface::IPrintIdentifier& identifier) override;
  plugin2::iface::IPrintDatenIterator* createIterator() override;
  std::string getPfad(const plugin2::iface::IPrintIdentifier& identifier) override;
  // "" while the print status is set.
  std::string getSbKzText(const plugin2::iface::IPrintIdentifier& identifier) override;
  std::string getFeldtyp(const plugin2::iface::IPrintIdentifier& identifier) override;
  std::string getSbKz(const plugin2::iface::IPrintIdentifier& identifier) override;
  // The display text of an enumeration value; the value itself for any other field and for a
  // key the enumeration does not define.
  std::string getOberflaechenwert(const std::string& feldName, const std::string& wert) override;
  std::string getSonderdruck(const plugin2::iface::IPrintIdentifier& identifier) override;
  std::string getFormat(const plugin2::iface::IPrintIdentifier& identifier) override;
  // -1 for a described field without decimals, 0 for a field the meta data do not describe.
  int getNachkommastellen(const plugin2::iface::IPrintIdentifier& identifier) override;
  std::string getReferenzId(const plugin2::iface::IPrintIdentifier& identifier) override;
  bool reserved1() override { return false; }
  bool reserved2() override { return false; }
  bool isK47DV() override;
  bool hasRabeDaten() override;
  plugin2::iface::ITransferDaten* getTransferDaten() override { return transferDaten_; }
  plugin2::iface::IDefdaten* getDefdaten() override { return defdaten_; }
  const plugin2::iface::INutzdatenblock* getNutzdatenblock() override { return block_; }
  bool getFeldIterator(const std::string& feldPfad,
                       std::shared_ptr<plugin2::iface::IPrintDatenIterator>& iterator) override;
  bool existsFeld(const std::string& feldPfad) override;
  bool getPfadName(const std::string& feldId, std::string& pfad) override;
  int getNutzdatenblockIndex() override { return blockIndex_; }
  int getNutzdatenblockAnzahl() override { return blockAnzahl_; }
  std::string getDateiname() override { return dateiname_; }
  void setPrintStatus(bool printing) override { printStatus_ = printing; }
  // ivra::print2::AbortPrintException for a field id the meta data do not know.
  std::string getEindeutigerWert(const std::string& feldId) override;

  std::string getName(const plugin2::iface::IPrintIdentifier& identifier) const;

 private:
  const zelvarrules_52_0::IMetaDatenartVZApp* meta() const;
  // The field's meta data; null (and a level-3 line, unless the name's second character is
  // '_') when the meta data do not describe it.
  const zelvarrules_52_0::IMetaFeld* feldMeta(const std::string& name) const;
  std::string sbKzAbfrage(const plugin2::iface::IPrintIdentifier& identifier, bool text);
  // The identifier of the first instance of a field path: one index of 1 per step (or two
  // without K47DV), at least one.
  TVXIdentifier ersteInstanz(const std::string& feldPfad);

  TVXDaten* block_;
  int blockIndex_;
  int blockAnzahl_;
  const zelvarrules_52_0::IERValidator* validator_;
  plugin2::iface::ITransferDaten* transferDaten_;
  plugin2::iface::IDefdaten* defdaten_;
  std::string dateiname_;
  bool printStatus_ = false;
  zelvarrules_52_0::DarstellungsInformation darstellung_;
};

// A code of three characters of the print-code alphabet, none of the words in it.
std::string generateThreeCharacterCode(const std::set<std::string>& forbiddenWords);
// The number of bytes a base64 text decodes to: three quarters (rounded down) of its bytes of
// the base64 alphabet; pads, line breaks and every other byte do not count. 0 for null.
std::uint64_t base64DecodedLength(const char* bytes, std::size_t length);
// The target namespace of the transfer format, the one the embedded schemas declare.
const char* getTransferNamespace();

}  // namespace ivra::tvx2
