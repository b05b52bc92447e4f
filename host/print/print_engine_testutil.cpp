/*
 * Serves print data to the print engine's tests from a plain vector of fields, and reads text back
 * out of a finished PDF. Values and meta data asked for by identifier are matched on name and
 * indices, while path lookups compare names alone and settle on the first hit. Iterators and
 * identifiers refer into the vector of the TestPrintDaten that made them, so that object has to
 * outlive them.
 */
#include "host/print/print_engine_testutil.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "host/print/page_layout.h"
#include "platform/files.h"

namespace ivra::print2::host::testing {

namespace {

// The font caches go back at the end of the test program, so the leak check sees none.
class SchriftCaches : public ::testing::Environment {
 public:
  void TearDown() override { releaseFontCaches(); }
};
// Registration happens during static initialisation, so no test has to ask for it. GoogleTest
// takes ownership of the object.
const ::testing::Environment* const kSchriftCaches =
    ::testing::AddGlobalTestEnvironment(new SchriftCaches());

// getPrintIdentifier and getWert index without a bounds check, so hasNext() has to be true before
// either is called.
class TestIterator : public plugin2::iface::IPrintDatenIterator {
 public:
  TestIterator(const std::vector<TestFeld>& felder, std::size_t start)
      : felder_(felder), position_(start) {}
  bool hasNext() override { return position_ < felder_.size(); }
  void next() override { ++position_; }
  const plugin2::iface::IPrintIdentifier* getPrintIdentifier() override {
    // Each call replaces the identifier held here, so the pointer from an earlier call dangles
    // afterwards.
    aktuell_ = std::make_unique<TestIdentifier>(felder_[position_]);
    return aktuell_.get();
  }
  std::string getWert() override { return felder_[position_].wert; }

 private:
  const std::vector<TestFeld>& felder_;
  std::size_t position_;
  std::unique_ptr<TestIdentifier> aktuell_;
};

}  // namespace

const std::string& TestIdentifier::getIndexLieferung() const {
  static const std::string kDefault = "DEFAULT";
  return kDefault;
}

TestPrintDaten::TestPrintDaten(std::vector<TestFeld> felder, std::string dateiname)
    : felder_(std::move(felder)), dateiname_(std::move(dateiname)) {}

TestPrintDaten::~TestPrintDaten() = default;

const TestFeld* TestPrintDaten::finde(const plugin2::iface::IPrintIdentifier& identifier) {
  // Runs before the search, so it also sees names that are not found. getWert comes through here
  // too, not only the meta getters.
  if (beiMetaAbfrage) beiMetaAbfrage(identifier.getName());
  for (const TestFeld& feld : felder_) {
    // Indices must agree in length as well as in value: {1} does not find a field stored with {1,
    // 1}.
    if (feld.name == identifier.getName() && feld.indices == identifier.getIndices()) return &feld;
  }
  return nullptr;
}

std::string TestPrintDaten::getWert(const plugin2::iface::IPrintIdentifier& identifier) {
  const TestFeld* feld = finde(identifier);
  return feld == nullptr ? std::string() : feld->wert;
}

plugin2::iface::IPrintDatenIterator* TestPrintDaten::createIterator() {
  // Nothing here keeps the pointer, so releasing the iterator falls to the caller.
  return new TestIterator(felder_, 0);
}

std::string TestPrintDaten::getPfad(const plugin2::iface::IPrintIdentifier& identifier) {
  return identifier.getName();
}

// An unknown field gives the fallback, a known one its member unchanged. For getNachkommastellen
// that means 0 when not found, but -1 for a field left at its default.
#define IVRA_TEST_META(funktion, typ, glied, leer)                                  \
  typ TestPrintDaten::funktion(const plugin2::iface::IPrintIdentifier& identifier) { \
    const TestFeld* feld = finde(identifier);                                       \
    return feld == nullptr ? leer : feld->glied;                                    \
  }

IVRA_TEST_META(getSbKzText, std::string, kennzahl, std::string())
IVRA_TEST_META(getFeldtyp, std::string, feldtyp, std::string())
IVRA_TEST_META(getSbKz, std::string, sachbereich, std::string())
IVRA_TEST_META(getFormat, std::string, format, std::string())
IVRA_TEST_META(getNachkommastellen, int, nachkommastellen, 0)
IVRA_TEST_META(getReferenzId, std::string, referenzId, std::string())

#undef IVRA_TEST_META

std::string TestPrintDaten::getSonderdruck(const plugin2::iface::IPrintIdentifier&) { return ""; }

std::string TestPrintDaten::getOberflaechenwert(const std::string&, const std::string& wert) {
  return wert;
}

bool TestPrintDaten::getFeldIterator(
    const std::string& feldPfad, std::shared_ptr<plugin2::iface::IPrintDatenIterator>& iterator) {
  for (std::size_t i = 0; i < felder_.size(); ++i) {
    if (felder_[i].name == feldPfad) {
      // The iterator runs on to the end of the list, not just over fields of this name: with A, B,
      // B, C and path B it yields B, B, C.
      iterator = std::make_shared<TestIterator>(felder_, i);
      return true;
    }
  }
  return false;
}

bool TestPrintDaten::existsFeld(const std::string& feldPfad) {
  std::shared_ptr<plugin2::iface::IPrintDatenIterator> iterator;
  return getFeldIterator(feldPfad, iterator);
}

bool TestPrintDaten::getPfadName(const std::string& feldId, std::string& pfad) {
  // The path is set even when the result is false.
  pfad = feldId;
  return existsFeld(feldId);
}

std::string TestPrintDaten::getEindeutigerWert(const std::string& feldId) {
  for (const TestFeld& feld : felder_) {
    if (feld.name == feldId) return feld.wert;
  }
  return "";
}

namespace {

std::string pdftotext(const std::string& pdf, const std::string& option) {
  TempDir ordner;
  const std::string datei = ordner.path() + "/dokument.pdf";
  {
    // The inner scope closes the stream, so the whole document is on disk before pdftotext opens
    // it.
    std::ofstream out(datei, std::ios::binary);
    out << pdf;
  }
  // The lone dash sends the text to standard output, and merging standard error lets the failure
  // message below show what the tool complained about.
  const std::string befehl = "pdftotext " + option + " '" + datei + "' - 2>&1";
  FILE* rohr = popen(befehl.c_str(), "r");
  if (rohr == nullptr) {
    ADD_FAILURE() << "pdftotext not runnable";
    return "";
  }
  std::string text;
  char puffer[4096];
  for (std::size_t n; (n = fread(puffer, 1, sizeof puffer, rohr)) > 0;) text.append(puffer, n);
  const int status = pclose(rohr);
  EXPECT_EQ(status, 0) << "pdftotext (from poppler-utils, see scripts/setup.sh): " << text;
  return text;
}

}  // namespace

std::string pdfText(const std::string& pdf) {
  std::string text;
  for (char c : pdftotext(pdf, "-raw")) {
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
      if (!text.empty() && text.back() != ' ' && text.back() != '\f') text += ' ';
    } else {
      // A blank before a page end is dropped, and none is added right after one: "a \n b\n\f c"
      // becomes "a b\fc".
      if (c == '\f' && !text.empty() && text.back() == ' ') text.pop_back();
      text += c;
    }
  }
  return text;
}

std::string pdfLayoutText(const std::string& pdf) { return pdftotext(pdf, "-layout"); }

}  // namespace ivra::print2::host::testing
