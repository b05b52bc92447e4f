// The select-list service: for this form every request ends with 610001008 and nothing
// written (its only enumeration is closed); over meta data of the test's own with open
// enumerations, the document lists them byte for byte, by the id key the meta data selects.
#include "comp/ivratvx2/select_list_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "comp/ivratvx2/plugin_entry.h"
#include "comp/ivratvx2/select_list_writer.h"
#include "host/stand_in_host.h"
#include "rules/meta/meta_attrappen_testutil.h"

namespace ivra::tvx2 {
namespace {

using plugin2::host::LogLine;
using plugin2::host::ScopedCurrentHost;
using plugin2::host::StandInHost;
using zelvarrules_52_0::AttrappeMetaContainer;
using zelvarrules_52_0::AttrappeMetaDatenart;
using zelvarrules_52_0::AttrappeMetaFeld;
using zelvarrules_52_0::IMetaContainer;
using zelvarrules_52_0::IMetaFeld;

// The two lines that frame a call in the log, at level 2. Each expected log below starts with
// kEinstieg and ends with kAusstieg, also where the call ends with 610001008 or 610001032, so
// leaving must be logged on the early exits as well.
const LogLine kEinstieg{2, "{{ Einstieg >>ivra::tvx2::SelectListService::getSelectList<<"};
const LogLine kAusstieg{2, "}} Ausstieg >>ivra::tvx2::SelectListService::getSelectList<<"};
// Expected when the lookup succeeds but yields no open enumeration, for one field as for the whole
// form. An unknown id gets a level 1 line naming it instead; the result is 610001008 either way.
const LogLine kKeineDaten{
    2, "Keine Auswahllisten-Daten fuer die angegebene Datenart-Version vorhanden."};

// The form's real meta data answer here, reached through the plug-in's entry function. The full
// path finds Zeitraum, while "/Anmeldungssteuern/Zeitraum", which ends in the same name, must
// count as unknown rather than fall back to its last step.
TEST(SelectListServiceTest, ThisFormHasNoSelectLists) {
  const struct {
    const char* name;
    const char* feldId;
    std::vector<LogLine> lines;
  } cases[] = {
      {"the closed enumeration by name", "Zeitraum", {kEinstieg, kKeineDaten, kAusstieg}},
      {"the closed enumeration by path",
       "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/Zeitraum",
       {kEinstieg, kKeineDaten, kAusstieg}},
      {"a field that is no enumeration", "Kz83", {kEinstieg, kKeineDaten, kAusstieg}},
      {"all fields", "", {kEinstieg, kKeineDaten, kAusstieg}},
      {"an unknown field",
       "Kz99",
       {kEinstieg, {1, "Keine Informationen zu Feld Kz99 gefunden."}, kAusstieg}},
      {"an unknown path",
       "/Anmeldungssteuern/Zeitraum",
       {kEinstieg,
        {1, "Keine Informationen zu Feld /Anmeldungssteuern/Zeitraum gefunden."},
        kAusstieg}},
  };
  // One service answers the six cases, so a result must not depend on the calls before it. It is
  // made before this test sets a current host, which keeps set-up messages out of the logs
  // compared below.
  const std::unique_ptr<plugin2::iface::ISelectListService> service(
      ivra_plugin_get_selectlistservice_ustva(nullptr));
  for (const auto& c : cases) {
    StandInHost host;
    ScopedCurrentHost current(host);
    std::string output;
    EXPECT_EQ(service->getSelectList(c.feldId, output), 610001008) << c.name;
    EXPECT_EQ(output, "") << c.name;
    EXPECT_EQ(host.logger().lines(), c.lines) << c.name;
  }
}

// A validator over meta data of the test; it counts how often it is asked for them.
class AttrappeValidator : public zelvarrules_52_0::IERValidator {
 public:
  explicit AttrappeValidator(const zelvarrules_52_0::IMetaDatenartVZApp* meta) : meta_(meta) {}
  void checkAll(const zelvarrules_52_0::IDaten&, const zelvarrules_52_0::ApplikationsBedingungen&,
                zelvarrules_52_0::IErgebnis&, const zelvarrules_52_0::ValidierungsModus&,
                zelvarrules_52_0::ILogger&) const override {}
  // Counts before answering, so a test can tell a service that keeps the meta data from one that
  // asks again on each call.
  const zelvarrules_52_0::IMetaDatenartVZApp* getMeta() const override {
    ++metaAbfragen;
    return meta_;
  }
  boost::any getWert(const std::string&) const override { return boost::any(); }

