/*
 * Supplies the fixed data behind the form's plausibility checks: container paths, one element
 * name, and rows that pair a field with the condition on it and the finding to record. An
 * evaluator takes the container, partner field or kind of test from a row to decide whether the
 * rule is broken, and the kopf part to report it. Severity is 0 in the rows except the two period
 * rows, which carry 1. The data consist of literals and addresses of the path arrays, so they are
 * constant-initialised and ready before any dynamic initialisation runs. A new row also needs its
 * count raised in the header.
 */
#include "forms/ustva_2018/regel_tabellen.h"

namespace ivra_ustva_2018 {

// The path constants get external linkage from the extern declarations in the header; without that
// include, a const array at namespace scope would be local to this translation unit and other
// users would not link. Rows store the address of the array, not a copy of the text. In the rows,
// fields of this container that also occur in other case kinds carry the suffix _2, such as
// Jahr_2, while Kz83 or Zeitraum, named for this case kind alone, have none.
const char kPfadUStVA[] = "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung";
// Suffix _0 goes with this container in the case-kind rows: Jahr_0, Steuernummer_0, Kz09_0,
// Kz23_0. The suffix alone does not prove the container, since Name_0, PLZ_0 and Ort_0 belong to
// DatenLieferant. When a row is copied for another case kind, feld, the placeholders in meldung
// and the container have to change together, or the finding lands on a field of a different case
// kind than the one tested.
const char kPfadDf[] = "/Anmeldungssteuern/Steuerfall/Dauerfristverlaengerung";
// Suffix _1 goes with this container in the rows. Kz38 stands without a suffix and is named for no
// other case kind.
const char kPfadSvz[] = "/Anmeldungssteuern/Steuerfall/Umsatzsteuersondervorauszahlung";
// No row refers to this path or to the two after it. The Kz09 rows carry just the container of
// their own case kind, so the other half of their condition, data for Berater, Mandant or
// Unternehmer, is not expressed in the table; these constants name the containers concerned.
const char kPfadBerater[] = "/Anmeldungssteuern/Steuerfall/Berater";
const char kPfadMandant[] = "/Anmeldungssteuern/Steuerfall/Mandant";
const char kPfadUnternehmer[] = "/Anmeldungssteuern/Steuerfall/Unternehmer";
// A bare element name without a leading slash, so it does not compare equal to a path. It is also
// the first segment of the six paths above and of the rule paths in the rows, which have to follow
// if it changes.
const char kElementAnmeldungssteuern[] = "Anmeldungssteuern";

// Fields of a case kind lie four levels below the root, the DatenLieferant fields three and
// the creation date two.
const PflichtfeldRegel kPflichtfeldRegeln[kAnzahlPflichtfeldRegeln] = {
    // Fields of a case kind, tested together with their container.
    {{"mvk_Df_Jahr_Pflichtfeld",
      "/Anmeldungssteuern/Steuerfall/Dauerfristverlaengerung/Df_Jahr_Pflichtfeld", 0, "110085048",
      "Jahr_0", 4, "Bitte machen Sie Angaben im Feld '$Jahr_0@-2@1@1@1@1$'."},
     kPfadDf},
    {{"mvk_Svz_Jahr_Pflichtfeld",
      "/Anmeldungssteuern/Steuerfall/Umsatzsteuersondervorauszahlung/Svz_Jahr_Pflichtfeld", 0,
      "110085048", "Jahr_1", 4, "Bitte machen Sie Angaben im Feld '$Jahr_1@-2@1@1@1@1$'."},
     kPfadSvz},
    {{"mvk_UStVA_Jahr_Pflichtfeld",
      "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/UStVA_Jahr_Pflichtfeld", 0,
      "110085048", "Jahr_2", 4, "Bitte machen Sie Angaben im Feld '$Jahr_2@-2@1@1@1@1$'."},
     kPfadUStVA},
    {{"mvk_Steuernummer_Pflichtfeld_0",
      "/Anmeldungssteuern/Steuerfall/Dauerfristverlaengerung/Steuernummer_Pflichtfeld", 0,
      "110085044", "Steuernummer_0", 4,
      "Bitte machen Sie Angaben im Feld '$Steuernummer_0@-2@1@1@1@1$'."},
     kPfadDf},
    {{"mvk_Steuernummer_Pflichtfeld_1",
      "/Anmeldungssteuern/Steuerfall/Umsatzsteuersondervorauszahlung/Steuernummer_Pflichtfeld", 0,
      "110085044", "Steuernummer_1", 4,
      "Bitte machen Sie Angaben im Feld '$Steuernummer_1@-2@1@1@1@1$'."},
     kPfadSvz},
    {{"mvk_UStVA_Steuernummer_Pflichtfeld",
      "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/UStVA_Steuernummer_Pflichtfeld", 0,
      "110085044", "Steuernummer_2", 4,
      "Bitte machen Sie Angaben im Feld '$Steuernummer_2@-2@1@1@1@1$'."},
     kPfadUStVA},
    {{"mvk_Df_Kz09_Pflichtfeld",
      "/Anmeldungssteuern/Steuerfall/Dauerfristverlaengerung/Df_Kz09_Pflichtfeld", 0, "110085045",
      "Kz09_0", 4, "Die Kennziffer 09 ist ein Pflichtfeld."},
     kPfadDf},
    {{"mvk_Svz_Kz09_Pflichtfeld",
      "/Anmeldungssteuern/Steuerfall/Umsatzsteuersondervorauszahlung/Svz_Kz09_Pflichtfeld", 0,
      "110085045", "Kz09_1", 4, "Die Kennziffer 09 ist ein Pflichtfeld."},
     kPfadSvz},
    {{"mvk_UStVA_Kz09_Pflichtfeld",
      "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/UStVA_Kz09_Pflichtfeld", 0,
      "110085045", "Kz09_2", 4, "Die Kennziffer 09 ist ein Pflichtfeld."},
     kPfadUStVA},
    {{"mvk_Svz_Kz38_Pflichtfeld",
      "/Anmeldungssteuern/Steuerfall/Umsatzsteuersondervorauszahlung/Svz_Kz38_Pflichtfeld", 0,
      "110085143", "Kz38", 4,
      "Bitte machen Sie Angaben im Feld '$Kz38@-2@1@1@1@1$' (gegebenenfalls 0,-)."},
     kPfadSvz},
    {{"mvk_UStVA_Kz83_Gesamtsaldo_Pflichtfeld",
      "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/"
      "UStVA_Kz83_Gesamtsaldo_Pflichtfeld",
      0, "110085064", "Kz83", 4, "Bitte machen Sie Angaben im Feld '$Kz83@-2@1@1@1@1$'."},
     kPfadUStVA},
    {{"mvk_UStVA_Zeitraum_Pflichtfeld",
      "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/UStVA_Zeitraum_Pflichtfeld", 0,
      "110085037", "Zeitraum", 4, "Bitte machen Sie Angaben zum Anmeldungszeitraum."},
     kPfadUStVA},
    // Fields outside the case kinds: whether DatenLieferant occurs is not tested.
    {{"mvk_Erstellungsdatum_Pflichtfeld", "/Anmeldungssteuern/Erstellungsdatum_Pflichtfeld", 0,
      "110085074", "Erstellungsdatum", 2, "Das Erstellungsdatum ist ein Pflichtfeld."},
     nullptr},
    {{"mvk_Name_Pflichtfeld", "/Anmeldungssteuern/DatenLieferant/Name_Pflichtfeld", 0, "110085075",
      "Name_0", 3, "Bitte machen Sie Angaben im Feld '$Name_0@-2@1@1@1$'."},
     nullptr},
    {{"mvk_Strasse_Pflichtfeld", "/Anmeldungssteuern/DatenLieferant/Strasse_Pflichtfeld", 0,
      "110085076", "Strasse", 3, "Bitte machen Sie Angaben im Feld '$Strasse@-2@1@1@1$'."},
     nullptr},
    {{"mvk_PLZ_Pflichtfeld", "/Anmeldungssteuern/DatenLieferant/PLZ_Pflichtfeld", 0, "110085077",
      "PLZ_0", 3, "Bitte machen Sie Angaben im Feld '$PLZ_0@-2@1@1@1$'."},
     nullptr},
    {{"mvk_Ort_Pflichtfeld", "/Anmeldungssteuern/DatenLieferant/Ort_Pflichtfeld", 0, "110085078",
      "Ort_0", 3, "Bitte machen Sie Angaben im Feld '$Ort_0@-2@1@1@1$'."},
     nullptr},
};

// The rows share one message but have separate error ids, unlike the required-field rows for the
// same year fields, which share 110085048. An empty year is the concern of those rows; here a year
// that was given is compared. With 2018 as assessment year, 2017 in Jahr_1 breaks the second row
// and is recorded on Jahr_1 under 110085131. As with the other tables, the bound comes from the
// header: too few initialisers still compile and leave rows of null pointers at the end, too many
// do not compile.
const JahrRegel kJahrRegeln[kAnzahlJahrRegeln] = {
    {{"mvk_Df_Jahr_gleich_VZ",
      "/Anmeldungssteuern/Steuerfall/Dauerfristverlaengerung/Df_Jahr_gleich_VZ", 0, "110085130",
      "Jahr_0", 4, "Das Jahr muss dem Veranlagungszeitraum entsprechen."},
     kPfadDf},
    {{"mvk_Svz_Jahr_gleich_VZ",
      "/Anmeldungssteuern/Steuerfall/Umsatzsteuersondervorauszahlung/Svz_Jahr_gleich_VZ", 0,
      "110085131", "Jahr_1", 4, "Das Jahr muss dem Veranlagungszeitraum entsprechen."},
     kPfadSvz},
    {{"mvk_UStVA_Jahr_gleich_VZ",
      "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/UStVA_Jahr_gleich_VZ", 0, "110085047",
      "Jahr_2", 4, "Das Jahr muss dem Veranlagungszeitraum entsprechen."},
     kPfadUStVA},
};

// The Umsatzsteuersondervorauszahlung message reads "Mandant" where the others read
// "Mandanten"; the advance return's rule is named "Laenge_Kz09".
const Kz09Regel kKz09Regeln[kAnzahlKz09Regeln] = {
    {{"mvk_Df_Kz09_Laenge", "/Anmeldungssteuern/Steuerfall/Df_Kz09_Laenge", 0, "110085046",
      "Kz09_0", 4,
      "Wenn Angaben zu den Bereichen Unternehmer, Berater, Mandanten gemacht wurden, darf das "
      "Feld '$Kz09_0@-2@1@1@1@1$' ausschließlich die 5-stellige HerstellerID beinhalten."},
     kPfadDf},
    {{"mvk_Svz_Kz09_Laenge", "/Anmeldungssteuern/Steuerfall/Svz_Kz09_Laenge", 0, "110085046",
      "Kz09_1", 4,
      "Wenn Angaben zu den Bereichen Unternehmer, Berater, Mandant gemacht wurden, darf das "
      "Feld '$Kz09_1@-2@1@1@1@1$' ausschließlich die 5-stellige HerstellerID beinhalten."},
     kPfadSvz},
    {{"mvk_UStVA_Laenge_Kz09", "/Anmeldungssteuern/Steuerfall/UStVA_Laenge_Kz09", 0, "110085046",
      "Kz09_2", 4,
      "Wenn Angaben zu den Bereichen Unternehmer, Berater, Mandanten gemacht wurden, darf das "
      "Feld '$Kz09_2@-2@1@1@1@1$' ausschließlich die 5-stellige HerstellerID beinhalten."},
     kPfadUStVA},
};

// A row names the partner field in place of a container. The rule works in both directions: Kz23
// without a reason and a reason without Kz23 both break it, which is what the closing words of the
// message cover. kopf has room for one field, so the finding goes on Kz23 in either case and the
// message names both. Suffixes must agree within a row: Kz23_1 goes with Kz23_Begruendung_1. The
// four 1s in a placeholder match feldEbenen 4, just as the three in $Name_0@-2@1@1@1$ match the 3
// of its row.
const Kz23Regel kKz23Regeln[kAnzahlKz23Regeln] = {
    {{"mvk_Df_Kz23_Begr_Gemeinsam",
      "/Anmeldungssteuern/Steuerfall/Dauerfristverlaengerung/Df_Kz23_Begr_Gemeinsam", 0, "11085137",
      "Kz23_0", 4,
      "Es wurde im Feld $Kz23_0@-2@1@1@1@1$ angegeben, dass noch weitere oder abweichende "
      "Angaben oder Sachverhalte zu berücksichtigen sind. Im Feld "
      "$Kz23_Begruendung_0@-2@1@1@1@1$ wurden jedoch keine Angaben gemacht oder umgekehrt."},
     "Kz23_Begruendung_0"},
    {{"mvk_Svz_Kz23_Begr_Gemeinsam",
      "/Anmeldungssteuern/Steuerfall/Umsatzsteuersondervorauszahlung/Svz_Kz23_Begr_Gemeinsam", 0,
      "11085137", "Kz23_1", 4,
      "Es wurde im Feld $Kz23_1@-2@1@1@1@1$ angegeben, dass noch weitere oder abweichende "
      "Angaben oder Sachverhalte zu berücksichtigen sind. Im Feld "
      "$Kz23_Begruendung_1@-2@1@1@1@1$ wurden jedoch keine Angaben gemacht oder umgekehrt."},
     "Kz23_Begruendung_1"},
    {{"mvk_UStVA_Kz23_Begr_Gemeinsam",
      "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/UStVA_Kz23_Begr_Gemeinsam", 0,
      "11085137", "Kz23_2", 4,
      "Es wurde im Feld $Kz23_2@-2@1@1@1@1$ angegeben, dass noch weitere oder abweichende "
      "Angaben oder Sachverhalte zu berücksichtigen sind. Im Feld "
      "$Kz23_Begruendung_2@-2@1@1@1@1$ wurden jedoch keine Angaben gemacht oder umgekehrt."},
     "Kz23_Begruendung_2"},
};

// The error ids do not follow the field numbers, and the pair 95/98 comes before 94/96.
const PaarRegel kPaarRegeln[kAnzahlPaarRegeln] = {
    {{"mvk_UStVA_Kz35_36_Gemeinsam",
      "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/UStVA_Kz35_36_Gemeinsam", 0,
      "110085065", "Kz35", 4,
      "Die Felder '$Kz35@-2@1@1@1@1$' und '$Kz36@-2@1@1@1@1$' sind gemeinsam einzugeben."},
     "Kz36"},
    {{"mvk_UStVA_Kz46_47_Gemeinsam",
      "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/UStVA_Kz46_47_Gemeinsam", 0,
      "110085066", "Kz46", 4,
      "Die Felder '$Kz46@-2@1@1@1@1$' und '$Kz47@-2@1@1@1@1$' sind gemeinsam einzugeben."},
     "Kz47"},
    {{"mvk_UStVA_Kz52_53_Gemeinsam",
      "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/UStVA_Kz52_53_Gemeinsam", 0,
      "110085067", "Kz52", 4,
      "Die Felder '$Kz52@-2@1@1@1@1$' und '$Kz53@-2@1@1@1@1$' sind gemeinsam einzugeben."},
     "Kz53"},
    {{"mvk_UStVA_Kz73_74_Gemeinsam",
      "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/UStVA_Kz73_74_Gemeinsam", 0,
      "110085068", "Kz73", 4,
      "Die Felder '$Kz73@-2@1@1@1@1$' und '$Kz74@-2@1@1@1@1$' sind gemeinsam einzugeben."},
     "Kz74"},
    {{"mvk_UStVA_Kz76_80_Gemeinsam",
      "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/UStVA_Kz76_80_Gemeinsam", 0,
      "110085069", "Kz76", 4,
      "Die Felder '$Kz76@-2@1@1@1@1$' und '$Kz80@-2@1@1@1@1$' sind gemeinsam einzugeben."},
     "Kz80"},
    {{"mvk_UStVA_Kz78_79_Gemeinsam",
      "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/UStVA_Kz78_79_Gemeinsam", 0,
      "110085073", "Kz78", 4,
      "Die Felder '$Kz78@-2@1@1@1@1$' und '$Kz79@-2@1@1@1@1$' sind gemeinsam einzugeben."},
     "Kz79"},
    {{"mvk_UStVA_Kz84_85_Gemeinsam",
      "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/UStVA_Kz84_85_Gemeinsam", 0,
      "110085072", "Kz84", 4,
      "Die Felder '$Kz84@-2@1@1@1@1$' und '$Kz85@-2@1@1@1@1$' sind gemeinsam einzugeben."},
     "Kz85"},
    {{"mvk_UStVA_Kz95_98_Gemeinsam",
      "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/UStVA_Kz95_98_Gemeinsam", 0,
      "110085070", "Kz95", 4,
      "Die Felder '$Kz95@-2@1@1@1@1$' und '$Kz98@-2@1@1@1@1$' sind gemeinsam einzugeben."},
     "Kz98"},
    {{"mvk_UStVA_Kz94_96_Gemeinsam",
      "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/UStVA_Kz94_96_Gemeinsam", 0,
      "110085071", "Kz94", 4,
      "Die Felder '$Kz94@-2@1@1@1@1$' und '$Kz96@-2@1@1@1@1$' sind gemeinsam einzugeben."},
     "Kz96"},
};

// Recorded on the Dauerfristverlaengerung tax number whatever case kinds occur.
const FallartRegel kFallartRegel = {
    {"mvk_UStVA_Df_oder_Svz", "/Anmeldungssteuern/Steuerfall/UStVA_Df_oder_Svz", 0, "110085099",
     "Steuernummer_0", 4,
     "Es darf nur entweder Umsatzsteuervoranmeldung, Dauerfristverlängerung oder "
     "Umsatzsteuersondervorauszahlung angegeben sein."}};

// Both period rules give hints, never errors.
const ZeitraumRegel kZeitraumZukunft = {
    {"mvk_UStVA_Zeitraum_Zukunft",
     "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/UStVA_Zeitraum_Zukunft", 1, "11085134",
     "Zeitraum", 4,
     "Der angegebene Voranmeldungszeitraum liegt in der Zukunft. Die Steuern dürfen jedoch "
     "nicht für die Zukunft angemeldet werden. Bitte prüfen Sie Ihre Eingabe."},
    Zeitraumpruefung::kZukunft};

// The row holds no date; pruefung picks the comparison with the reference date. Going by the two
// messages, with a reference date in May code 05 names a month that has begun but not ended and
// fits this row, while 06 lies in the future and fits kZeitraumZukunft. For quarters, May falls in
// quarter 2, so 42 is still running and 43 is ahead.
const ZeitraumRegel kZeitraumNichtBeendet = {
    {"mvk_UStVA_Zeitraum_nicht_beendet",
     "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/UStVA_Zeitraum_nicht_beendet", 1,
     "11085136", "Zeitraum", 4,
     "Der angegebene Voranmeldungszeitraum ist noch nicht beendet. Bitte prüfen Sie Ihre "
     "Eingabe."},
    Zeitraumpruefung::kNichtBeendet};

// teil is needed besides nummer because the numbers overlap: 44 and 04 both give "4", once as a
// quarter and once as a month. nummer drops the leading zero, so code and nummer differ as text
// for the months 01 to 09 and must not be swapped in a comparison. There is no end row, so a loop
// has to stop at kAnzahlZeitraumcodes: 4 quarters and 12 months make 16. A value such as 13
// matches no row.
const Zeitraumcode kZeitraumcodes[kAnzahlZeitraumcodes] = {
    {"41", Datumsteil::kQuartal, "1"}, {"42", Datumsteil::kQuartal, "2"},
    {"43", Datumsteil::kQuartal, "3"}, {"44", Datumsteil::kQuartal, "4"},
    {"01", Datumsteil::kMonat, "1"},   {"02", Datumsteil::kMonat, "2"},
    {"03", Datumsteil::kMonat, "3"},   {"04", Datumsteil::kMonat, "4"},
    {"05", Datumsteil::kMonat, "5"},   {"06", Datumsteil::kMonat, "6"},
    {"07", Datumsteil::kMonat, "7"},   {"08", Datumsteil::kMonat, "8"},
    {"09", Datumsteil::kMonat, "9"},   {"10", Datumsteil::kMonat, "10"},
    {"11", Datumsteil::kMonat, "11"},  {"12", Datumsteil::kMonat, "12"},
};

}  // namespace ivra_ustva_2018
