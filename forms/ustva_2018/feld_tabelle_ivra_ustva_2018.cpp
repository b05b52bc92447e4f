/*
 * Builds the form's field table at compile time from three layers of constants: format records,
 * small tags that pair a record with its factory code, and Kennzahl records. A table row names one
 * tag and at most one Kennzahl array, and a constexpr helper spreads them into the runtime's row
 * layout together with the columns that do not vary. The rows keep bare pointers to the records,
 * so a record must stay at namespace scope. The header has to come before the table's definition:
 * its extern declaration gives the constexpr array external linkage, which it would otherwise not
 * have.
 */
#include "forms/ustva_2018/feld_tabelle_ivra_ustva_2018.h"

#include "rules/format/format_definition_datum.h"
#include "rules/format/format_definition_ja_nein.h"
#include "rules/format/format_definition_string.h"
#include "rules/format/format_definition_vordefiniert.h"
#include "rules/format/format_definition_zahl.h"

namespace ivra_ustva_2018 {

using zelvarrules_52_0::FormatBeschreibungDatum;
using zelvarrules_52_0::FormatBeschreibungEnumeration;
using zelvarrules_52_0::FormatBeschreibungJa;
using zelvarrules_52_0::FormatBeschreibungString;
using zelvarrules_52_0::FormatBeschreibungVordefiniert;
using zelvarrules_52_0::FormatBeschreibungZahl;
using zelvarrules_52_0::MetaFeldZeile;
using zelvarrules_52_0::SbKzZeile;

namespace {

// Codes of the runtime's format factory.
constexpr std::int32_t kTypZahl = 0;
constexpr std::int32_t kTypString = 1;
constexpr std::int32_t kTypDatum = 2;
// The numbers jump from 2 to 4 and from 4 to 6. They have to stay as the factory knows them and
// must not be closed up into an unbroken run.
constexpr std::int32_t kTypJa = 4;
constexpr std::int32_t kTypVordefiniert = 6;
constexpr std::int32_t kTypEnumeration = 7;
// Used by the terminating row alone, whose record pointer is null, so no format record has this
// code.
constexpr std::int32_t kTypTabellenende = 10;

// clang-format off

// Zahl: negative allowed, zero allowed, leading zeros allowed, digits before the separator,
// decimal places from, to, length from, "MinLaenge", length to, "MaxLaenge", money amount,
// minimum and maximum value.
constexpr FormatBeschreibungZahl kZ1{true,  true, false, 13, 0, 0, -1, 1, 14, 14, true, "", ""};
// The length limits follow from the other columns: 11 digits, the separator, 2 decimals and a
// minus sign make 15, and the shortest value, such as "0.00", has 4 characters. Both decimals are
// required, so "-12.34" is accepted and "12.3" is refused. kZ1 follows the same sum without
// decimals: 13 digits and the sign make 14.
constexpr FormatBeschreibungZahl kZ2{true,  true, false, 11, 2, 2, -1, 4, 15, 15, true, "", ""};
// Equals kZ2 except that negative values are refused. Without the sign the maximum drops from 15
// to 14; the flag and both length columns have to change together.
constexpr FormatBeschreibungZahl kZ3{false, true, false, 11, 2, 2, -1, 4, 14, 14, true, "", ""};
// The counterpart of kZ1 for amounts that cannot be negative: 13 digits and no sign give a maximum
// of 13. "5" is accepted and "-5" is refused.
constexpr FormatBeschreibungZahl kZ4{false, true, false, 13, 0, 0, -1, 1, 13, 13, true, "", ""};

// The format check puts the field's element in place of the word between the dollar signs and
// keeps the signs themselves, giving for example '$/[]/Hausnummer[1]$'. The two digits-only
// formats kS9 and kS13 share this text.
constexpr char kNurZiffern[] = "Das Feld '$Feld$' darf nur Ziffern enthalten.";

// String: length from and to, the field's "MinLaenge" and "MaxLaenge", pattern, its message,
// line breaks allowed, value ignored.
constexpr FormatBeschreibungString kS1{-1, 45, 1, 45, "", "", false, false};
// Formats are shared across containers by their limits, not by meaning: this one serves Strasse,
// the sender's Ort and the three Vorname fields. Changing a limit here changes all of those rows,
// so a field that needs its own limit needs its own record and tag.
constexpr FormatBeschreibungString kS2{-1, 30, 1, 30, "", "", false, false};
// Serves the sender's PLZ and has no pattern, so letters pass: twelve of them are accepted and
// thirteen refused. The PLZ fields of Berater and Unternehmer use the digits-only kS13 instead.
constexpr FormatBeschreibungString kS3{-1, 12, 1, 12, "", "", false, false};
constexpr FormatBeschreibungString kS4{-1, 20, 1, 20, "", "", false, false};
constexpr FormatBeschreibungString kS5{-1, 70, 1, 70, "", "", false, false};
constexpr FormatBeschreibungString kS6{-1, 50, 1, 50, "", "", false, false};
constexpr FormatBeschreibungString kS7{-1, 60, 1, 60, "", "", false, false};
constexpr FormatBeschreibungString kS8{-1, 33, 1, 33, "", "", false, false};
// With a pattern set, the record also carries the message reported when the pattern fails. "12" is
// accepted, while "12a" is refused with the digits-only text; a letter after the house number
// belongs in the separate HNrZusatz field.
constexpr FormatBeschreibungString kS9{-1, 9, 1, 9, "\\d+", kNurZiffern, false, false};
constexpr FormatBeschreibungString kS10{-1, 15, 1, 15, "", "", false, false};
constexpr FormatBeschreibungString kS11{-1, 40, 1, 40, "", "", false, false};
constexpr FormatBeschreibungString kS12{-1, 34, 1, 34, "", "", false, false};
// The pattern fixes the kind of characters and the length columns fix their number: "1234a" fails
// on the pattern and "123456" on the maximum of 5. As the value is text, the leading zero of
// "01067" is kept and allowed.
constexpr FormatBeschreibungString kS13{-1, 5, 1, 5, "[0-9]+", kNurZiffern, false, false};
constexpr FormatBeschreibungString kS14{-1, 13, 1, 13, "", "", false, false};
constexpr FormatBeschreibungString kS15{-1, 10, 1, 10, "", "", false, false};
// Five digits alone, or five digits followed by five parts, each an asterisk and up to 85
// characters.
constexpr FormatBeschreibungString kS16{
    5, 95, 5, 95,
    "([0-9]{5})|([0-9]{5}\\*.{0,85}\\*.{0,85}\\*.{0,85}\\*.{0,85}\\*.{0,85})",
    "Die Eingaben im Feld '$Feld$' entsprechen nicht den Vorgaben.", false, false};
// Holds the free-text reasons that go with Kz23. Line breaks are refused, so "erste\nZeile" fails
// although it is far below the 180 characters.
constexpr FormatBeschreibungString kS17{-1, 180, 1, 180, "", "", false, false};

// Datum: pattern, dates before 1900 refused, known parts (0 "Bekannt").
constexpr FormatBeschreibungDatum kD1{"yyyyMMdd", true, 0};
// The year fields use the date format with a pattern of four digits: "2018" is accepted and the
// two-digit "18" is refused.
constexpr FormatBeschreibungDatum kD2{"yyyy", true, 0};

// The single value a ticked field can have. "0" is refused and not read as a no.
constexpr FormatBeschreibungJa kJ1{"1"};

// Thirteen is both minimum and maximum, so a number with twelve digits fails on its length. The
// named format also verifies the check digit: 2893081508153 has the right length and is still
// refused.
constexpr FormatBeschreibungVordefiniert kV1{13, 13, "Steuernummer"};

// Twelve months followed by four quarters, compared as text: "01" is accepted but "1" is not, and
// nothing between "12" and "41" is valid. The null pointer ends the list and has to stay last.
constexpr const char* kZeitraumWerte[] = {
    "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12",
    "41", "42", "43", "44", nullptr};
// Runs parallel to kZeitraumWerte: index 0 pairs "01" with "Januar", and index 12 pairs "41" with
// "I. Kalendervierteljahr". An entry added to or removed from one array needs the same change at
// the same position in the other.
constexpr const char* kZeitraumTexte[] = {
    "Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September",
    "Oktober", "November", "Dezember",
    "I. Kalendervierteljahr", "II. Kalendervierteljahr", "III. Kalendervierteljahr",
    "IV. Kalendervierteljahr", nullptr};
// The valid entries are spelled out by hand in the message and are not derived from the value
// array, so a change to the values has to be repeated in the text.
constexpr FormatBeschreibungEnumeration kE1{
    "Die im Feld '$Feld$' getätigte Eingabe ist ungültig. Gültige Eingaben sind: 01, 02, "
    "03...12 bei monatlicher Abgabe, 41, 42, 43, 44 bei vierteljährlicher Abgabe.",
    kZeitraumWerte, kZeitraumTexte, nullptr, nullptr, ""};

// clang-format on

// A format record with the factory code of its layout.
struct Format {
  // Tells the factory which layout lies behind the untyped pointer. The compiler cannot check the
  // pair: a code that does not match its record would have the record read as a different struct.
  std::int32_t typ;
  // Only this address goes into a table row. The Format itself may be a temporary copy, but the
  // record it points to may not.
  const void* beschreibung;
};

constexpr Format Z1{kTypZahl, &kZ1};
// The number tags share one code, and the kind of amount comes from the record: Kz83 with two
// decimals answers the field type "GeldBetragMitCent", while Kz38 with none answers
// "GeldBetragOhneCent".
constexpr Format Z2{kTypZahl, &kZ2};
constexpr Format Z3{kTypZahl, &kZ3};
constexpr Format Z4{kTypZahl, &kZ4};
constexpr Format S1{kTypString, &kS1};
constexpr Format S2{kTypString, &kS2};
constexpr Format S3{kTypString, &kS3};
constexpr Format S4{kTypString, &kS4};
constexpr Format S5{kTypString, &kS5};
constexpr Format S6{kTypString, &kS6};
constexpr Format S7{kTypString, &kS7};
constexpr Format S8{kTypString, &kS8};
constexpr Format S9{kTypString, &kS9};
constexpr Format S10{kTypString, &kS10};
constexpr Format S11{kTypString, &kS11};
constexpr Format S12{kTypString, &kS12};
constexpr Format S13{kTypString, &kS13};
constexpr Format S14{kTypString, &kS14};
constexpr Format S15{kTypString, &kS15};
// The maximum of 95 in this format's record is five digits, five asterisks and 85 further
// characters. The pattern allows 85 characters in each part, but the length limit makes the five
// parts share them.
constexpr Format S16{kTypString, &kS16};
constexpr Format S17{kTypString, &kS17};
constexpr Format D1{kTypDatum, &kD1};
constexpr Format D2{kTypDatum, &kD2};
constexpr Format J1{kTypJa, &kJ1};
// Used by the three Steuernummer fields, so they are checked by identical rules.
constexpr Format V1{kTypVordefiniert, &kV1};
constexpr Format E1{kTypEnumeration, &kE1};

// Every SbKz record of the form: no occurrence qualifies it, Sachbereich "11".
constexpr SbKzZeile sbKz(const char* kennzahl) { return {{-1, -1, -1, -1, -1}, "11", kennzahl}; }

// clang-format off
constexpr SbKzZeile kKz9[] = {sbKz("9")};
// The records are arrays of one element because a row takes a pointer and a count. Numbers are
// written without a leading zero: the Kz09 fields point to kKz9 with the text "9".
constexpr SbKzZeile kKz10[] = {sbKz("10")};
constexpr SbKzZeile kKz21[] = {sbKz("21")};
constexpr SbKzZeile kKz22[] = {sbKz("22")};
// One record can serve several rows, since it contains nothing about the container: this one is
// used under Umsatzsteuervoranmeldung, Dauerfristverlaengerung and
// Umsatzsteuersondervorauszahlung. The Kz23_Begruendung rows next to those fields have no
// Kennzahl.
constexpr SbKzZeile kKz23[] = {sbKz("23")};
constexpr SbKzZeile kKz26[] = {sbKz("26")};
constexpr SbKzZeile kKz29[] = {sbKz("29")};
constexpr SbKzZeile kKz35[] = {sbKz("35")};
constexpr SbKzZeile kKz36[] = {sbKz("36")};
constexpr SbKzZeile kKz38[] = {sbKz("38")};
constexpr SbKzZeile kKz39[] = {sbKz("39")};
constexpr SbKzZeile kKz41[] = {sbKz("41")};
constexpr SbKzZeile kKz42[] = {sbKz("42")};
constexpr SbKzZeile kKz43[] = {sbKz("43")};
constexpr SbKzZeile kKz44[] = {sbKz("44")};
constexpr SbKzZeile kKz45[] = {sbKz("45")};
constexpr SbKzZeile kKz46[] = {sbKz("46")};
constexpr SbKzZeile kKz47[] = {sbKz("47")};
constexpr SbKzZeile kKz48[] = {sbKz("48")};
constexpr SbKzZeile kKz49[] = {sbKz("49")};
constexpr SbKzZeile kKz52[] = {sbKz("52")};
constexpr SbKzZeile kKz53[] = {sbKz("53")};
constexpr SbKzZeile kKz59[] = {sbKz("59")};
constexpr SbKzZeile kKz60[] = {sbKz("60")};
constexpr SbKzZeile kKz61[] = {sbKz("61")};
constexpr SbKzZeile kKz62[] = {sbKz("62")};
constexpr SbKzZeile kKz63[] = {sbKz("63")};
constexpr SbKzZeile kKz64[] = {sbKz("64")};
constexpr SbKzZeile kKz65[] = {sbKz("65")};
constexpr SbKzZeile kKz66[] = {sbKz("66")};
constexpr SbKzZeile kKz67[] = {sbKz("67")};
constexpr SbKzZeile kKz68[] = {sbKz("68")};
constexpr SbKzZeile kKz69[] = {sbKz("69")};
constexpr SbKzZeile kKz73[] = {sbKz("73")};
constexpr SbKzZeile kKz74[] = {sbKz("74")};
constexpr SbKzZeile kKz76[] = {sbKz("76")};
constexpr SbKzZeile kKz77[] = {sbKz("77")};
constexpr SbKzZeile kKz78[] = {sbKz("78")};
constexpr SbKzZeile kKz79[] = {sbKz("79")};
constexpr SbKzZeile kKz80[] = {sbKz("80")};
constexpr SbKzZeile kKz81[] = {sbKz("81")};
constexpr SbKzZeile kKz83[] = {sbKz("83")};
constexpr SbKzZeile kKz84[] = {sbKz("84")};
constexpr SbKzZeile kKz85[] = {sbKz("85")};
constexpr SbKzZeile kKz86[] = {sbKz("86")};
constexpr SbKzZeile kKz89[] = {sbKz("89")};
constexpr SbKzZeile kKz91[] = {sbKz("91")};
constexpr SbKzZeile kKz93[] = {sbKz("93")};
constexpr SbKzZeile kKz94[] = {sbKz("94")};
constexpr SbKzZeile kKz95[] = {sbKz("95")};
constexpr SbKzZeile kKz96[] = {sbKz("96")};
constexpr SbKzZeile kKz98[] = {sbKz("98")};
// clang-format on

// One field row; every column not given here is the same in every row of the form.
constexpr MetaFeldZeile feld(std::int32_t nr, const char* uniqueName, const char* pfad,
                             Format format, const char* eingefuegtKennzeichen,
                             const char* vordruckZeilennummer, const SbKzZeile* kennzahl) {
  // Fills the struct by position, so a change to its columns has to be made both here and in the
  // terminating row, which is written out by hand. The Kennzahl count is derived from the pointer:
  // kKz10 gives a count of 1, nullptr gives 0 with a null pointer. A second element in one of the
  // Kennzahl arrays would therefore go unnoticed.
  return {nr,        uniqueName, pfad,    1,       format.typ,
          format.beschreibung,   "",      "",      eingefuegtKennzeichen,
          vordruckZeilennummer,  false,   false,   nullptr,
          false,     -1,         0,       nullptr, kennzahl == nullptr ? 0u : 1u,
          kennzahl,  "",         nullptr};
}

}  // namespace

// The containers of the field paths.
#define UVA "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung"
// These are macros because the rows rely on the joining of adjacent string literals: DFV "/Jahr"
// becomes one literal, which a constexpr pointer could not do. They are undefined after the table
// so that the short names do not leak into later code.
#define DFV "/Anmeldungssteuern/Steuerfall/Dauerfristverlaengerung"
// The number at the end of a unique name only tells equal element names apart and does not
// identify a container: Kz23_1 lies under this path, but Kz10_1 lies under
// Umsatzsteuervoranmeldung, because Kz10 occurs in two containers and Kz23 in three.
#define SVZ "/Anmeldungssteuern/Steuerfall/Umsatzsteuersondervorauszahlung"
// Berater and Unternehmer have the same 19 elements with the same formats in the same order, 23
// rows apart: PLZ_1 is row 17 and PLZ_2 is row 40. A format change for one usually has to be
// considered for the other.
#define BERATER "/Anmeldungssteuern/Steuerfall/Berater"
#define MANDANT "/Anmeldungssteuern/Steuerfall/Mandant"
#define UNTERNEHMER "/Anmeldungssteuern/Steuerfall/Unternehmer"
// Unlike the six paths above, this one is not below Steuerfall. The paths have to match the
// entries of the form's container table exactly.
#define LIEFERANT "/Anmeldungssteuern/DatenLieferant"
// The first argument of a row must equal its position in the table. The array bound is fixed: one
// row too many does not compile, but one too few leaves an empty row behind the terminating row,
// so kAnzahlFelder has to change with the rows. Marker and form line belong to a row, not to an
// element: Kz10 has "S" and "14" in one container, no marker and "22" in the other.
#define ANMELDUNG "/Anmeldungssteuern"

// clang-format off
constexpr MetaFeldZeile kFeldTabelle[kAnzahlFelder + 1] = {
    feld(0, "Erstellungsdatum", ANMELDUNG "/Erstellungsdatum", D1, "E", "", nullptr),
    feld(1, "Name_0", LIEFERANT "/Name", S1, "E", "", nullptr),
    feld(2, "Strasse", LIEFERANT "/Strasse", S2, "E", "", nullptr),
    feld(3, "PLZ_0", LIEFERANT "/PLZ", S3, "E", "", nullptr),
    feld(4, "Ort_0", LIEFERANT "/Ort", S2, "E", "", nullptr),
    feld(5, "Telefon_0", LIEFERANT "/Telefon", S4, "E", "", nullptr),
    feld(6, "Email_0", LIEFERANT "/Email", S5, "E", "", nullptr),
    feld(7, "Bezeichnung_0", BERATER "/Bezeichnung", S6, "", "", nullptr),
    feld(8, "Name_1", BERATER "/Name", S7, "", "", nullptr),
    feld(9, "Vorname_0", BERATER "/Vorname", S2, "", "", nullptr),
    feld(10, "Namensvorsatz_0", BERATER "/Namensvorsatz", S4, "", "", nullptr),
    feld(11, "Namenszusatz_0", BERATER "/Namenszusatz", S4, "", "", nullptr),
    feld(12, "Str_0", BERATER "/Str", S8, "", "", nullptr),
    feld(13, "Hausnummer_0", BERATER "/Hausnummer", S9, "", "", nullptr),
    feld(14, "HNrZusatz_0", BERATER "/HNrZusatz", S10, "", "", nullptr),
    feld(15, "AnschriftenZusatz_0", BERATER "/AnschriftenZusatz", S11, "", "", nullptr),
    feld(16, "Ort_1", BERATER "/Ort", S12, "", "", nullptr),
    feld(17, "PLZ_1", BERATER "/PLZ", S13, "", "", nullptr),
    feld(18, "AuslandsPLZ_0", BERATER "/AuslandsPLZ", S14, "", "", nullptr),
    feld(19, "Land_0", BERATER "/Land", S4, "", "", nullptr),
    feld(20, "PostfachOrt_0", BERATER "/PostfachOrt", S12, "", "", nullptr),
    feld(21, "Postfach_0", BERATER "/Postfach", S15, "", "", nullptr),
    feld(22, "PostfachPLZ_0", BERATER "/PostfachPLZ", S13, "", "", nullptr),
    feld(23, "GKPLZ_0", BERATER "/GKPLZ", S13, "", "", nullptr),
    feld(24, "Telefon_1", BERATER "/Telefon", S4, "", "", nullptr),
    feld(25, "Email_1", BERATER "/Email", S5, "", "", nullptr),
    feld(26, "Name_2", MANDANT "/Name", S7, "E", "", nullptr),
    feld(27, "Vorname_1", MANDANT "/Vorname", S2, "E", "", nullptr),
    feld(28, "MandantenNr", MANDANT "/MandantenNr", S7, "E", "", nullptr),
    feld(29, "Bearbeiterkennzeichen", MANDANT "/Bearbeiterkennzeichen", S4, "E", "", nullptr),
    feld(30, "Bezeichnung_1", UNTERNEHMER "/Bezeichnung", S6, "", "", nullptr),
    feld(31, "Name_3", UNTERNEHMER "/Name", S7, "", "", nullptr),
    feld(32, "Vorname_2", UNTERNEHMER "/Vorname", S2, "", "", nullptr),
    feld(33, "Namensvorsatz_1", UNTERNEHMER "/Namensvorsatz", S4, "", "", nullptr),
    feld(34, "Namenszusatz_1", UNTERNEHMER "/Namenszusatz", S4, "", "", nullptr),
    feld(35, "Str_1", UNTERNEHMER "/Str", S8, "", "", nullptr),
    feld(36, "Hausnummer_1", UNTERNEHMER "/Hausnummer", S9, "", "", nullptr),
    feld(37, "HNrZusatz_1", UNTERNEHMER "/HNrZusatz", S10, "", "", nullptr),
    feld(38, "AnschriftenZusatz_1", UNTERNEHMER "/AnschriftenZusatz", S11, "", "", nullptr),
    feld(39, "Ort_2", UNTERNEHMER "/Ort", S12, "", "", nullptr),
    feld(40, "PLZ_2", UNTERNEHMER "/PLZ", S13, "", "", nullptr),
    feld(41, "AuslandsPLZ_1", UNTERNEHMER "/AuslandsPLZ", S14, "", "", nullptr),
    feld(42, "Land_1", UNTERNEHMER "/Land", S4, "", "", nullptr),
    feld(43, "PostfachOrt_1", UNTERNEHMER "/PostfachOrt", S12, "", "", nullptr),
    feld(44, "Postfach_1", UNTERNEHMER "/Postfach", S15, "", "", nullptr),
    feld(45, "PostfachPLZ_1", UNTERNEHMER "/PostfachPLZ", S13, "", "", nullptr),
    feld(46, "GKPLZ_1", UNTERNEHMER "/GKPLZ", S13, "", "", nullptr),
    feld(47, "Telefon_2", UNTERNEHMER "/Telefon", S4, "", "", nullptr),
    feld(48, "Email_2", UNTERNEHMER "/Email", S5, "", "", nullptr),
    feld(49, "Jahr_2", UVA "/Jahr", D2, "", "", nullptr),
    feld(50, "Zeitraum", UVA "/Zeitraum", E1, "", "", nullptr),
    feld(51, "Steuernummer_2", UVA "/Steuernummer", V1, "", "", nullptr),
    feld(52, "Kz09_2", UVA "/Kz09", S16, "E", "", kKz9),
    feld(53, "Kz10_1", UVA "/Kz10", J1, "S", "14", kKz10),
    feld(54, "Kz21", UVA "/Kz21", Z1, "", "41", kKz21),
    feld(55, "Kz22", UVA "/Kz22", J1, "S", "15", kKz22),
    feld(56, "Kz23_2", UVA "/Kz23", J1, "", "75", kKz23),
    feld(57, "Kz23_Begruendung_2", UVA "/Kz23_Begruendung", S17, "", "76", nullptr),
    feld(58, "Kz26_1", UVA "/Kz26", J1, "", "74", kKz26),
    feld(59, "Kz29_1", UVA "/Kz29", J1, "", "72", kKz29),
    feld(60, "Kz35", UVA "/Kz35", Z1, "", "28", kKz35),
    feld(61, "Kz36", UVA "/Kz36", Z2, "", "28", kKz36),
    feld(62, "Kz39", UVA "/Kz39", Z3, "", "67", kKz39),
    feld(63, "Kz41", UVA "/Kz41", Z1, "", "20", kKz41),
    feld(64, "Kz42", UVA "/Kz42", Z1, "", "38", kKz42),
    feld(65, "Kz43", UVA "/Kz43", Z1, "", "23", kKz43),
    feld(66, "Kz44", UVA "/Kz44", Z1, "", "21", kKz44),
    feld(67, "Kz45", UVA "/Kz45", Z1, "", "42", kKz45),
    feld(68, "Kz46", UVA "/Kz46", Z1, "", "48", kKz46),
    feld(69, "Kz47", UVA "/Kz47", Z2, "", "48", kKz47),
    feld(70, "Kz48", UVA "/Kz48", Z1, "", "24", kKz48),
    feld(71, "Kz49", UVA "/Kz49", Z1, "", "22", kKz49),
    feld(72, "Kz52", UVA "/Kz52", Z1, "", "49", kKz52),
    feld(73, "Kz53", UVA "/Kz53", Z2, "", "49", kKz53),
    feld(74, "Kz59", UVA "/Kz59", Z2, "", "61", kKz59),
    feld(75, "Kz60", UVA "/Kz60", Z1, "", "40", kKz60),
    feld(76, "Kz61", UVA "/Kz61", Z2, "", "56", kKz61),
    feld(77, "Kz62", UVA "/Kz62", Z2, "", "57", kKz62),
    feld(78, "Kz63", UVA "/Kz63", Z2, "", "59", kKz63),
    feld(79, "Kz64", UVA "/Kz64", Z2, "", "60", kKz64),
    feld(80, "Kz65", UVA "/Kz65", Z2, "", "64", kKz65),
    feld(81, "Kz66", UVA "/Kz66", Z2, "", "55", kKz66),
    feld(82, "Kz67", UVA "/Kz67", Z2, "", "58", kKz67),
    feld(83, "Kz68", UVA "/Kz68", Z1, "", "39", kKz68),
    feld(84, "Kz69", UVA "/Kz69", Z2, "", "65", kKz69),
    feld(85, "Kz73", UVA "/Kz73", Z1, "", "50", kKz73),
    feld(86, "Kz74", UVA "/Kz74", Z2, "", "50", kKz74),
    feld(87, "Kz76", UVA "/Kz76", Z1, "", "30", kKz76),
    feld(88, "Kz77", UVA "/Kz77", Z1, "", "29", kKz77),
    feld(89, "Kz78", UVA "/Kz78", Z1, "", "51", kKz78),
    feld(90, "Kz79", UVA "/Kz79", Z2, "", "51", kKz79),
    feld(91, "Kz80", UVA "/Kz80", Z2, "", "30", kKz80),
    feld(92, "Kz81", UVA "/Kz81", Z1, "", "26", kKz81),
    feld(93, "Kz83", UVA "/Kz83", Z2, "", "68", kKz83),
    feld(94, "Kz84", UVA "/Kz84", Z1, "", "52", kKz84),
    feld(95, "Kz85", UVA "/Kz85", Z2, "", "52", kKz85),
    feld(96, "Kz86", UVA "/Kz86", Z1, "", "27", kKz86),
    feld(97, "Kz89", UVA "/Kz89", Z1, "", "33", kKz89),
    feld(98, "Kz91", UVA "/Kz91", Z1, "", "32", kKz91),
    feld(99, "Kz93", UVA "/Kz93", Z1, "", "34", kKz93),
    feld(100, "Kz94", UVA "/Kz94", Z1, "", "36", kKz94),
    feld(101, "Kz95", UVA "/Kz95", Z1, "", "35", kKz95),
    feld(102, "Kz96", UVA "/Kz96", Z2, "", "36", kKz96),
    feld(103, "Kz98", UVA "/Kz98", Z2, "", "35", kKz98),
    feld(104, "Jahr_0", DFV "/Jahr", D2, "", "", nullptr),
    feld(105, "Steuernummer_0", DFV "/Steuernummer", V1, "", "", nullptr),
    feld(106, "Kz09_0", DFV "/Kz09", S16, "", "5", kKz9),
    feld(107, "Kz23_0", DFV "/Kz23", J1, "", "31", kKz23),
    feld(108, "Kz23_Begruendung_0", DFV "/Kz23_Begruendung", S17, "", "32", nullptr),
    feld(109, "Jahr_1", SVZ "/Jahr", D2, "", "", nullptr),
    feld(110, "Steuernummer_1", SVZ "/Steuernummer", V1, "", "", nullptr),
    feld(111, "Kz09_1", SVZ "/Kz09", S16, "", "5", kKz9),
    feld(112, "Kz10_0", SVZ "/Kz10", J1, "", "22", kKz10),
    feld(113, "Kz23_1", SVZ "/Kz23", J1, "", "31", kKz23),
    feld(114, "Kz23_Begruendung_1", SVZ "/Kz23_Begruendung", S17, "", "32", nullptr),
    feld(115, "Kz26_0", SVZ "/Kz26", J1, "", "29", kKz26),
    feld(116, "Kz29_0", SVZ "/Kz29", J1, "", "27", kKz29),
    feld(117, "Kz38", SVZ "/Kz38", Z4, "", "25", kKz38),
    {0, nullptr, nullptr, 0, kTypTabellenende, nullptr, "", "", "", "", false, false, nullptr,
     false, -1, 0, nullptr, 0, nullptr, "", nullptr},
};
// clang-format on

#undef UVA
#undef DFV
#undef SVZ
#undef BERATER
#undef MANDANT
#undef UNTERNEHMER
#undef LIEFERANT
#undef ANMELDUNG

}  // namespace ivra_ustva_2018
