// Test helpers of the print engine: print data over a plain list of field instances (standing
// in for the plug-in's), an allocator template for test print classes, and text extraction of
// a PDF document with pdftotext.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/print2/object_factory.h"
#include "host/print2/print_daten.h"
#include "host/stand_in_request.h"
#include "platform/temp_folder_testutil.h"

namespace ivra::print2::host::testing {

struct TestFeld {
  std::string name;
  std::vector<int> indices = {1, 1};
  std::string wert;
  std::string feldtyp = "String";
  std::string format;
  int nachkommastellen = -1;
  std::string sachbereich;
  std::string kennzahl;
  std::string referenzId;
};

// A text field of the name, indices and value.
inline TestFeld textFeld(std::string name, std::vector<int> indices, std::string wert) {
  TestFeld feld;
  feld.name = std::move(name);
  feld.indices = std::move(indices);
  feld.wert = std::move(wert);
  return feld;
}

class TestIdentifier : public plugin2::iface::IPrintIdentifier {
 public:
  explicit TestIdentifier(const TestFeld& feld) : feld_(feld) {}
  const std::string& getName() const override { return feld_.name; }
  const std::vector<int>& getIndices() const override { return feld_.indices; }
  int getDatensatzIndex() const override { return -2; }
  const std::string& getIndexLieferung() const override;

 private:
  const TestFeld& feld_;
};

class TestPrintDaten : public plugin2::iface::IPrintDaten {
 public:
  TestPrintDaten(std::vector<TestFeld> felder, std::string dateiname);
  ~TestPrintDaten() override;

  plugin2::host::StandInTransferDaten& transferDaten() { return transfer_; }
  bool printStatus() const { return printStatus_; }
  // Called at every field meta lookup; may throw to show what the engine does then.
  std::function<void(const std::string& name)> beiMetaAbfrage;

  std::string getWert(const plugin2::iface::IPrintIdentifier& identifier) override;
  plugin2::iface::IPrintDatenIterator* createIterator() override;
  std::string getPfad(const plugin2::iface::IPrintIdentifier& identifier) override;
  std::string getSbKzText(const plugin2::iface::IPrintIdentifier& identifier) override;
  std::string getFeldtyp(const plugin2::iface::IPrintIdentifier& identifier) override;
  std::string getSbKz(const plugin2::iface::IPrintIdentifier& identifier) override;
  std::string getOberflaechenwert(const std::string& feldName, const std::string& wert) override;
  std::string getSonderdruck(const plugin2::iface::IPrintIdentifier& identifier) override;
  std::string getFormat(const plugin2::iface::IPrintIdentifier& identifier) override;
  int getNachkommastellen(const plugin2::iface::IPrintIdentifier& identifier) override;
  std::string getReferenzId(const plugin2::iface::IPrintIdentifier& identifier) override;
  bool reserved1() override { return false; }
  bool reserved2() override { return false; }
  bool isK47DV() override { return false; }
  bool hasRabeDaten() override { return false; }
  plugin2::iface::ITransferDaten* getTransferDaten() override { return &transfer_; }
  plugin2::iface::IDefdaten* getDefdaten() override { return nullptr; }
  const plugin2::iface::INutzdatenblock* getNutzdatenblock() override { return nullptr; }
  bool getFeldIterator(const std::string& feldPfad,
                       std::shared_ptr<plugin2::iface::IPrintDatenIterator>& iterator) override;
  bool existsFeld(const std::string& feldPfad) override;
  bool getPfadName(const std::string& feldId, std::string& pfad) override;
  int getNutzdatenblockIndex() override { return 0; }
  int getNutzdatenblockAnzahl() override { return 1; }
  std::string getDateiname() override { return dateiname_; }
  void setPrintStatus(bool printing) override { printStatus_ = printing; }
  std::string getEindeutigerWert(const std::string& feldId) override;

 private:
  const TestFeld* finde(const plugin2::iface::IPrintIdentifier& identifier);

  std::vector<TestFeld> felder_;
  std::string dateiname_;
  plugin2::host::StandInTransferDaten transfer_;
  bool printStatus_ = false;
};

template <typename T>
class TestAllocator : public ObjectAllocatorBase {
 public:
  BaseObject* newInstance() override { return new T(); }
};

template <typename T>
void registriere(ObjectFactory& factory, const std::string& name) {
  factory.registerAllocator(name, new TestAllocator<T>());
}

// The text pdftotext reads from the document in drawing order, every run of blanks and line
// ends as one blank (a page ends with a form feed), so that wrapped lines and the turned
// watermark read on; fails the test when the tool is missing or cannot read it.
std::string pdfText(const std::string& pdf);
// The text as pdftotext lays it out in lines and columns as on the page ("-layout").
std::string pdfLayoutText(const std::string& pdf);

// A new empty directory for one test, removed with everything in it at the end.
using TempDir = ivra::testutil::TempFolder;

}  // namespace ivra::print2::host::testing
