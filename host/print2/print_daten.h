// IPrintDaten is the plug-in's print data of one data block as the print engine reads it: the
// block's field instances and values, the form's field meta data for them, and the request's
// transfer data and definition data. The plug-in makes one per block and hands it to the PDF
// creation; the engine and the plug-in's print classes borrow it for that call.
// Identifiers handed in must be the plug-in's own (those its iterators hand out); texts are
// UTF-8. One print call uses it on one thread.
#pragma once

#include <memory>
#include <string>

#include "host/processing_interfaces.h"
#include "platform/visibility.h"

namespace ivra::plugin2::iface {

class IVRA_EXPORT IPrintDaten {
 public:
  virtual ~IPrintDaten();
  // The value of a field instance; "" when the block holds none.
  virtual std::string getWert(const IPrintIdentifier& identifier) = 0;
  // A new cursor over the block's field instances in print order; the caller owns it.
  virtual IPrintDatenIterator* createIterator() = 0;
  // The path text of an instance for messages.
  virtual std::string getPfad(const IPrintIdentifier& identifier) = 0;
  // Sachbereich-Kennzahl lookups of the form's meta data: getSbKz gives the Sachbereich,
  // getSbKzText the Kennzahl; "" when the field has none.
  virtual std::string getSbKzText(const IPrintIdentifier& identifier) = 0;
  // The field's format name ("Zahl", "GeldBetragMitCent", "Datum", a predefined type, ...).
  virtual std::string getFeldtyp(const IPrintIdentifier& identifier) = 0;
  virtual std::string getSbKz(const IPrintIdentifier& identifier) = 0;
  // The display text of an enumeration value; the value itself when there is none.
  virtual std::string getOberflaechenwert(const std::string& feldName,
                                          const std::string& wert) = 0;
  virtual std::string getSonderdruck(const IPrintIdentifier& identifier) = 0;
  // The number or date pattern of the field; "" when it has none.
  virtual std::string getFormat(const IPrintIdentifier& identifier) = 0;
  // The number of decimals; -1 when the field has none.
  virtual int getNachkommastellen(const IPrintIdentifier& identifier) = 0;
  // The reference id of a field marked by the reference data; "" when unmarked.
  virtual std::string getReferenzId(const IPrintIdentifier& identifier) = 0;
  virtual bool reserved1() = 0;
  virtual bool reserved2() = 0;
  virtual bool isK47DV() = 0;
  virtual bool hasRabeDaten() = 0;
  virtual ITransferDaten* getTransferDaten() = 0;
  virtual IDefdaten* getDefdaten() = 0;
  virtual const INutzdatenblock* getNutzdatenblock() = 0;
  // A cursor that starts at the first instance of the field path and runs to the end of the
  // block; false and the output untouched when the block has no such instance.
  virtual bool getFeldIterator(const std::string& feldPfad,
                               std::shared_ptr<IPrintDatenIterator>& iterator) = 0;
  virtual bool existsFeld(const std::string& feldPfad) = 0;
  // The path of a field id from the form's meta data; false when the id is unknown.
  virtual bool getPfadName(const std::string& feldId, std::string& pfad) = 0;
  // 0-based position of the block in the request and number of blocks.
  virtual int getNutzdatenblockIndex() = 0;
  virtual int getNutzdatenblockAnzahl() = 0;
  // The output file name of the block (backslash separators, or the in-memory output's name).
  virtual std::string getDateiname() = 0;
  virtual void setPrintStatus(bool printing) = 0;
  // The value of the one instance of a field id; AbortPrintException for an unknown id.
  virtual std::string getEindeutigerWert(const std::string& feldId) = 0;
};

}  // namespace ivra::plugin2::iface
