// Cost of one validation run beside the E-XML read of the same bytes: the formal check of
// every value plus one mandatory-field rule, over a VAT advance return with every Kennzahl
// given, and over a payload with 1,000 lines of a repeated group. The data kind is written
// here by hand in the shape of the form (root, Steuerfall, return, permanent extension,
// supplier, repeated group), so the figures do not depend on the generated form.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "rules/core/daten_impl.h"
#include "rules/core/ergebnis_facade.h"
#include "rules/core/iteration_range.h"
#include "rules/core/logger_impl.h"
#include "rules/core/main_validator_controller.h"
#include "rules/core/rt_identifier_template.h"
#include "rules/core/validation_command.h"
#include "rules/format/format_definition_string.h"
#include "rules/format/format_definition_zahl.h"
#include "rules/meta/meta_data_validierung_intern.h"
#include "rules/meta/meta_datenart_vz_app.h"
#include "rules/meta/meta_tabellen.h"
#include "rules/xml/exml_reader.h"

namespace zelvarrules_52_0 {
namespace {

// Builds a form description from hand-filled table rows, reads XML text into a DatenImpl and runs
// a ValidationCommand with one rule over it. formular() supplies the description and payload() the
// text, each built once and then shared. The benchmark argument picks the payload: 0 is the full
// return, which breaks the rule once, and 1 is the list, which does not touch it. Three benchmarks
// time the read, the run, and both together, so the parts can be set against the whole.
const char* const kKennzahlen[] = {
    "Kz10", "Kz21", "Kz22", "Kz26", "Kz29", "Kz35", "Kz36", "Kz37", "Kz39", "Kz41", "Kz42",
    "Kz43", "Kz44", "Kz45", "Kz46", "Kz47", "Kz48", "Kz49", "Kz50", "Kz52", "Kz53", "Kz59",
    "Kz60", "Kz61", "Kz62", "Kz63", "Kz64", "Kz65", "Kz66", "Kz67", "Kz68", "Kz69", "Kz73",
    "Kz74", "Kz76", "Kz77", "Kz78", "Kz79", "Kz80", "Kz81", "Kz83", "Kz84", "Kz85", "Kz86",
    "Kz87", "Kz88", "Kz89", "Kz90", "Kz91", "Kz93", "Kz94", "Kz95", "Kz96", "Kz98"};
const char* const kLieferant[] = {"Name", "Strasse", "PLZ", "Ort", "Telefon", "Email"};

const FormatBeschreibungZahl kBetrag = {false, true, false, 12, 0, 2, 1, 1, 16, 16, true, "", ""};
const FormatBeschreibungString kText = {1, 99, 1, 99, "", "", false, false};

// Plain storage for the control values; lies() hands it to the reader as a target beside the data
// set.
class Steuerung : public ISteuerungsInformation {
 public:
  std::string getDatenart() const override { return datenart_; }
  std::string getVersion() const override { return version_; }
  void setDatenart(std::string d) override { datenart_ = std::move(d); }
  void setVersion(std::string v) override { version_ = std::move(v); }
  const std::string& getAnhaengeVersion() const override { return anhaenge_; }
  void setAnhaengeVersion(std::string v) override { anhaenge_ = std::move(v); }

