/*
 * Stores what a test enters in maps and sets and answers the verifiers' queries from them. The
 * filling methods return the object so that calls can be chained; queries about a Land go through
 * one lookup that throws if it was never entered.
 */
#include "rules/feldtyp/fake_defdaten_testutil.h"

namespace zelvarrules_52_0 {

// Fits "93815/08152@28": 93, 815, "/", 0815, then the check digit 2.
FakeFormatierung FakeDefdaten::beispielFormat() {
  FakeFormatierung f;
  f.stellenFinanzamt = 2;
  f.stellenBezirk = 3;
  f.stellenUnterscheidungsnummer = 4;
  f.trennerNachBezirk = "/";
  return f;
}

FakeDefdaten& FakeDefdaten::land(int nummer, const FakeFormatierung& format,
                                 const FakeVerfahren& verfahren,
                                 std::vector<std::string> negativmuster) {
  // Entering a Land again replaces its earlier data.
  laender_[nummer] = Land{format, verfahren, std::move(negativmuster)};
  return *this;
}

FakeDefdaten& FakeDefdaten::bufa(int nummer) {
  bufas_.insert(nummer);
  return *this;
}

FakeDefdaten& FakeDefdaten::kuerzel(const std::string& text) {
  kuerzel_.insert(text);
  return *this;
}

FakeDefdaten& FakeDefdaten::zahlenpaar(int erste, int zweite) {
  zahlenpaare_.insert({erste, zweite});
  return *this;
}

const FakeDefdaten::Land& FakeDefdaten::finde(int landNummer) const {
  const auto it = laender_.find(landNummer);
  if (it == laender_.end()) {
    throw std::runtime_error("Land " + std::to_string(landNummer) + " unbekannt");
  }
  return it->second;
}

const IFormatierung& FakeDefdaten::getFormatierung(int landNummer) const {
  letztesFormat_ = finde(landNummer).format;
  return letztesFormat_;
}

const IPruefziffernverfahrenDefinition& FakeDefdaten::getPruefziffernverfahren(
    int landNummer, int bufaNummer, int bezirksNummer) const {
  // Recorded before the lookup, so a call for an unknown Land is logged although it throws.
  aufrufe_.push_back({landNummer, bufaNummer, bezirksNummer});
  letztesVerfahren_ = finde(landNummer).verfahren;
  return letztesVerfahren_;
}

std::string FakeDefdaten::getLaenderkuerzel(int landNummer) const {
  // Called only for its exception; the abbreviation is made up and independent of those entered
  // through kuerzel().
  finde(landNummer);
  return "L" + std::to_string(landNummer);
}

std::vector<std::string> FakeDefdaten::getNegativmuster(int landNummer) const {
  return finde(landNummer).negativmuster;
}

}  // namespace zelvarrules_52_0
