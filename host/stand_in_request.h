// The stand-in host's objects of one processing request: the transfer header and transfer
// data with plain values the caller sets, the in-memory print output, and the request that
// holds the transfer document, takes the block list the read hands over and records where the
// DatenTeil lies.
//
// The header records every receiver write in order, so that tests see what the plug-in wrote
// and when. The request owns its block list and its transfer data; the caller keeps the
// request alive for the read, process and print of the submission.
// One request is used by one thread at a time.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/processing_interfaces.h"
#include "platform/visibility.h"

namespace ivra::plugin2::host {

struct TransferHeaderWerte {
  std::string datenart = "UStVA";
  std::string herstellerId;
  std::string testmerker;
  std::string hashcode;
  std::string uebermittlungszeitpunkt;
  std::string versandart;
  bool signiert = false;
  std::string empfaenger;
  std::string empfaengerId;
};

class IVRA_EXPORT StandInTransferHeader : public iface::ITransferHeader {
 public:
  StandInTransferHeader() = default;
  explicit StandInTransferHeader(TransferHeaderWerte werte) : werte_(std::move(werte)) {}
  ~StandInTransferHeader() override;

  TransferHeaderWerte& werte() { return werte_; }
  const TransferHeaderWerte& werte() const { return werte_; }
  // Every setEmpfaenger / setEmpfaengerId call in order: ("Empfaenger" | "EmpfaengerId", value).
  const std::vector<std::pair<std::string, std::string>>& schreibvorgaenge() const {
    return schreibvorgaenge_;
  }

  const std::string& getDatenart() const override { return werte_.datenart; }
  const std::string& getHerstellerId() const override { return werte_.herstellerId; }
  const std::string& getTestmerker() const override { return werte_.testmerker; }
  const std::string& getHashcode() const override { return werte_.hashcode; }
  const std::string& getUebermittlungszeitpunkt() const override {
    return werte_.uebermittlungszeitpunkt;
  }
  const std::string& getVersandart() const override { return werte_.versandart; }
  bool isSigniert() const override { return werte_.signiert; }
  const std::string& getEmpfaenger() const override { return werte_.empfaenger; }
  const std::string& getEmpfaengerId() const override { return werte_.empfaengerId; }
  void setEmpfaenger(const std::string& empfaenger) override;
  void setEmpfaengerId(const std::string& empfaengerId) override;

 private:
  TransferHeaderWerte werte_;
  std::vector<std::pair<std::string, std::string>> schreibvorgaenge_;
};

// The flags and texts of the transfer data, with the defaults of a real case checked by all
// rules without printing.
struct TransferDatenWerte {
  bool testfall = false;
  bool withDateRules = true;
  bool withAllRules = true;
  bool freigabeAbschaltungErlaubt = false;
  bool abschaltungNurFuerAusnahmen = false;
  bool druckAngefordert = false;
  bool vorschau = false;
  std::string pdfDateiname;
  std::string fusstext;
};

// The print output kept in memory: every document with its name, in order.
class IVRA_EXPORT RecordingPdfAusgabe : public iface::IPdfAusgabe {
 public:
  ~RecordingPdfAusgabe() override;
  void addDokument(const std::string& name, const std::string& inhalt) override;
  const std::vector<std::pair<std::string, std::string>>& dokumente() const { return dokumente_; }

 private:
  std::vector<std::pair<std::string, std::string>> dokumente_;
};

class IVRA_EXPORT StandInTransferDaten : public iface::ITransferDaten {
 public:
  StandInTransferDaten() = default;
  StandInTransferDaten(TransferDatenWerte werte, TransferHeaderWerte header)
      : werte_(std::move(werte)), header_(std::move(header)) {}
  ~StandInTransferDaten() override;

  TransferDatenWerte& werte() { return werte_; }
  const TransferDatenWerte& werte() const { return werte_; }
  StandInTransferHeader& header() { return header_; }
  const StandInTransferHeader& header() const { return header_; }
  // The in-memory print output (borrowed; must outlive the transfer data), or null.
  void setPdfAusgabe(iface::IPdfAusgabe* ausgabe) { pdfAusgabe_ = ausgabe; }

  const iface::ITransferHeader& getTransferHeader() const override { return header_; }
  iface::ITransferHeader& getTransferHeader() override { return header_; }
  bool isTestfall() const override { return werte_.testfall; }
  bool withDateRules() const override { return werte_.withDateRules; }
  bool withAllRules() const override { return werte_.withAllRules; }
  bool isFreigabeAbschaltungErlaubt() const override { return werte_.freigabeAbschaltungErlaubt; }
  bool isAbschaltungNurFuerAusnahmen() const override {
    return werte_.abschaltungNurFuerAusnahmen;
  }
  bool isDruckAngefordert() const override { return werte_.druckAngefordert; }
  bool isVorschau() const override { return werte_.vorschau; }
  const std::string& getPdfDateiname() const override { return werte_.pdfDateiname; }
  const std::string& getFusstext() const override { return werte_.fusstext; }
  iface::IPdfAusgabe* getPdfAusgabe() const override { return pdfAusgabe_; }

 private:
  TransferDatenWerte werte_;
  StandInTransferHeader header_;
  iface::IPdfAusgabe* pdfAusgabe_ = nullptr;
};

class IVRA_EXPORT StandInProcessingRequest : public iface::IProcessingRequest {
 public:
  explicit StandInProcessingRequest(std::string xml,
                                    StandInTransferDaten transferDaten = StandInTransferDaten());
  ~StandInProcessingRequest() override;
  StandInProcessingRequest(const StandInProcessingRequest&) = delete;
  StandInProcessingRequest& operator=(const StandInProcessingRequest&) = delete;

  const std::string& getXml() const override { return xml_; }
  iface::ITransferDaten& getTransferDaten() override { return transferDaten_; }
  iface::INutzdaten* getNutzdaten() override { return nutzdaten_.get(); }
  void setNutzdaten(iface::INutzdaten* nutzdaten) override;
  void setDatenTeil(const iface::TextBereich* bereich) override;

  StandInTransferDaten& transferDaten() { return transferDaten_; }
  // How often the DatenTeil was handed over, and the last range as offset and length inside
  // the transfer text (a range outside it raises std::out_of_range when handed over).
  int datenTeilAufrufe() const { return datenTeilAufrufe_; }
  bool hatDatenTeil() const { return hatDatenTeil_; }
  std::size_t datenTeilOffset() const { return datenTeilOffset_; }
  std::size_t datenTeilLaenge() const { return datenTeilLaenge_; }
  std::string datenTeil() const { return xml_.substr(datenTeilOffset_, datenTeilLaenge_); }

 private:
  std::string xml_;
  StandInTransferDaten transferDaten_;
  std::unique_ptr<iface::INutzdaten> nutzdaten_;
  int datenTeilAufrufe_ = 0;
  bool hatDatenTeil_ = false;
  std::size_t datenTeilOffset_ = 0;
  std::size_t datenTeilLaenge_ = 0;
};

}  // namespace ivra::plugin2::host