 private:
  std::string datenart_;
  std::string version_;
  std::string anhaenge_;
};

// The texts a row points to must outlive the data kind: they are kept here.
struct Formular {
  Formular() {
    kopf = {"52.1.0", '.', "UStVA", 2018, 2018, "2018", "ivra", "6.0", "",
            true, true, "Anmeldungssteuern", "", "", "1", "", true, nullptr};
    // The second value is 1000 for Eintrag, as many entries as listenPayload() writes, and 1 for
    // the other paths. The row with the null path closes the table.
    container = {{"/Anmeldungssteuern", 1, "", -1, "", nullptr},
                 {"/Anmeldungssteuern/DatenLieferant", 1, "", -1, "", nullptr},
                 {"/Anmeldungssteuern/Steuerfall", 1, "", -1, "", nullptr},
                 {"/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung", 1, "", -1, "", nullptr},
                 {"/Anmeldungssteuern/Steuerfall/Dauerfristverlaengerung", 1, "", -1, "", nullptr},
                 {"/Anmeldungssteuern/Steuerfall/Liste", 1, "", -1, "", nullptr},
                 {"/Anmeldungssteuern/Steuerfall/Liste/Eintrag", 1000, "", -1, "", nullptr},
                 {nullptr, -1, nullptr, -1, nullptr, nullptr}};
    for (const char* n : kLieferant) feld(n, "/Anmeldungssteuern/DatenLieferant/", &kText, 1);
    feld("Erstellungsdatum", "/Anmeldungssteuern/", &kText, 1);
    for (const char* n : {"Jahr", "Zeitraum", "Steuernummer", "Kz09"}) {
      feld(n, "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/", &kText, 1);
    }
    for (const char* n : kKennzahlen) {
      feld(n, "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/", &kBetrag, 0);
    }
    feld("Kz38", "/Anmeldungssteuern/Steuerfall/Dauerfristverlaengerung/", &kBetrag, 0);
    // Kz09 occurs under two parents, so this one gets a unique name of its own: DfKz09_0 here,
    // Kz09_0 in the return. The path still ends in Kz09.
    feld("Kz09", "/Anmeldungssteuern/Steuerfall/Dauerfristverlaengerung/", &kText, 1, "DfKz09");
    feld("Bezeichnung", "/Anmeldungssteuern/Steuerfall/Liste/Eintrag/", &kText, 1);
    feld("Betrag", "/Anmeldungssteuern/Steuerfall/Liste/Eintrag/", &kBetrag, 0);
    // Rows are made only after the last feld() call, because they keep c_str() pointers into namen
    // and pfade. A later push_back could reallocate those vectors and leave the pointers dangling.
    for (std::size_t i = 0; i < namen.size(); ++i) {
      MetaFeldZeile z{};
      z.interneNr = static_cast<std::int32_t>(i);
      z.uniqueName = namen[i].c_str();
      z.pfad = pfade[i].c_str();
      z.maxZeile = 1;
      z.formatTyp = typen[i];
      z.formatBeschreibung = formate[i];
      z.formatKennzeichen = "";
      z.sonderdruck = "";
      z.eingefuegtKennzeichen = "";
      z.vordruckZeilennummer = "";
      z.hierarchyLevel4UsbMapping = -1;
      z.customErrorMessageForRequired = "";
      felder.push_back(z);
    }
    // A zeroed row, with null name and path, closes the field table. It has to be appended before
    // felder.data() is taken below, since growing the vector may move the rows.
    felder.push_back(MetaFeldZeile{});
    tabellen = {felder.data(), nullptr};
    datenart = std::make_unique<MetaDatenartVZApp>(kopf, tabellen.data(), container.data(), nullptr);
  }
  // Appends one entry to each of four parallel vectors, so that one index describes one field. The
  // format pointer carries no type, so typ must agree with it: the calls here pass 0 with kBetrag
  // and 1 with kText. Without a unique name, the element name is used; both get the suffix _0.
  void feld(const std::string& name, const std::string& pfad, const void* format, int typ,
            const std::string& unique = "") {
    namen.push_back((unique.empty() ? name : unique) + "_0");
    pfade.push_back(pfad + name);
    formate.push_back(format);
    typen.push_back(typ);
  }
  const IMetaDataValidierung& meta() const { return *datenart->getMetaDataValidierung(); }

