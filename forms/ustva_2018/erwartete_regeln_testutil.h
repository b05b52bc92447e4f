// Test helper: the form's 38 rules as the form defines them, written out once for the tests
// that hold the rule set against them.
#pragma once

#include <cstddef>

namespace ivra_ustva_2018 {

// The 38 rules in the order rule kind 3 runs them: name, Datensatz index of the timing line,
// rule path, severity, error id, reported field, its path levels, message.
struct ErwarteteRegel {
  // Consists of "mvk_" and the last element of pfad, with one exception: the two rules whose paths
  // both end in Steuernummer_Pflichtfeld carry _0 (Dauerfristverlaengerung) and _1
  // (Umsatzsteuersondervorauszahlung) as well. The suffix keeps the names distinct where the last
  // path element alone would not.
  const char* name;
  // Is 0 for entries 0 to 5 and 1 for entries 6 to 37, so it changes exactly where the document
  // group ends. An entry moved across that border needs this value reconsidered too.
  int datensatzIndex;
  // Path of the rule itself, not of the field it reports. Mostly both have the same parent, but
  // entries 5 to 8 sit directly under /Anmeldungssteuern/Steuerfall while their fields lie one
  // level deeper: the path of mvk_Df_Kz09_Laenge has three elements, yet its ebenen is 4.
  const char* pfad;
  // Is 0 for the first 36 entries and 1 for the last two, the rules about a period that lies in
  // the future or has not ended.
  int schwere;
  // Not a key: rules that ask the same of different sections can share an id. 110085048 stands at
  // the mandatory-year rule of all three sections and 11085137 at the three Kz23 rules, whereas
  // the three Jahr_gleich_VZ rules have an id each. It is text of eight or nine digits, so code
  // that looks up a rule by it must expect several hits.
  const char* fehlerId;
  // The name used in message placeholders, which can differ from the last element of the field's
  // path. Jahr, Kz09, Kz23 and Steuernummer occur in three sections and are told apart by _0 for
  // Dauerfristverlaengerung, _1 for Umsatzsteuersondervorauszahlung and _2 for
  // Umsatzsteuervoranmeldung. A rule about a pair names the first field only, for instance Kz35
  // for Kz35 and Kz36.
  const char* feld;
  // Number of elements in the field's path, and also the number of "@1" parts that follow "@-2" in
  // its placeholder. Name_0 lies at /Anmeldungssteuern/DatenLieferant/Name, so it has 3 and is
  // written $Name_0@-2@1@1@1$; Kz83 lies one level deeper, has 4 and takes four of them.
  int ebenen;
  // The template with its placeholders still unfilled, each enclosed in dollar signs; some
  // messages have none and the rules about pairs have two. Long texts are split into adjacent
  // literals, which the compiler joins without a separator, so the blank at the end of a part
  // belongs to the message.
  const char* meldung;
};

// Values are assigned to the members by position, and neighbours often share a type, so swapping
// two of them, say fehlerId and feld, still compiles. The order of the entries is data as well and
// is not regular: Jahr_Pflichtfeld comes before Jahr_gleich_VZ for the UStVA (10, 11) but after it
// for Dauerfristverlaengerung (28, 27), and Kz95_98 precedes Kz94_96. Sorting the table would
// break its order. Being inline, the array is one object shared by all sources that include the
// header.
inline const ErwarteteRegel kAlleRegeln[] = {
    {"mvk_Erstellungsdatum_Pflichtfeld", 0, "/Anmeldungssteuern/Erstellungsdatum_Pflichtfeld", 0,
     "110085074", "Erstellungsdatum", 2, "Das Erstellungsdatum ist ein Pflichtfeld."},
    {"mvk_Name_Pflichtfeld", 0, "/Anmeldungssteuern/DatenLieferant/Name_Pflichtfeld", 0,
     "110085075", "Name_0", 3, "Bitte machen Sie Angaben im Feld '$Name_0@-2@1@1@1$'."},
    {"mvk_Strasse_Pflichtfeld", 0, "/Anmeldungssteuern/DatenLieferant/Strasse_Pflichtfeld", 0,
     "110085076", "Strasse", 3, "Bitte machen Sie Angaben im Feld '$Strasse@-2@1@1@1$'."},
    {"mvk_PLZ_Pflichtfeld", 0, "/Anmeldungssteuern/DatenLieferant/PLZ_Pflichtfeld", 0, "110085077",
     "PLZ_0", 3, "Bitte machen Sie Angaben im Feld '$PLZ_0@-2@1@1@1$'."},
    {"mvk_Ort_Pflichtfeld", 0, "/Anmeldungssteuern/DatenLieferant/Ort_Pflichtfeld", 0, "110085078",
     "Ort_0", 3, "Bitte machen Sie Angaben im Feld '$Ort_0@-2@1@1@1$'."},
    {"mvk_UStVA_Df_oder_Svz", 0, "/Anmeldungssteuern/Steuerfall/UStVA_Df_oder_Svz", 0, "110085099",
     "Steuernummer_0", 4,
     "Es darf nur entweder Umsatzsteuervoranmeldung, Dauerfristverlängerung oder "
     "Umsatzsteuersondervorauszahlung angegeben sein."},
    {"mvk_UStVA_Laenge_Kz09", 1, "/Anmeldungssteuern/Steuerfall/UStVA_Laenge_Kz09", 0, "110085046",
     "Kz09_2", 4,
     "Wenn Angaben zu den Bereichen Unternehmer, Berater, Mandanten gemacht wurden, darf das Feld "
     "'$Kz09_2@-2@1@1@1@1$' ausschließlich die 5-stellige HerstellerID beinhalten."},
    {"mvk_Df_Kz09_Laenge", 1, "/Anmeldungssteuern/Steuerfall/Df_Kz09_Laenge", 0, "110085046",
     "Kz09_0", 4,
     "Wenn Angaben zu den Bereichen Unternehmer, Berater, Mandanten gemacht wurden, darf das Feld "
     "'$Kz09_0@-2@1@1@1@1$' ausschließlich die 5-stellige HerstellerID beinhalten."},
    {"mvk_Svz_Kz09_Laenge", 1, "/Anmeldungssteuern/Steuerfall/Svz_Kz09_Laenge", 0, "110085046",
     "Kz09_1", 4,
     "Wenn Angaben zu den Bereichen Unternehmer, Berater, Mandant gemacht wurden, darf das Feld "
     "'$Kz09_1@-2@1@1@1@1$' ausschließlich die 5-stellige HerstellerID beinhalten."},
    {"mvk_UStVA_Zeitraum_Pflichtfeld", 1,
     "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/UStVA_Zeitraum_Pflichtfeld", 0,
     "110085037", "Zeitraum", 4, "Bitte machen Sie Angaben zum Anmeldungszeitraum."},
    {"mvk_UStVA_Jahr_Pflichtfeld", 1,
     "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/UStVA_Jahr_Pflichtfeld", 0,
     "110085048", "Jahr_2", 4, "Bitte machen Sie Angaben im Feld '$Jahr_2@-2@1@1@1@1$'."},
    {"mvk_UStVA_Jahr_gleich_VZ", 1,
     "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/UStVA_Jahr_gleich_VZ", 0, "110085047",
     "Jahr_2", 4, "Das Jahr muss dem Veranlagungszeitraum entsprechen."},
    {"mvk_UStVA_Steuernummer_Pflichtfeld", 1,
     "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/UStVA_Steuernummer_Pflichtfeld", 0,
     "110085044", "Steuernummer_2", 4,
     "Bitte machen Sie Angaben im Feld '$Steuernummer_2@-2@1@1@1@1$'."},
    {"mvk_UStVA_Kz09_Pflichtfeld", 1,
     "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/UStVA_Kz09_Pflichtfeld", 0,
     "110085045", "Kz09_2", 4, "Die Kennziffer 09 ist ein Pflichtfeld."},
    {"mvk_UStVA_Kz23_Begr_Gemeinsam", 1,
     "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/UStVA_Kz23_Begr_Gemeinsam", 0,
     "11085137", "Kz23_2", 4,
     "Es wurde im Feld $Kz23_2@-2@1@1@1@1$ angegeben, dass noch weitere oder abweichende Angaben "
     "oder Sachverhalte zu berücksichtigen sind. Im Feld $Kz23_Begruendung_2@-2@1@1@1@1$ wurden "
     "jedoch keine Angaben gemacht oder umgekehrt."},
    {"mvk_UStVA_Kz35_36_Gemeinsam", 1,
     "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/UStVA_Kz35_36_Gemeinsam", 0,
     "110085065", "Kz35", 4,
     "Die Felder '$Kz35@-2@1@1@1@1$' und '$Kz36@-2@1@1@1@1$' sind gemeinsam einzugeben."},
    {"mvk_UStVA_Kz46_47_Gemeinsam", 1,
     "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/UStVA_Kz46_47_Gemeinsam", 0,
     "110085066", "Kz46", 4,
     "Die Felder '$Kz46@-2@1@1@1@1$' und '$Kz47@-2@1@1@1@1$' sind gemeinsam einzugeben."},
    {"mvk_UStVA_Kz52_53_Gemeinsam", 1,
     "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/UStVA_Kz52_53_Gemeinsam", 0,
     "110085067", "Kz52", 4,
     "Die Felder '$Kz52@-2@1@1@1@1$' und '$Kz53@-2@1@1@1@1$' sind gemeinsam einzugeben."},
    {"mvk_UStVA_Kz73_74_Gemeinsam", 1,
     "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/UStVA_Kz73_74_Gemeinsam", 0,
     "110085068", "Kz73", 4,
     "Die Felder '$Kz73@-2@1@1@1@1$' und '$Kz74@-2@1@1@1@1$' sind gemeinsam einzugeben."},
    {"mvk_UStVA_Kz76_80_Gemeinsam", 1,
     "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/UStVA_Kz76_80_Gemeinsam", 0,
     "110085069", "Kz76", 4,
     "Die Felder '$Kz76@-2@1@1@1@1$' und '$Kz80@-2@1@1@1@1$' sind gemeinsam einzugeben."},
    {"mvk_UStVA_Kz78_79_Gemeinsam", 1,
     "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/UStVA_Kz78_79_Gemeinsam", 0,
     "110085073", "Kz78", 4,
     "Die Felder '$Kz78@-2@1@1@1@1$' und '$Kz79@-2@1@1@1@1$' sind gemeinsam einzugeben."},
    {"mvk_UStVA_Kz83_Gesamtsaldo_Pflichtfeld", 1,
     "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/UStVA_Kz83_Gesamtsaldo_Pflichtfeld", 0,
     "110085064", "Kz83", 4, "Bitte machen Sie Angaben im Feld '$Kz83@-2@1@1@1@1$'."},
    {"mvk_UStVA_Kz84_85_Gemeinsam", 1,
     "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/UStVA_Kz84_85_Gemeinsam", 0,
     "110085072", "Kz84", 4,
     "Die Felder '$Kz84@-2@1@1@1@1$' und '$Kz85@-2@1@1@1@1$' sind gemeinsam einzugeben."},
    {"mvk_UStVA_Kz95_98_Gemeinsam", 1,
     "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/UStVA_Kz95_98_Gemeinsam", 0,
     "110085070", "Kz95", 4,
     "Die Felder '$Kz95@-2@1@1@1@1$' und '$Kz98@-2@1@1@1@1$' sind gemeinsam einzugeben."},
    {"mvk_UStVA_Kz94_96_Gemeinsam", 1,
     "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/UStVA_Kz94_96_Gemeinsam", 0,
     "110085071", "Kz94", 4,
     "Die Felder '$Kz94@-2@1@1@1@1$' und '$Kz96@-2@1@1@1@1$' sind gemeinsam einzugeben."},
    {"mvk_Steuernummer_Pflichtfeld_0", 1,
     "/Anmeldungssteuern/Steuerfall/Dauerfristverlaengerung/Steuernummer_Pflichtfeld", 0,
     "110085044", "Steuernummer_0", 4,
     "Bitte machen Sie Angaben im Feld '$Steuernummer_0@-2@1@1@1@1$'."},
    {"mvk_Df_Kz09_Pflichtfeld", 1,
     "/Anmeldungssteuern/Steuerfall/Dauerfristverlaengerung/Df_Kz09_Pflichtfeld", 0, "110085045",
     "Kz09_0", 4, "Die Kennziffer 09 ist ein Pflichtfeld."},
    {"mvk_Df_Jahr_gleich_VZ", 1,
     "/Anmeldungssteuern/Steuerfall/Dauerfristverlaengerung/Df_Jahr_gleich_VZ", 0, "110085130",
     "Jahr_0", 4, "Das Jahr muss dem Veranlagungszeitraum entsprechen."},
    {"mvk_Df_Jahr_Pflichtfeld", 1,
     "/Anmeldungssteuern/Steuerfall/Dauerfristverlaengerung/Df_Jahr_Pflichtfeld", 0, "110085048",
     "Jahr_0", 4, "Bitte machen Sie Angaben im Feld '$Jahr_0@-2@1@1@1@1$'."},
    {"mvk_Df_Kz23_Begr_Gemeinsam", 1,
     "/Anmeldungssteuern/Steuerfall/Dauerfristverlaengerung/Df_Kz23_Begr_Gemeinsam", 0, "11085137",
     "Kz23_0", 4,
     "Es wurde im Feld $Kz23_0@-2@1@1@1@1$ angegeben, dass noch weitere oder abweichende Angaben "
     "oder Sachverhalte zu berücksichtigen sind. Im Feld $Kz23_Begruendung_0@-2@1@1@1@1$ wurden "
     "jedoch keine Angaben gemacht oder umgekehrt."},
    {"mvk_Steuernummer_Pflichtfeld_1", 1,
     "/Anmeldungssteuern/Steuerfall/Umsatzsteuersondervorauszahlung/Steuernummer_Pflichtfeld", 0,
     "110085044", "Steuernummer_1", 4,
     "Bitte machen Sie Angaben im Feld '$Steuernummer_1@-2@1@1@1@1$'."},
    {"mvk_Svz_Kz09_Pflichtfeld", 1,
     "/Anmeldungssteuern/Steuerfall/Umsatzsteuersondervorauszahlung/Svz_Kz09_Pflichtfeld", 0,
     "110085045", "Kz09_1", 4, "Die Kennziffer 09 ist ein Pflichtfeld."},
    {"mvk_Svz_Kz38_Pflichtfeld", 1,
     "/Anmeldungssteuern/Steuerfall/Umsatzsteuersondervorauszahlung/Svz_Kz38_Pflichtfeld", 0,
     "110085143", "Kz38", 4,
     "Bitte machen Sie Angaben im Feld '$Kz38@-2@1@1@1@1$' (gegebenenfalls 0,-)."},
    {"mvk_Svz_Jahr_gleich_VZ", 1,
     "/Anmeldungssteuern/Steuerfall/Umsatzsteuersondervorauszahlung/Svz_Jahr_gleich_VZ", 0,
     "110085131", "Jahr_1", 4, "Das Jahr muss dem Veranlagungszeitraum entsprechen."},
    {"mvk_Svz_Jahr_Pflichtfeld", 1,
     "/Anmeldungssteuern/Steuerfall/Umsatzsteuersondervorauszahlung/Svz_Jahr_Pflichtfeld", 0,
     "110085048", "Jahr_1", 4, "Bitte machen Sie Angaben im Feld '$Jahr_1@-2@1@1@1@1$'."},
    {"mvk_Svz_Kz23_Begr_Gemeinsam", 1,
     "/Anmeldungssteuern/Steuerfall/Umsatzsteuersondervorauszahlung/Svz_Kz23_Begr_Gemeinsam", 0,
     "11085137", "Kz23_1", 4,
     "Es wurde im Feld $Kz23_1@-2@1@1@1@1$ angegeben, dass noch weitere oder abweichende Angaben "
     "oder Sachverhalte zu berücksichtigen sind. Im Feld $Kz23_Begruendung_1@-2@1@1@1@1$ wurden "
     "jedoch keine Angaben gemacht oder umgekehrt."},
    {"mvk_UStVA_Zeitraum_Zukunft", 1,
     "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/UStVA_Zeitraum_Zukunft", 1, "11085134",
     "Zeitraum", 4,
     "Der angegebene Voranmeldungszeitraum liegt in der Zukunft. Die Steuern dürfen jedoch nicht "
     "für die Zukunft angemeldet werden. Bitte prüfen Sie Ihre Eingabe."},
    {"mvk_UStVA_Zeitraum_nicht_beendet", 1,
     "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/UStVA_Zeitraum_nicht_beendet", 1,
     "11085136", "Zeitraum", 4,
     "Der angegebene Voranmeldungszeitraum ist noch nicht beendet. Bitte prüfen Sie Ihre Eingabe."},
};

// Rules 0 to 5 form the document group, 6 to 35 list A, 36 and 37 list B.
constexpr std::size_t kAnzahlDokumentRegeln = 6;
// Exclusive end: list A is the range from 6 up to but not including 36, which makes 36 - 6 = 30
// rules, and list B takes the remaining 38 - 36 = 2. Both constants are set by hand and nothing
// here ties them to the table. A rule added to the document group means raising both, one added to
// list A means raising this one, and one appended to list B changes neither.
constexpr std::size_t kEndeListeA = 36;

}  // namespace ivra_ustva_2018
