/*
 * Implements declaration blocks whose header fields are stored as ordinary values of the block,
 * under one fixed identifier per field. The getters and setters name a field by its Vorsatz value
 * and go through vorsatzWert or setVorsatzWert, which ask vorsatzIdentifier where the field lies.
 * TVXEErklDaten replaces that one step, and with it every inherited accessor works on its own
 * paths; it also has its own path format, dump heading and rule for getStNr. Private Kennnummern
 * are kept beside the values in a separate map that accepts one per identifier.
 */
#include "comp/ivratvx2/tvx_erkl_daten.h"

#include "comp/ivratvx2/host_logging.h"

namespace ivra::tvx2 {
namespace {

// Indexed by the number of the Vorsatz value, so both tables must keep the order of that
// enumeration and change together with it. The spelling counts too, because names are compared
// case-sensitively: "unterfallart" here, but "Unterfallart" in the paths below.
const char* const kErklNamen[] = {
    "unterfallart", "ordNrArt", "vorgang", "StNr",    "ID",     "IDEhefrau", "Zeitraum",
    "Erstelldatum", "Erstellzeit", "AbsName", "AbsStr", "AbsPlz", "AbsOrt", "Ordnungsbegriff"};

// In the order of TVXErklDaten::Vorsatz.
const char* const kEErklPfade[] = {
    "/Vorsatz/Unterfallart", "/Vorsatz/OrdNrArt",   "/Vorsatz/Vorgang", "/Vorsatz/StNr",
    "/Vorsatz/ID",           "/Vorsatz/IDEhefrau",  "/Vorsatz/Zeitraum", "/Vorsatz/Erstelldatum",
    "/Vorsatz/Erstellzeit",  "/Vorsatz/AbsName",    "/Vorsatz/AbsStr",  "/Vorsatz/AbsPlz",
    "/Vorsatz/AbsOrt",       "/Vorsatz/Ordnungsbegriff"};

}  // namespace

TVXErklDaten::TVXErklDaten() : TVXDaten(std::string()) {}
TVXErklDaten::~TVXErklDaten() = default;

// The block has an empty base path, so nothing is put in front of the identifier's own path. Null
// gives an empty string.
std::string TVXErklDaten::getPfad(const zelvarrules_52_0::IIdentifier* identifier) const {
  return identifier == nullptr ? std::string() : getKurzPfad(*identifier);
}

const char* TVXErklDaten::dumpUeberschrift() const {
  return "TVXErklDaten  Nutzdaten eines Erklaerungssteuerfalls inklusive Vorsatzdaten";
}

// The heading goes out at level 2 and comes from dumpUeberschrift, so a derived block writes its
// own; the values follow through dumpWerte.
void TVXErklDaten::dump() const {
  getLogger().log(2, dumpUeberschrift());
  dumpWerte();
}

// Builds the identifier anew on each call. StNr, for example, becomes
// "/Vorsatzdat/Vorsatzdaten/StNr" with indices 1, 1, so each field has exactly one place in the
// block.
TVXIdentifier TVXErklDaten::vorsatzIdentifier(Vorsatz feld) const {
  return TVXIdentifier(std::string("/Vorsatzdat/Vorsatzdaten/") +
                           kErklNamen[static_cast<int>(feld)],
                       {1, 1});
}

// A field that was never set reads as an empty string, just like one set to empty.
std::string TVXErklDaten::vorsatzWert(Vorsatz feld) const {
  const TVXIdentifier id = vorsatzIdentifier(feld);
  return getWert(&id);
}

// addWert replaces, so setting a field twice keeps the later value.
void TVXErklDaten::setVorsatzWert(Vorsatz feld, const std::string& wert) {
  const TVXIdentifier id = vorsatzIdentifier(feld);
  addWert(&id, wert);
}

std::string TVXErklDaten::getUnterfallart() const { return vorsatzWert(Vorsatz::kUnterfallart); }
std::string TVXErklDaten::getOrdNrArt() const { return vorsatzWert(Vorsatz::kOrdNrArt); }
std::string TVXErklDaten::getVorgang() const { return vorsatzWert(Vorsatz::kVorgang); }
// Returns the StNr field as stored; TVXEErklDaten chooses between two fields instead.
std::string TVXErklDaten::getStNr() const { return vorsatzWert(Vorsatz::kStNr); }
std::string TVXErklDaten::getID() const { return vorsatzWert(Vorsatz::kID); }
std::string TVXErklDaten::getIDEhefrau() const { return vorsatzWert(Vorsatz::kIDEhefrau); }
std::string TVXErklDaten::getZeitraum() const { return vorsatzWert(Vorsatz::kZeitraum); }
std::string TVXErklDaten::getErstelldatum() const { return vorsatzWert(Vorsatz::kErstelldatum); }
std::string TVXErklDaten::getErstellzeit() const { return vorsatzWert(Vorsatz::kErstellzeit); }
std::string TVXErklDaten::getAbsName() const { return vorsatzWert(Vorsatz::kAbsName); }
std::string TVXErklDaten::getAbsStr() const { return vorsatzWert(Vorsatz::kAbsStr); }
std::string TVXErklDaten::getAbsPlz() const { return vorsatzWert(Vorsatz::kAbsPlz); }
std::string TVXErklDaten::getAbsOrt() const { return vorsatzWert(Vorsatz::kAbsOrt); }
void TVXErklDaten::setUnterfallart(const std::string& v) { setVorsatzWert(Vorsatz::kUnterfallart, v); }
void TVXErklDaten::setOrdNrArt(const std::string& v) { setVorsatzWert(Vorsatz::kOrdNrArt, v); }
void TVXErklDaten::setVorgang(const std::string& v) { setVorsatzWert(Vorsatz::kVorgang, v); }
// Writes the StNr field whatever OrdNrArt says. In a TVXEErklDaten the new value therefore shows
// in getStNr only while OrdNrArt is "S".
void TVXErklDaten::setStNr(const std::string& v) { setVorsatzWert(Vorsatz::kStNr, v); }
void TVXErklDaten::setID(const std::string& v) { setVorsatzWert(Vorsatz::kID, v); }
void TVXErklDaten::setIDEhefrau(const std::string& v) { setVorsatzWert(Vorsatz::kIDEhefrau, v); }
void TVXErklDaten::setZeitraum(const std::string& v) { setVorsatzWert(Vorsatz::kZeitraum, v); }
void TVXErklDaten::setErstelldatum(const std::string& v) { setVorsatzWert(Vorsatz::kErstelldatum, v); }
void TVXErklDaten::setErstellzeit(const std::string& v) { setVorsatzWert(Vorsatz::kErstellzeit, v); }
void TVXErklDaten::setAbsName(const std::string& v) { setVorsatzWert(Vorsatz::kAbsName, v); }
void TVXErklDaten::setAbsStr(const std::string& v) { setVorsatzWert(Vorsatz::kAbsStr, v); }
void TVXErklDaten::setAbsPlz(const std::string& v) { setVorsatzWert(Vorsatz::kAbsPlz, v); }
void TVXErklDaten::setAbsOrt(const std::string& v) { setVorsatzWert(Vorsatz::kAbsOrt, v); }

std::string TVXErklDaten::getPrivateKennnummer(
    const zelvarrules_52_0::IIdentifier& identifier) const {
  const auto found = privateKennnummern_.find(identifier);
  return found == privateKennnummern_.end() ? std::string() : found->second;
}

// A second number for an equal identifier throws and leaves the first in place. The explicit check
// is needed because emplace would otherwise drop the new number without a word.
void TVXErklDaten::addPrivateKennnummer(const zelvarrules_52_0::IIdentifier& identifier,
                                        const std::string& kennnummer) {
  TVXIdentifier key(identifier);
  if (privateKennnummern_.find(key) != privateKennnummern_.end()) {
    // The message names the identifier without its indices: for /A/B with 1, 2 it says only
    // "/A/B".
    throw PrivateKennnummerFehler("Unter " + identifier.getName() +
                                  " ist bereits eine private Kennnummer hinterlegt worden");
  }
  // The key is moved into the map only here, after the lookup has finished with it.
  privateKennnummern_.emplace(std::move(key), kennnummer);
}

// Prepares the identifiers once per block. The 14 must match the length of kEErklPfade and of
// vorsatz_, so a new header field means changing all three.
TVXEErklDaten::TVXEErklDaten() {
  for (int i = 0; i < 14; ++i) vorsatz_[i] = TVXIdentifier(kEErklPfade[i], false);
}

TVXEErklDaten::~TVXEErklDaten() = default;

// Writes each index behind its step, again without a base path: /A/B with 1, 2 gives "/A[1]/B[2]".
std::string TVXEErklDaten::getPfad(const zelvarrules_52_0::IIdentifier* identifier) const {
  return identifier == nullptr ? std::string() : getIndiziertenPfad(*identifier);
}

// Without an OrdNrArt the comparison with "S" fails as well, so the result is then
// Ordnungsbegriff, or an empty string if that is unset too.
std::string TVXEErklDaten::getStNr() const {
  return vorsatzWert(Vorsatz::kOrdNrArt) == "S" ? vorsatzWert(Vorsatz::kStNr)
                                                : vorsatzWert(Vorsatz::kOrdnungsbegriff);
}

// Hands out the identifier prepared in the constructor, which puts StNr at "/Vorsatz/StNr" and
// leaves the base class's table of names unused for these blocks.
TVXIdentifier TVXEErklDaten::vorsatzIdentifier(Vorsatz feld) const {
  return vorsatz_[static_cast<int>(feld)];
}

const char* TVXEErklDaten::dumpUeberschrift() const {
  return "TVXEErklDaten  Nutzdaten eines eXML-Erklaerungssteuerfalls inklusive Vorsatzdaten";
}

}  // namespace ivra::tvx2