  MetaDatenartBeschreibung kopf;
  std::vector<MetaContainerZeile> container;
  std::vector<std::string> namen;
  std::vector<std::string> pfade;
  std::vector<const void*> formate;
  std::vector<int> typen;
  std::vector<MetaFeldZeile> felder;
  std::vector<const MetaFeldZeile*> tabellen;
  // Declared last and so destroyed first, while the tables whose addresses its constructor
  // received still exist.
  std::unique_ptr<MetaDatenartVZApp> datenart;
};

// Built on the first call and kept to the end of the program. The benchmarks fetch it before their
// timed loops, so its construction is not measured.
const Formular& formular() {
  static const Formular f;
  return f;
}

// The permanent extension is given with Kz38 but without its Kz09, which is exactly the case
// EineRegel reports. Adding a Kz09 there would change the finding count that the run benchmark
// expects.
std::string vollePayload() {
  std::string xml =
      "<Anmeldungssteuern art=\"UStVA\" version=\"201801\"><DatenLieferant>"
      "<Name>Muster GmbH</Name><Strasse>Hauptstrasse 1</Strasse><PLZ>10115</PLZ>"
      "<Ort>Berlin</Ort><Telefon>030 1234567</Telefon><Email>buchhaltung@example.org</Email>"
      "</DatenLieferant><Erstellungsdatum>20180510</Erstellungsdatum><Steuerfall>"
      "<Umsatzsteuervoranmeldung><Jahr>2018</Jahr><Zeitraum>04</Zeitraum>"
      "<Steuernummer>1121081508150</Steuernummer><Kz09>74931*Muster*Berlin</Kz09>";
  int wert = 100;
  for (const char* kz : kKennzahlen) {
    // The amount is raised before it is printed: Kz10 gets 137.25, Kz21 174.25, and the last of
    // the 54, Kz98, gets 2098.25.
    xml += std::string("<") + kz + ">" + std::to_string(wert += 37) + ".25</" + kz + ">";
  }
  xml += "</Umsatzsteuervoranmeldung><Dauerfristverlaengerung><Kz38>1200.00</Kz38>"
         "</Dauerfristverlaengerung></Steuerfall></Anmeldungssteuern>";
  return xml;
}

// Amounts run from 17.50 to 17000.50. With no permanent extension in the text, the rule has
// nothing to report.
std::string listenPayload() {
  std::string xml = "<Anmeldungssteuern><Steuerfall><Liste>";
  for (int i = 1; i <= 1000; ++i) {
    xml += "<Eintrag><Bezeichnung>Position " + std::to_string(i) + "</Bezeichnung><Betrag>" +
           std::to_string(i * 17) + ".50</Betrag></Eintrag>";
  }
  xml += "</Liste></Steuerfall></Anmeldungssteuern>";
  return xml;
}

// Both texts are built on the first call, whichever is asked for. The returned reference stays
// valid for the whole program.
const std::string& payload(int welche) {
  static const std::string voll = vollePayload();
  static const std::string liste = listenPayload();
  return welche == 0 ? voll : liste;
}

// Must follow the same numbering as payload(), or the results carry the wrong label.
const char* etikett(int welche) { return welche == 0 ? "UStVA, every Kennzahl" : "1000 lines"; }

// The reader is built once and reused by later calls, while logger, control values and error list
// are new each time and end with the call. The caller gets only what lands in daten.
void lies(const std::string& xml, DatenImpl& daten) {
  static const EXMLReader reader(true);
  LoggerImpl logger;
  Steuerung steuerung;
  std::vector<Einlesefehler> fehler;
  XMLReaderErgebnis ziele;
  ziele.Daten = &daten;
  ziele.SteuerungsInformation = &steuerung;
  reader.read(xml, ziele, &logger, fehler);
}

// Sets the first index to -2 and appends ebenen indices of 1. For the rule's field, ebenen = 4
// gives -2, 1, 1, 1, 1: three containers and the field itself. The container needs only 3.
RtIdentifierTemplate vorlage(const std::string& name, int feld, int ebenen) {
  RtIdentifierTemplateBuilder b;
  b.setName(name).setFeld(feld).setErsterIndex(-2);
  for (int i = 0; i < ebenen; ++i) b.addIndex(1);
  return b.build();
}

// One rule: the permanent extension's Kz09 is mandatory when the extension is given.
class EineRegel : public IValidatorIntern {
 public:
  void init(MainValidatorController&) override {}
  void alleRegeln(MainValidatorController& c, const ValidierungsModus&) override {
    // Static, so the templates are built in the first run and later iterations do not pay for
    // them.
    static const RtIdentifierTemplateList feld = {vorlage("DfKz09_0", 1, 4)};
    static const RtIdentifierTemplateList container = {
        vorlage("/Anmeldungssteuern/Steuerfall/Dauerfristverlaengerung", 0, 3)};
    // Leaves before the time measurement starts, so no token is taken without the matching
    // logRegelLaufzeit at the end.
    if (c.isElementVorhanden("Anmeldungssteuern", 0, 0) == FALSCH) return;
    const std::int64_t token = c.startZeitmessung();
    c.setRule("/Anmeldungssteuern/Steuerfall/Dauerfristverlaengerung/Df_Kz09_Pflichtfeld", 0,
              false);
    // These indices must match those from vorlage() and those written after each @ in the message
    // placeholder below.
    const IterationState zustand({-2, 1, 1, 1, 1}, "");
    // Any answer other than FALSCH counts as met. In the full return the field is empty and its
    // container is present, so one finding is added; in the list the container is absent.
    if (c.isLeer(zustand, feld) != FALSCH && c.isVorhanden(zustand, container) != FALSCH) {
      c.addResult("DfKz09_0", zustand, "110085045", "Das Feld $DfKz09_0@-2@1@1@1@1$ fehlt.");
    }
    c.logRegelLaufzeit("Df_Kz09_Pflichtfeld", 1, token);
  }
};

void BM_LaufNurLesen(benchmark::State& state) {
  const std::string& xml = payload(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // A new data set each iteration, so values from earlier reads do not pile up; its construction
    // and destruction are part of the measured time.
    DatenImpl daten;
    lies(xml, daten);
    benchmark::DoNotOptimize(daten.getWerte().size());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
  state.SetLabel(etikett(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_LaufNurLesen)->Arg(0)->Arg(1);

// The run alone, over data read once.
void BM_LaufFormalePruefungUndEineRegel(benchmark::State& state) {
  const std::string& xml = payload(static_cast<int>(state.range(0)));
  DatenImpl daten;
  lies(xml, daten);
  const Formular& f = formular();
  EineRegel regel;
  LoggerImpl logger;
  const ValidierungsModus modus;
  const ApplikationsBedingungen bedingungen;
  for (auto _ : state) {
    // A new sink each iteration starts the count afresh, which the exact comparison below depends
    // on.
    ErgebnisFacade ergebnis;
    ValidationCommand command(regel, modus, f.meta(), logger);
    command.run(daten, bedingungen, ergebnis);
    // Guards against timing a run that does something else: the full return must give just the
    // missing Kz09, the 1,000 lines nothing.
    if (ergebnis.getAnzahl() != (state.range(0) == 0 ? 1 : 0)) {
      state.SkipWithError("unexpected findings");
    }
  }
  // Nothing is parsed inside this loop; counting the payload's bytes makes the rate comparable
  // with that of the read alone.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
  state.SetLabel(etikett(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_LaufFormalePruefungUndEineRegel)->Arg(0)->Arg(1);

// Read and run, as one submission costs.
void BM_LaufLesenUndValidieren(benchmark::State& state) {
  const std::string& xml = payload(static_cast<int>(state.range(0)));
  const Formular& f = formular();
  EineRegel regel;
  LoggerImpl logger;
  const ValidierungsModus modus;
  const ApplikationsBedingungen bedingungen;
  for (auto _ : state) {
    // Data set, sink and command are all made anew, as nothing is shared between two submissions
    // except the form, the rule, the logger and the settings.
    DatenImpl daten;
    lies(xml, daten);
    ErgebnisFacade ergebnis;
    ValidationCommand command(regel, modus, f.meta(), logger);
    command.run(daten, bedingungen, ergebnis);
    benchmark::DoNotOptimize(ergebnis.getAnzahl());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
  state.SetLabel(etikett(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_LaufLesenUndValidieren)->Arg(0)->Arg(1);

}  // namespace
}  // namespace zelvarrules_52_0
