// The host objects of one processing request, as the data-processing service meets them: the
// request with its transfer document, transfer data and transfer header, the data blocks the
// plug-in hands back to it, the result list the steps write findings into, and the host's
// definition data (tax offices, Land codes, tax-number formats).
//
// Ownership: the request owns the block list handed to setNutzdaten; an entry made by
// IFehlerliste::createEintrag and the format and procedure objects made by IDefdaten belong to
// the caller, who deletes them. Everything else is borrowed for the call it is handed to.
// Texts are UTF-8 byte strings. The objects of one request are used by one host thread at a
// time; separate requests are independent.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/visibility.h"

namespace ivra::plugin2::iface {

class IPrintDatenIterator;

// One data block as the host sees it.
class IVRA_EXPORT INutzdatenblock {
 public:
  virtual ~INutzdatenblock();
  virtual const std::string& getNutzdatenTicket() const = 0;
  // A new cursor over the block's field values as the print engine reads them; the caller
  // owns it, and it must not outlive the block.
  virtual IPrintDatenIterator* createPrintIterator() const = 0;
};

// The block list of a request; the plug-in's own list type stands behind it.
class IVRA_EXPORT INutzdaten {
 public:
  virtual ~INutzdaten();
  // Writes the list to the host logger.
  virtual void dump() const = 0;
  virtual std::size_t getAnzahl() const = 0;
  // The block at a 0-based index below getAnzahl(); std::out_of_range otherwise.
  virtual const INutzdatenblock& getNutzdatenblock(std::size_t index) const = 0;
};

// A field instance as the print engine sees it. The host never deletes one through this
// interface, so it has no destructor slot.
class IVRA_EXPORT IPrintIdentifier {
 public:
  virtual const std::string& getName() const = 0;
  virtual const std::vector<int>& getIndices() const = 0;
  virtual int getDatensatzIndex() const = 0;
  // The delivery index; the plug-in always answers "DEFAULT".
  virtual const std::string& getIndexLieferung() const = 0;