  mutable int metaAbfragen = 0;

 private:
  const zelvarrules_52_0::IMetaDatenartVZApp* meta_;
};

// Meta data of two top-level containers: /A with the fields Zahlart (open), Zeitraum (closed)
// and the sub-container /A/B with Anrede (open) and Betrag (no enumeration); /C with a second
// field whose Name is Zahlart (open, other values) and Farbe (open, no values).
class AttrappeForm {
 public:
  // ContainerListe and FelderListe describe the tree, meta.felder the lookup by id; both are
  // filled by hand and must agree. The pointers lead to members of this object, so a copied form
  // would still point into the old one.
  AttrappeForm() {
    feld(zahlart_, "Zahlart", "/A/Zahlart", "NichtAbgeschlosseneEnumeration",
         {"bar", "Karte & Scheck", "<Rechnung>", ""});
    feld(zeitraum_, "Zeitraum", "/A/Zeitraum", "Enumeration", {"01", "02"});
    feld(anrede_, "Anrede", "/A/B/Anrede", "NichtAbgeschlosseneEnumeration", {"Herr", "Frau"});
    feld(betrag_, "Betrag", "/A/B/Betrag", "Zahl", {});
    feld(zahlart2_, "Zahlart", "/C/Zahlart", "NichtAbgeschlosseneEnumeration", {"anders"});
    feld(farbe_, "Farbe", "/C/Farbe", "NichtAbgeschlosseneEnumeration", {});
    container(b_, {&anrede_, &betrag_}, {});
    container(a_, {&zahlart_, &zeitraum_}, {&b_});
    container(c_, {&zahlart2_, &farbe_}, {});
    meta.daten.werte["K47DV"] = true;
    // The null entry between the two containers must be passed over: the lists of /C are expected
    // although they come after it.
    meta.daten.werte["ContainerListe"] = std::vector<const IMetaContainer*>{&a_, nullptr, &c_};
    // These four get both keys, for instance "Anrede" and "/A/B/Anrede", each leading to the same
    // field. The second Zahlart cannot join them: its name would overwrite the entry of
    // /A/Zahlart, so it is entered by path alone below.
    for (AttrappeMetaFeld* f : {&zahlart_, &zeitraum_, &anrede_, &betrag_}) {
      meta.felder[boost::any_cast<std::string>(f->daten.werte["Name"])] = f;
      meta.felder[boost::any_cast<std::string>(f->daten.werte["PfadName"])] = f;
    }
    meta.felder["/C/Zahlart"] = &zahlart2_;
    meta.felder["Farbe"] = &farbe_;
  }

  // Empties both possible id keys of the field at the path, so it has no id whichever way K47DV
  // points; the keys stay declared. Use it once per form: a second call would read the emptied
  // PfadName and boost::any_cast would throw. A path that no field has changes nothing.
  void ohneKennung(const std::string& pfad) {
    for (AttrappeMetaFeld* f : {&zahlart_, &zeitraum_, &anrede_, &betrag_, &zahlart2_, &farbe_}) {
      if (boost::any_cast<std::string>(f->daten.werte["PfadName"]) == pfad) {
        f->daten.werte["Name"] = boost::any();
        f->daten.werte["PfadName"] = boost::any();
      }
    }
  }

  AttrappeMetaDatenart meta;

 private:
  // Stores the texts as std::string and the values as a vector of std::string, since
  // boost::any_cast demands the exact type; a string literal put in directly would not be held as
  // a std::string.
  static void feld(AttrappeMetaFeld& f, const std::string& name, const std::string& pfad,
                   const std::string& typ, const std::vector<std::string>& werte) {
    f.name = name;
    f.daten.werte["Name"] = name;
    f.daten.werte["PfadName"] = pfad;
    f.daten.werte["Feldtyp"] = typ;
    f.daten.werte["EnumerationWerte"] = werte;
  }
  static void container(AttrappeMetaContainer& c, const std::vector<const IMetaFeld*>& felder,
                        const std::vector<const IMetaContainer*>& unter) {
    c.daten.werte["FelderListe"] = felder;
    c.daten.werte["ContainerListe"] = unter;
  }

