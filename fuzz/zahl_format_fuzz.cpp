// Number texts of rule values and field values: the exact fraction read from a text, its
// rounding and texts, a field value read through a number format, and the number formats'
// check, conversion in both directions and comparison, with the decimal point and the
// decimal comma. The input is two texts split at the first line feed (the second only for
// the comparison). Every failure the interfaces describe is an answer; anything else is a
// finding.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "fuzz/fuzz_support.h"
#include "rules/core/rational_number.h"
#include "rules/core/tvx_rational_number.h"
#include "rules/core/tvx_string.h"
#include "rules/format/format_definition_zahl.h"
#include "rules/format/format_testutil.h"

namespace {

using namespace zelvarrules_52_0;

// Descriptors as the form generator writes them: plain numbers, money with and without
// cents, a range with limits, lengths and a fixed number of integer digits.
const FormatBeschreibungZahl kFormate[] = {
    {true, true, false, -1, 0, -1, -1, -1, -1, -1, false, "", ""},
    {false, true, false, -1, 2, -1, -1, -1, 15, -1, true, "", ""},
    {true, false, false, -1, 0, -1, -1, -1, 13, -1, true, "", ""},
    {false, true, true, 3, 2, 4, 2, -1, 9, -1, false, "-99.5", "999.9999"},
    {true, true, false, 0, 3, -1, -1, -1, -1, -1, false, "0", "1"},
};

struct Formate {
  std::unique_ptr<FormatDefinitionZahl> zahl[sizeof(kFormate) / sizeof(kFormate[0])];
  DarstellungsOptionen punkt = formattest::optionen({});
  DarstellungsOptionen komma = formattest::optionen({{"DezimalTrenner", ","}});
  Formate() {
    for (std::size_t i = 0; i < sizeof(kFormate) / sizeof(kFormate[0]); ++i) {
      zahl[i] = std::make_unique<FormatDefinitionZahl>(kFormate[i]);
    }
  }
};

std::size_t rechne(const std::string& text) {
  const RationalNumber r(text);
  std::size_t summe = r.alsBruchText().size() + r.debugText().size();
  for (int stellen : {0, 2, 5, 18}) {
    for (int art : {KAUFMAENNISCH, AUFRUNDEN, ABRUNDEN}) {
      summe += r.toString(stellen, art).size();
      summe += r.runde(stellen, art).isWertUngueltig() ? 1 : 0;
    }
  }
  const RationalNumber s = r * r + r / RationalNumber(3) - r.kehrwert();
  summe += (s < r) ? 1 : 0;
  try {
    summe += static_cast<std::size_t>(r.ganzzahl());
  } catch (const DivisionByZero&) {
  }
  return summe;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Formate formate;
  const std::string eingabe(reinterpret_cast<const char*>(data), size);
  const std::size_t umbruch = eingabe.find('\n');
  const std::string wert = eingabe.substr(0, umbruch);
  const std::string zweiter = umbruch == std::string::npos ? "" : eingabe.substr(umbruch + 1);

  std::size_t summe = rechne(wert);
  summe += TVXRationalNumber(wert).runde(2, KAUFMAENNISCH).getWert().toString(2, 0).size();
  for (const auto& format : formate.zahl) {
    const int intern = formattest::pruefe(*format, wert, formate.punkt).ergebnis;
    const TVXRationalNumber feldwert(TVXString(wert, false, false), format.get());
    summe += feldwert.getWert().alsBruchText().size();
    for (const DarstellungsOptionen* optionen : {&formate.punkt, &formate.komma}) {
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
