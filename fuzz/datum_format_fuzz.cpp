// Date texts against the date patterns the forms use: the strict and lenient readings, the
// completions by year and mode, the pattern check, the utilities' date and timestamp texts,
// and the date and date-range formats' check, conversion and comparison. The input's first
// byte picks the pattern, the rest up to a line feed is the value (after it the value the
// comparison takes). Every failure the interfaces describe is an answer; anything else is a
// finding.
#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/lexical_cast.hpp>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "rules/format/datum_mit_muster.h"
#include "rules/format/datum_muster.h"
#include "rules/format/datum_parser.h"
#include "rules/format/format_definition_datum.h"
#include "rules/format/format_testutil.h"
#include "util/ivra_date.h"

namespace {

using namespace zelvarrules_52_0;

const char* const kMuster[] = {
    "dd.MM.yyyy",
    "yyyyMMdd",
    "yyyy",
    "dd.MM.",
    "MM",
    "dd",
    "MMdd",
    "MM.yyyy",
    "dd.MM",
    "d.M.yyyy",
    "ddMMyy",
    "ddMMyyyy",
    "ddMM",
    "yyMMdd",
    "dd.MM.yy",
    "yyyyMM",
    "MMyy",
    "yyyyMd",
    "yyyyMMddHHmm",
    "yyyy-MM-dd'T'HH:mm:ss",
    "yyyy-MM-dd",
    "M.yyyy",
    "dd.M.yyyy",
    "dd.MM.yyyy HH:mm",
    "yyyy-M-d'T'HH:mm:ss",
};
constexpr std::size_t kAnzahlMuster = sizeof(kMuster) / sizeof(kMuster[0]);

struct Formate {
  std::vector<std::unique_ptr<FormatDefinitionDatum>> formate;
  DarstellungsOptionen intern = formattest::optionen({});
  DarstellungsOptionen punkt = formattest::optionen(
      {{"DatumTrenner", "."}, {"DatumBereichTrenner", "-"}, {"DatumReihenfolge", "TMJ"}});
  Formate() {
    for (int teilbekanntheit = 0; teilbekanntheit < 4; ++teilbekanntheit) {
      formate.push_back(std::make_unique<FormatDefinitionDatum>(
          FormatBeschreibungDatum{"yyyyMMdd", teilbekanntheit == 0, teilbekanntheit}));
    }
    formate.push_back(std::make_unique<FormatDefinitionDatumBereich>(
        FormatBeschreibungDatumBereich{"yyyyMMdd", true, "-", 0}));
    formate.push_back(std::make_unique<FormatDefinitionDatumBereich>(
        FormatBeschreibungDatumBereich{"ddMM", false, "-", 1}));
  }
};

std::size_t lies(const DatumMitMuster& p) {
  std::size_t summe = 0;
  try {
    summe += formatiereDatum(parseDatumStreng(p), p.muster).size();
  } catch (const std::runtime_error&) {
  }
  try {
    summe += formatiereDatum(buildDateTime(p), p.muster).size();
  } catch (const std::out_of_range&) {
  }
  summe += parseDatum(p, 2018).is_special() ? 0 : 1;
  summe += parseDatumMitModus(p, TeilbekanntModus::SPAETESTENS, 2018).is_special() ? 0 : 1;
  summe += isGueltigesDatum(p.wert, p.muster) ? 1 : 0;
  summe += leseZahlen(p.wert, p.muster).size();
  // The rules of partially known dates apply to texts the pattern can take apart, as in the
  // date format's check.
  if (istParsebar(p)) {
    for (int art = 0; art < 4; ++art)
      summe += static_cast<std::size_t>(pruefeTeilbekanntheit(p, art));
  }
  return summe;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Formate formate;
  if (size == 0) return 0;
  const std::string muster = kMuster[data[0] % kAnzahlMuster];
  const std::string eingabe(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::size_t umbruch = eingabe.find('\n');
  const std::string wert = eingabe.substr(0, umbruch);
  const std::string zweiter = umbruch == std::string::npos ? "" : eingabe.substr(umbruch + 1);

  std::size_t summe = lies({wert, muster});
  ivra::util::IvraDate datum;
  summe += ivra::util::IvraDate::parseTimestamp(wert, datum) ? 1 : 0;
  try {
    summe += ivra::util::IvraDate(wert).format("%d.%m.%Y %H:%M:%S").size();
  } catch (const boost::bad_lexical_cast&) {
  }
  for (const auto& format : formate.formate) {
    const int intern = formattest::pruefe(*format, wert, formate.intern).ergebnis;
    for (const DarstellungsOptionen* optionen : {&formate.intern, &formate.punkt}) {
      // Values are converted only once their check passed, as every caller does: to the
      // presentation when valid in internal form, back when valid in the presentation.
      const int dargestellt = formattest::pruefe(*format, wert, *optionen).ergebnis;
      if (intern != 1) summe += format->konvertiere(wert, *optionen, true, nullptr).size();
      if (dargestellt != 1) summe += format->konvertiere(wert, *optionen, false, nullptr).size();
    }
    summe += static_cast<std::size_t>(format->vergleiche(wert, zweiter) + 1);
  }
  ivra::fuzz::behalte(summe);
  return 0;
}