  AttrappeMetaFeld zahlart_, zeitraum_, anrede_, betrag_, zahlart2_, farbe_;
  AttrappeMetaContainer a_, b_, c_;
};

// Ends right after the start tag, without a line break: each list and kFuss bring their own
// leading CR LF, so the pieces can be joined in any order.
const std::string kKopf = std::string(
                              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                              "<IvraGetAuswahlListen xmlns=\"") +
                          kSelectListNamespace + "\">";
const char kFuss[] = "\r\n</IvraGetAuswahlListen>";

const char kAnrede[] =
    "\r\n\t<AuswahlListe>"
    "\r\n\t\t<Feldkennung>Anrede</Feldkennung>"
    "\r\n\t\t<ListenElement>Herr</ListenElement>"
    "\r\n\t\t<ListenElement>Frau</ListenElement>"
    "\r\n\t</AuswahlListe>";
// Covers the texts that need care: the ampersand and the angle brackets appear escaped, and the
// empty last value of /A/Zahlart becomes an empty-element tag rather than being dropped.
const char kZahlart[] =
    "\r\n\t<AuswahlListe>"
    "\r\n\t\t<Feldkennung>Zahlart</Feldkennung>"
    "\r\n\t\t<ListenElement>bar</ListenElement>"
    "\r\n\t\t<ListenElement>Karte &amp; Scheck</ListenElement>"
    "\r\n\t\t<ListenElement>&lt;Rechnung&gt;</ListenElement>"
    "\r\n\t\t<ListenElement/>"
    "\r\n\t</AuswahlListe>";
const char kFarbe[] =
    "\r\n\t<AuswahlListe>"
    "\r\n\t\t<Feldkennung>Farbe</Feldkennung>"
    "\r\n\t</AuswahlListe>";

// The open fields are wired in as Zahlart and Anrede under /A, then Zahlart and Farbe under /C, so
// the expected order has to come from sorting. By name three lists remain of the four; by path the
// four ids differ, and /A/B/Anrede precedes /A/Zahlart because B sorts before Z.
TEST(SelectListServiceTest, ListsOpenEnumerationsInAscendingOrderOfTheirIds) {
  const struct {
    const char* name;
    boost::any k47dv;
    std::string document;
  } cases[] = {
      // By Name: the second field named Zahlart is ignored.
      {"ids by name", true, kKopf + kAnrede + kFarbe + kZahlart + kFuss},
      {"ids by path", false,
       kKopf +
           "\r\n\t<AuswahlListe>"
           "\r\n\t\t<Feldkennung>/A/B/Anrede</Feldkennung>"
           "\r\n\t\t<ListenElement>Herr</ListenElement>"
           "\r\n\t\t<ListenElement>Frau</ListenElement>"
           "\r\n\t</AuswahlListe>"
           "\r\n\t<AuswahlListe>"
           "\r\n\t\t<Feldkennung>/A/Zahlart</Feldkennung>"
           "\r\n\t\t<ListenElement>bar</ListenElement>"
           "\r\n\t\t<ListenElement>Karte &amp; Scheck</ListenElement>"
           "\r\n\t\t<ListenElement>&lt;Rechnung&gt;</ListenElement>"
           "\r\n\t\t<ListenElement/>"
           "\r\n\t</AuswahlListe>"
           "\r\n\t<AuswahlListe>"
           "\r\n\t\t<Feldkennung>/C/Farbe</Feldkennung>"
           "\r\n\t</AuswahlListe>"
           "\r\n\t<AuswahlListe>"
           "\r\n\t\t<Feldkennung>/C/Zahlart</Feldkennung>"
           "\r\n\t\t<ListenElement>anders</ListenElement>"
           "\r\n\t</AuswahlListe>" +
           kFuss},
      {"K47DV without a value counts as false", boost::any(),
       kKopf + "\r\n\t<AuswahlListe>\r\n\t\t<Feldkennung>/A/B/Anrede</Feldkennung>"},
  };
  for (const auto& c : cases) {
    AttrappeForm form;
    form.meta.daten.werte["K47DV"] = c.k47dv;
    AttrappeValidator validator(&form.meta);
    SelectListService service(validator, nullptr);
    StandInHost host;
    ScopedCurrentHost current(host);
    std::string output;
    EXPECT_EQ(service.getSelectList("", output), 0) << c.name;
    if (c.k47dv.empty()) {
      // rfind with position 0 matches at the very start or not at all, so this is a prefix test:
      // the case without a value gives just the beginning of the document, enough to show that the
      // ids are paths.
      EXPECT_EQ(output.rfind(c.document, 0), 0u) << c.name << ":\n" << output;
    } else {
      EXPECT_EQ(output, c.document) << c.name;
    }
    EXPECT_EQ(host.logger().lines(), (std::vector<LogLine>{kEinstieg, kAusstieg})) << c.name;
  }
}

// K47DV stays true in this form, which makes a full listing use names, yet a request for
// /A/B/Anrede must give that path back as Feldkennung: for a single field the host's own spelling
// counts.
TEST(SelectListServiceTest, OneFieldByTheIdTheHostPasses) {
  const struct {
    const char* name;
    const char* feldId;
    int result;
    std::string document;
  } cases[] = {
      {"open enumeration by name", "Zahlart", 0, kKopf + kZahlart + kFuss},
      {"open enumeration by path keeps the path as id", "/A/B/Anrede", 0,
       kKopf +
           "\r\n\t<AuswahlListe>"
           "\r\n\t\t<Feldkennung>/A/B/Anrede</Feldkennung>"
           "\r\n\t\t<ListenElement>Herr</ListenElement>"
           "\r\n\t\t<ListenElement>Frau</ListenElement>"
           "\r\n\t</AuswahlListe>" +
           kFuss},
      {"open enumeration without values", "Farbe", 0, kKopf + kFarbe + kFuss},
      {"closed enumeration", "Zeitraum", 610001008, ""},
      {"no enumeration", "Betrag", 610001008, ""},
      {"unknown field", "Unbekannt", 610001008, ""},
  };
  AttrappeForm form;
  AttrappeValidator validator(&form.meta);
  SelectListService service(validator, nullptr);
  for (const auto& c : cases) {
    StandInHost host;
    ScopedCurrentHost current(host);
    std::string output;
    EXPECT_EQ(service.getSelectList(c.feldId, output), c.result) << c.name;
    EXPECT_EQ(output, c.document) << c.name;
    EXPECT_EQ(form.meta.letzterParameter, c.feldId) << c.name;
  }
  EXPECT_EQ(validator.metaAbfragen, 1) << "the meta data are asked for once, at construction";
}

TEST(SelectListServiceTest, AFieldWithoutIdEndsTheListingAfterWritingWhatWasGathered) {
  AttrappeForm form;
  form.ohneKennung("/C/Zahlart");
  AttrappeValidator validator(&form.meta);
  SelectListService service(validator, nullptr);
  StandInHost host;
  ScopedCurrentHost current(host);
  std::string output;
  EXPECT_EQ(service.getSelectList("", output), 610001032);
  // /A's lists were gathered; /C's Farbe, behind the field without id, was not.
  EXPECT_EQ(output, kKopf + kAnrede + kZahlart + kFuss);
  // The message says Feldkennung where a field would be named, as there is no id to name, and
  // comes at level 4, unlike the level 1 line for an unknown id.
  EXPECT_EQ(host.logger().lines(),
            (std::vector<LogLine>{
                kEinstieg, {4, "Keine Informationen zu Feld Feldkennung gefunden."}, kAusstieg}));
}

// The counterpart with nothing gathered: the empty output must not turn the result into 610001008,
// the code for the missing id takes precedence.
TEST(SelectListServiceTest, TheFirstFieldWithoutIdEndsWithNothingWritten) {
  AttrappeForm form;
  form.ohneKennung("/A/Zahlart");
  AttrappeValidator validator(&form.meta);
  SelectListService service(validator, nullptr);
  StandInHost host;
  ScopedCurrentHost current(host);
  std::string output;
  EXPECT_EQ(service.getSelectList("", output), 610001032);
  EXPECT_EQ(output, "");
}

TEST(SelectListWriterTest, WritesNothingWithoutAListAndKeepsTheFirstListOfAnId) {
  std::string output = "vorher";
  {
    SelectListWriter writer(output);
    writer.write();
  }
  EXPECT_EQ(output, "vorher");

  std::string document;
  SelectListWriter writer(document);
  writer.add("X", {"1"});
  // This second list for X must leave no trace in the document, neither as a replacement nor as
  // added values.
  writer.add("X", {"2"});
  writer.write();
  EXPECT_EQ(document, kKopf +
                          "\r\n\t<AuswahlListe>"
                          "\r\n\t\t<Feldkennung>X</Feldkennung>"
                          "\r\n\t\t<ListenElement>1</ListenElement>"
                          "\r\n\t</AuswahlListe>" +
                          kFuss);
}

}  // namespace
}  // namespace ivra::tvx2