 protected:
  ~IPrintIdentifier() = default;
};

// Cursor over the field instances of a block for the print engine: while hasNext, read, then
// next. The identifier points into the block.
class IVRA_EXPORT IPrintDatenIterator {
 public:
  virtual ~IPrintDatenIterator();
  virtual bool hasNext() = 0;
  virtual void next() = 0;
  virtual const IPrintIdentifier* getPrintIdentifier() = 0;
  virtual std::string getWert() = 0;
};

// The print output taken in memory instead of files.
class IVRA_EXPORT IPdfAusgabe {
 public:
  virtual ~IPdfAusgabe();
  // One finished document under its output name.
  virtual void addDokument(const std::string& name, const std::string& inhalt) = 0;
};

// The transfer header of the submission. The host keeps it; the plug-in reads it and writes
// the receiver back.
class IVRA_EXPORT ITransferHeader {
 public:
  virtual ~ITransferHeader();
  virtual const std::string& getDatenart() const = 0;
  virtual const std::string& getHerstellerId() const = 0;
  // Non-empty in a test delivery.
  virtual const std::string& getTestmerker() const = 0;
  virtual const std::string& getHashcode() const = 0;
  virtual const std::string& getUebermittlungszeitpunkt() const = 0;
  virtual const std::string& getVersandart() const = 0;
  virtual bool isSigniert() const = 0;
  virtual const std::string& getEmpfaenger() const = 0;
  virtual const std::string& getEmpfaengerId() const = 0;
  virtual void setEmpfaenger(const std::string& empfaenger) = 0;
  virtual void setEmpfaengerId(const std::string& empfaengerId) = 0;
};

// Flags, file names and the transfer header of one request.
class IVRA_EXPORT ITransferDaten {
 public:
  virtual ~ITransferDaten();
  virtual const ITransferHeader& getTransferHeader() const = 0;
  virtual ITransferHeader& getTransferHeader() = 0;
  // A test delivery rather than a real case.
  virtual bool isTestfall() const = 0;
  // Rule kinds: date rules on or off, and with date rules on all rules or only those.
  virtual bool withDateRules() const = 0;
  virtual bool withAllRules() const = 0;
  // Whether the release-date rules may be switched off, and whether only for exempt
  // manufacturers.
  virtual bool isFreigabeAbschaltungErlaubt() const = 0;
  virtual bool isAbschaltungNurFuerAusnahmen() const = 0;
  virtual bool isDruckAngefordert() const = 0;
  virtual bool isVorschau() const = 0;
  // The PDF file name of the print output; may hold the placeholder "%t" for the ticket.
  virtual const std::string& getPdfDateiname() const = 0;
  virtual const std::string& getFusstext() const = 0;
  // The in-memory print output, or null when the output goes to files.
  virtual IPdfAusgabe* getPdfAusgabe() const = 0;
};

// Where a part of the request's own transfer text lies: start and length in bytes.
using TextBereich = std::pair<const char*, std::size_t>;

class IVRA_EXPORT IProcessingRequest {
 public:
  virtual ~IProcessingRequest();
  // The transfer document, held by the request.
  virtual const std::string& getXml() const = 0;
  virtual ITransferDaten& getTransferDaten() = 0;
  // The block list the read handed over, or null.
  virtual INutzdaten* getNutzdaten() = 0;
  // Takes ownership of the list (and deletes one handed over earlier).
  virtual void setNutzdaten(INutzdaten* nutzdaten) = 0;
  // The DatenTeil's raw inner text inside getXml(); the pair lives only during the call.
  virtual void setDatenTeil(const TextBereich* bereich) = 0;
};

// Pairs of (index-field name, value) of the containers enclosing a field.
using ContainerWerte = std::vector<std::pair<std::string, std::string>>;

// One entry of the result list, filled by its setters before it is added.
class IVRA_EXPORT IFehlerEintrag {
 public:
  virtual ~IFehlerEintrag();
  virtual void setNutzdatenTicket(const std::string& wert) = 0;
  virtual void setFeldPfad(const std::string& wert) = 0;
  virtual void setFeldIndex(const std::string& wert) = 0;
  virtual void setErsterIndex(const std::string& wert) = 0;
  virtual void setDatensatzIndex(const std::string& wert) = 0;
  virtual void setPrivateKennnummer(const std::string& wert) = 0;
  virtual void setVordruckZeilennummer(const std::string& wert) = 0;
  virtual void setContainerWerte(const ContainerWerte& werte) = 0;
  virtual void setRegelName(const std::string& wert) = 0;
  virtual void setFehlerId(const std::string& wert) = 0;
  virtual void setText(const std::string& wert) = 0;
};

// The host's result list of one request.
class IVRA_EXPORT IFehlerliste {
 public:
  virtual ~IFehlerliste();
  // A new, empty entry; the caller owns it and deletes it after adding it.
  virtual IFehlerEintrag* createEintrag() = 0;
  // Adds a copy of the entry as a plausibility error or a hint.
  virtual void addFehler(const IFehlerEintrag& eintrag) = 0;
  virtual void addHinweis(const IFehlerEintrag& eintrag) = 0;
  // A rule error of a block, with and without a text of its own.
  virtual void addRegelFehler(const std::string& nutzdatenTicket, int regelNummer,
                              const std::string& text) = 0;
  virtual void addRegelFehlerOhneText(const std::string& nutzdatenTicket, int regelNummer) = 0;
  // An entry given by its eleven values, in the order of the entry's setters.
  virtual void addEintrag(const std::string& nutzdatenTicket, const std::string& feldPfad,
                          const std::string& feldIndex, const std::string& ersterIndex,
                          const std::string& datensatzIndex,
                          const std::string& privateKennnummer,
                          const std::string& vordruckZeilennummer,
                          const ContainerWerte& containerWerte, const std::string& regelName,
                          const std::string& fehlerId, const std::string& text) = 0;
};

// Surface format of the tax numbers of one Land.
class IVRA_EXPORT IFormatierung {
 public:
  virtual ~IFormatierung();
  virtual int getStellenBezirk() const = 0;
  virtual int getStellenFinanzamt() const = 0;
  virtual int getStellenWeitere() const = 0;
  virtual int getStellenUnterscheidungsnummer() const = 0;
  virtual std::string getPraefix() const = 0;
  virtual std::string getTrennerNachFinanzamt() const = 0;
  virtual std::string getTrennerNachBezirk() const = 0;
  virtual std::string getTrennerVorPruefziffer() const = 0;
};

// A check-digit procedure of tax numbers.
class IVRA_EXPORT IPruefziffernverfahren {
 public:
  virtual ~IPruefziffernverfahren();
  virtual std::string getName() const = 0;
  virtual std::vector<int> getFaktoren() const = 0;
  virtual std::vector<int> getSummanden() const = 0;
};

// Negative patterns of a Land: (regular expression, description).
using Negativmuster = std::vector<std::pair<std::string, std::string>>;

// The host's definition data. The objects made by getFormatierung and getPruefziffernverfahren
// belong to the caller; for a Land the data do not know both raise std::runtime_error naming
// it rather than answer null.
class IVRA_EXPORT IDefdaten {
 public:
  virtual ~IDefdaten();
  // The office's name lines and address texts; 0 when the office is known.
  virtual int getFinanzamt(const std::string& bufaNummer, std::string& name1, std::string& name2,
                           std::string& strasse, std::string& plz, std::string& ort,
                           bool mitAdresse) const = 0;
  // The tax number in its Land-specific display form; 0 on success.
  virtual int konvertiereSteuernummer(const std::string& steuernummer,
                                      std::string& anzeige) const = 0;
  // The Einheitswert-Aktenzeichen in the form of a notice; 0 on success.
  virtual int convertToBescheidEWAz(const std::string& aktenzeichen,
                                    std::string& bescheidForm) const = 0;
  virtual IFormatierung* getFormatierung(int landNummer) const = 0;
  virtual IPruefziffernverfahren* getPruefziffernverfahren(int landNummer, int bufaNummer,
                                                           int bezirksNummer) const = 0;
  // The Land code of the Land number; empty when the Land is not known.
  virtual void getLaenderkuerzel(std::string& kuerzel, int landNummer) const = 0;
  virtual void getNegativmuster(Negativmuster& muster, int landNummer) const = 0;
  virtual bool istBufaNrBekannt(int bufaNummer) const = 0;
  virtual bool istLaenderkuerzelBekannt(const std::string& kuerzel) const = 0;
  virtual bool pruefeZahlenpaar(int erste, int zweite) const = 0;
};

}  // namespace ivra::plugin2::iface
