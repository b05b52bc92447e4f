/*
 * Holds the built-in error catalogue as one constant table and turns it into two forms: a JSON
 * document and a filled Fehlertexte object. Three small constexpr helpers build the rows and fix
 * which id a row carries, and a second table explains the placeholders used in the texts. Both
 * results walk the same rows, so a changed text shows up in both, and neither is parsed from the
 * other. The writing functions append to a stream handed down from the top and keep no state
 * between calls. Placeholders are not filled in here; the texts leave with their markers still
 * inside.
 */
#include "rules/fehler/fehlertext_dokument.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <locale>
#include <sstream>

namespace zelvarrules_52_0 {
namespace {

// Which id member an entry carries. Entries without an id document a finding that reaches
// no lookup; the loader skips them.
enum class IdArt { kOhne, kRuntimeFormalError, kFeldTypVordefiniertFehlerId };

// One row of the catalogue, kept as a plain aggregate of an enum, a number and pointers to string
// literals, so the whole table can be constexpr and needs neither start-up code nor cleanup. The
// pointers own nothing and refer to storage that lives as long as the program. The helpers below
// fill the members by position, so inserting or reordering a member means changing all three
// helpers in the same step, and any new member has to keep this a literal type.
struct KatalogEintrag {
  // Decides how id is to be read and whether it counts at all: schreibeEintrag picks the JSON
  // member name from it, and eingebauteFehlertexte picks which of two optional arguments receives
  // the number. Test it before using id. A row holds one kind, so it can never carry a runtime
  // number and a field-type id together.
  IdArt idArt;
  // The two kinds of number are separate ranges. The runtime numbers in the table run from 1 to
  // 88, each used once but not in ascending order: the first rows carry 76, 77 and 81. The
  // field-type ids are either 101 and above or -1, and -1 is shared by eight rows, among them
  // ungueltigeEmail and ungueltigeSteuernummer, so it identifies a row only together with its
  // errorKey.
  int32_t id;
  // Reaches the document but not the Fehlertexte object. Rows with the same key and different
  // field types, such as zahlZuLang for "Zahl" (19) and for "Geldbetrag ohne Cent" (31), are
  // therefore told apart there by their numbers, not by this name.
  const char* fieldtype;  // nullptr is written as JSON null
  // Not unique: datumFalsch stands in the twelve rows numbered 52 to 63, one for each kind of
  // wrong date. The rows spell the key as a literal of their own instead of using the constants
  // from fehler_schluessel.h, so the compiler does not tie the two together, and renaming a key
  // means changing both places. It must not be null, because schreibeEintrag hands it on without a
  // test.
  const char* errorKey;
  // Carries its markers as ordinary characters, either between dollar signs as in
  // '$<FeldSchluessel>$' or bare as in <MaxLaenge>. It is used in up to three places: as errorText
  // in the document, as the description when a row has none, and as the text passed to
  // legeFehlertextAb. It must not be null either.
  const char* errorText;
  const char* description;  // nullptr: the description restates the error text
};

// Builds a row with a runtime number. Being constexpr, the call can be evaluated while compiling,
// which the constexpr table requires. Field type, key and both texts are all const char*, so
// exchanged arguments compile without complaint; laufzeitFehler(17, "Zahl",
// "zahlHatFuehrendeNullen", ...) shows the order, with the field type before the key. Leaving out
// the last argument stores nullptr, which schreibeEintrag later resolves.
constexpr KatalogEintrag laufzeitFehler(int32_t nummer, const char* fieldtype, const char* errorKey,
                                        const char* errorText, const char* description = nullptr) {
  // The braces fill KatalogEintrag in the order of its declaration: kind, number, field type, key,
  // error text, description. For number 85 that gives kRuntimeFormalError, 85, nullptr,
  // "mandatoryField" and then the two sentences.
  return {IdArt::kRuntimeFormalError, nummer, fieldtype, errorKey, errorText, description};
}

// Builds a row for a predefined field type. One key may have several ids, one for each cause:
// ungueltigeIBAN has 601 to 604, for general structure, country code, national structure and check
// digits. The parameters have the same types as those of laufzeitFehler, so picking the wrong
// helper still compiles, but it moves the number into the other range and under the other JSON
// member.
constexpr KatalogEintrag feldtypFehler(int32_t fehlerId, const char* fieldtype,
                                       const char* errorKey, const char* errorText,
                                       const char* description = nullptr) {
  // The kind is the one value that differs from laufzeitFehler. It makes 601 come out as
  // feldTypVordefiniertFehlerId in the document and as the first of the two ids passed to
  // legeFehlertextAb.
  return {
      IdArt::kFeldTypVordefiniertFehlerId, fehlerId, fieldtype, errorKey, errorText, description};
}

// Takes no number, so a row of this kind cannot be given one by accident. The row still appears in
// the document, with neither id member, and it still goes through the loop of
// eingebauteFehlertexte, where both ids stay empty. The parameter list starts with the field type,
// so turning such a row into a numbered one means changing the helper and putting the number in
// front.
constexpr KatalogEintrag ohneId(const char* fieldtype, const char* errorKey, const char* errorText,
                                const char* description = nullptr) {
  // The 0 only fills the place of the number. Both readers look at the kind first and ignore id
  // for kOhne, so this 0 is neither written nor passed on and must not be taken for an id.
  return {IdArt::kOhne, 0, fieldtype, errorKey, errorText, description};
}

// The entries in document order.
constexpr KatalogEintrag kEintraege[] = {
    laufzeitFehler(76, nullptr, "feldLeer",
                   "Der Wert des Feldes '$<FeldSchluessel>$' darf kein Leerstring sein."),
    laufzeitFehler(77, nullptr, "wertZuLang",
                   "Der Wert des Feldes '$<FeldSchluessel>$' überschreitet die maximal erlaubte "
                   "Anzahl an Zeichen."),
    laufzeitFehler(81, nullptr, "ZeichenNichtImZeichensatz",
                   "Das Feld '$<FeldSchluessel>$' enthält ein oder mehrere ungültige Zeichen."),
    laufzeitFehler(69, nullptr, "zuGrosseLfdNummer",
                   "Laufende Nummer für das Feld '$<FeldSchluessel>$' ist größer als die maximal "
                   "erlaubte laufende Nummer."),
    laufzeitFehler(
        68, nullptr, "zuKleineLfdNummer",
        "Das Feld '$<FeldName>$' befindet sich auf einem Vordruck mit ungültiger Nummer."),
    laufzeitFehler(71, nullptr, "zuGrosseZeile",
                   "Zeilenangabe für das Feld '$<FeldSchluessel>$' ist größer als die maximal "
                   "erlaubte Zeilenangabe."),
    laufzeitFehler(70, nullptr, "zuKleineZeile",
                   "Das Feld '$<FeldName>$' hat eine ungültige Zeilennummer."),
    laufzeitFehler(
        74, nullptr, "keinUsbAngegeben",
        "Für das Feld '$<FeldSchluessel>$' wurde kein oder ein ungültiger USB angegeben."),
    laufzeitFehler(75, nullptr, "usbAngegebenBeiMaxUsbNull",
                   "Für das Feld '$<FeldSchluessel>$' wurde ein USB angegeben, obwohl es auf einem "
                   "Vordruck ohne USB liegt."),
    laufzeitFehler(73, nullptr, "zuGrosserUsb",
                   "Der angegebene USB für das Feld '$<FeldSchluessel>$' ist größer als der "
                   "maximal erlaubte USB."),
    laufzeitFehler(72, nullptr, "zuKleinerUsb",
                   "Das Feld '$<FeldName>$' hat einen ungültigen USB."),
    laufzeitFehler(
        78, nullptr, "fuehrendesBlank",
        "Der Wert des Feldes '$<FeldSchluessel>$' darf nicht mit einem Leerzeichen beginnen."),
    laufzeitFehler(
        79, nullptr, "nachfolgendesBlank",
        "Der Wert des Feldes '$<FeldSchluessel>$' darf nicht mit einem Leerzeichen enden."),
    laufzeitFehler(82, nullptr, "falscheAnzahlIndices",
                   "Für das Feld '$<FeldPfadname>$' wurden <AnzahlIndicesAngegeben> Indices "
                   "spezifiziert, aber <AnzahlIndicesErwartet> Indices erwartet."),
    laufzeitFehler(
        83, nullptr, "zuKleineKontextnummer",
        "Die Instanznummer für Kontext '$<KontextName>$' wurde mit <KontextIndexAngegeben> "
        "spezifiziert, es sind aber nur Zahlen größer 0 erlaubt."),
    laufzeitFehler(
        84, nullptr, "zuGrosseKontextnummer",
        "Die Instanznummer für Kontext '$<KontextName>$' wurde mit <KontextIndexAngegeben> "
        "spezifiziert, es sind aber maximal <MaxKontextIndex> erlaubt."),
    laufzeitFehler(80, nullptr, "feldUnbekannt",
                   "Das Feld '$<FeldName>$' wird im angegebenen Veranlagungszeitraum bzw. bei der "
                   "angegebenen Veranlagungsart nicht unterstützt."),
    laufzeitFehler(85, nullptr, "mandatoryField", "'$<FeldName>$': Das Feld muss angegeben werden.",
                   "Ein Pflichtfeld wurde nicht angegeben."),
    laufzeitFehler(
        86, nullptr, "uniqueIndex", "'$<FeldName>$': Die Werte des Feldes müssen eindeutig sein.",
        "Die Werte von Indexfeldern müssen auf ihrer Wiederholungsebene eindeutig sein."),
    laufzeitFehler(
        87, nullptr, "solitaryIndex",
        "Sie haben angegeben, dass Sie Angaben für '$<FeldName>.Wert$' machen möchten, haben aber "
        "außer der Angabe im Feld '$<FeldName>$' keine weiteren Angaben getätigt.",
        "Indexfelder dürfen in ihrer Wiederholungsebene nicht alleine angegeben werden. (Wird "
        "nicht in allen Datenarten geprüft - siehe Tabellenblatt Allg. Information - Bemerkungen)"),
    laufzeitFehler(17, "Zahl", "zahlHatFuehrendeNullen",
                   "Im Feld '$<FeldSchluessel>$' sind führende Nullen nicht zulässig."),
    laufzeitFehler(18, "Zahl", "zahlZuKurz",
                   "Das Feld '$<FeldSchluessel>$' muss mindestens <MinLaenge> Zeichen enthalten."),
    laufzeitFehler(19, "Zahl", "zahlZuLang",
                   "Das Feld '$<FeldSchluessel>$' darf maximal <MaxLaenge> Zeichen enthalten."),
    laufzeitFehler(20, "Zahl", "zahlZuKlein",
                   "Der im Feld '$<FeldSchluessel>$' eingegebene Wert muss größer oder gleich "
                   "<MinWert> sein."),
    laufzeitFehler(21, "Zahl", "zahlZuGross",
                   "Der im Feld '$<FeldSchluessel>$' eingegebene Wert muss kleiner oder gleich "
                   "<MaxWert> sein."),
    laufzeitFehler(6, "Zahl", "stelligkeitZuLang",
                   "Das Feld '$<FeldSchluessel>$' darf nur maximal <MaxLaenge> Stellen umfassen.",
                   "Die Summe der Vorkomma- und Nachkommastellen ist größer als die angegebene "
                   "maximale Länge oder als 15."),
    laufzeitFehler(
        10, "Zahl", "zahlNullEnthaeltVorzeichen",
        "Feld '$<FeldSchluessel>$': Unzulässiges Vorzeichen. Der Wert <NullWert> sowie positive "
        "Werte müssen ohne Vorzeichen eingetragen werden.",
        "Zahl 0 enthält ein  Vorzeichen. Diese Meldung wird nur ausgegeben, wenn der Wert null "
        "erlaubt ist. Sonst wird die spezifischere Fehlermeldung zahlIstNull ausgegeben."),
    laufzeitFehler(7, "Zahl", "zahlMitVorzeichen",
                   "Feld '$<FeldSchluessel>$': Unzulässiges Vorzeichen. Werte müssen ohne "
                   "Vorzeichen eingetragen werden."),
    laufzeitFehler(9, "Zahl", "zahlHatDezimalTrenner",
                   "Das Feld '$<FeldSchluessel>$' darf nur einen ganzzahligen Wert enthalten."),
    ohneId("Zahl", "zahlMitPlus", "", "Wert ist eine Zahl, aber mit einem Plus-Vorzeichen"),
    ohneId("Zahl", "",
           "Feld '$<FeldSchluessel>$': Unzulässiges Vorzeichen. Werte müssen ohne Vorzeichen "
           "eingetragen werden.",
           "Zahl ohne Vorzeichen"),
    laufzeitFehler(8, "Zahl", "",
                   "Feld '$<FeldSchluessel>$': Unzulässiges Vorzeichen. Der Wert <NullWert> sowie "
                   "positive Werte müssen ohne Vorzeichen eingetragen werden.",
                   "Zahl mit Vorzeichen"),
    ohneId("Zahl", "zahlOhneDezimalTrenner", "",
           "Zahl hat keinen Dezimaltrenner, obwohl mit Dezimaltrenner definiert."),
    ohneId("Zahl", "zahlFalscheAnzahlNachkommastellen", "",
           "Zahl hat falsche Anzahl Nachkommastellen. Es wurde ein Bereich Von-Bis für die "
           "Nachkommastellen definiert und die Anzahl der Nachkommastellen ist nicht in diesem "
           "Bereich."),
    ohneId("Zahl", "zahlHatUngueltigeZeichen", "", "Wert enthält ein ungültiges Zeichen"),
    laufzeitFehler(1, "Zahl", "",
                   "Das Feld '$<FeldSchluessel>$' darf nur einen ganzzahligen Wert enthalten.",
                   "Zahl ohne Nachkommastellen"),
    laufzeitFehler(2, "Zahl", "",
                   "Das Feld '$<FeldSchluessel>$' muss vom Format '0<DezimalTrenner><Nullen>' mit "
                   "genau <AnzahlNachkommastellen> Nachkommastellen sein. Leerzeichen oder "
                   "<DezimalTrennerFalsch> sind nicht zulässig.",
                   "Zahl mit festen Nachkommastellen, d.h. Nachkommastellen > 0 und "
                   "NachkommastellenBis nicht angegeben. Kein Vorzeichen"),
    laufzeitFehler(
        3, "Zahl", "",
        "Das Feld '$<FeldSchluessel>$' muss vom Format '0<DezimalTrenner><Nullen>' oder "
        "'-0<DezimalTrenner><Nullen>' mit genau <AnzahlNachkommastellen> Nachkommastellen sein. "
        "Leerzeichen oder <DezimalTrennerFalsch> sind nicht zulässig.",
        "Zahl mit festen Nachkommastellen, d.h. Nachkommastellen > 0 und NachkommastellenBis nicht "
        "angegeben. Vorzeichen erlaubt"),
    laufzeitFehler(4, "Zahl", "",
                   "Das Feld '$<FeldSchluessel>$' muss eine Zahl mit <AnzahlNachkommastellen> bis "
                   "<AnzahlNachkommastellenBis> Nachkommastellen sein. Leerzeichen oder "
                   "<DezimalTrennerFalsch> sind nicht zulässig.",
                   "Zahl mit variablen Nachkommastellen, d.h. Nachkommastellen > 0 und "
                   "NachkommastellenBis > 0."),
    laufzeitFehler(
        5, "Zahl", "",
        "Das Feld '$<FeldSchluessel>$' muss eine Zahl sein. Leerzeichen oder "
        "<DezimalTrennerFalsch> sind nicht zulässig.",
        "Zahl mit Leerzeichen oder einem Zeichen, das nicht der spezifizierte Dezimaltrenner ist."),
    ohneId("Zahl", "zahlZuvieleVorkommastellen", "", "Zahl hat zu viele Vorkommastellen"),
    laufzeitFehler(11, "Zahl", "",
                   "Das Feld '$<FeldSchluessel>$' darf maximal <AnzahlVorkommastellen> "
                   "Vorkommastellen enthalten.",
                   "Zahl mit Nachkommastellen, ohne Vorzeichen"),
    laufzeitFehler(12, "Zahl", "",
                   "Das Feld '$<FeldSchluessel>$' darf maximal <AnzahlVorkommastellen> "
                   "Vorkommastellen und ein negatives Vorzeichen enthalten.",
                   "Zahl mit Nachkommastellen, NurMinusVorzeichen"),
    laufzeitFehler(
        13, "Zahl", "",
        "Das Feld '$<FeldSchluessel>$' darf maximal <AnzahlVorkommastellen> Stellen enthalten.",
        "Zahl ohne Nachkommastellen, ohne Vorzeichen"),
    laufzeitFehler(14, "Zahl", "",
                   "Das Feld '$<FeldSchluessel>$' darf maximal <AnzahlVorkommastellen> Stellen und "
                   "ein negatives Vorzeichen enthalten.",
                   "Zahl ohne Nachkommastellen, NurMinusVorzeichen"),
    ohneId("Zahl", "zahlIstNull", "", "Zahl ist 0 obwohl ohne 0 definiert."),
    laufzeitFehler(15, "Zahl", "",
                   "Der im Feld '$<FeldSchluessel>$' eingegebene Wert muss größer als 0 sein.",
                   "Zahl ohne Vorzeichen"),
    laufzeitFehler(16, "Zahl", "",
                   "Der im Feld '$<FeldSchluessel>$' eingegebene Wert muss ungleich 0 sein.",
                   "Zahl NurMinusVorzeichen"),
    ohneId("Geldbetrag ohne Cent", "zahlHatUngueltigeZeichen", "",
           "GeldBetragOhneCent hat ein ungültiges Zeichen"),
    ohneId("Geldbetrag ohne Cent", "",
           "Feld '$<FeldSchluessel>$': Volle Geldbeträge müssen als Ziffernfolge ohne Punkt, "
           "Leerzeichen oder Komma eingetragen werden. Negative Geldbeträge sind nicht zulässig.",
           "GeldbetragOhneCent ohne Vorzeichen"),
    ohneId("Geldbetrag ohne Cent", "",
           "Feld '$<FeldSchluessel>$': Volle Geldbeträge müssen als Ziffernfolge ohne Punkt, "
           "Leerzeichen oder Komma eingetragen werden. Negativen Geldbeträgen ist ein negatives "
           "Vorzeichen voranzustellen.",
           "GeldbetragOhneCent NurMinusVorzeichen"),
    ohneId("Geldbetrag ohne Cent", "stelligkeitZuLang",
           "Das Feld '$<FeldSchluessel>$' darf nur maximal <MaxLaenge> Stellen umfassen.",
           "Die Summe der Vorkomma- und Nachkommastellen ist größer als die angegebene maximale "
           "Länge oder als 15."),
    laufzeitFehler(24, "Geldbetrag ohne Cent", "zahlMitVorzeichen",
                   "Feld '$<FeldSchluessel>$': Unzulässiges Vorzeichen. Geldbeträge müssen ohne "
                   "Vorzeichen eingetragen werden."),
    laufzeitFehler(
        26, "Geldbetrag ohne Cent", "zahlNullEnthaeltVorzeichen",
        "Feld '$<FeldSchluessel>$': Unzulässiges Vorzeichen. Der Betrag 0 sowie positive Beträge "
        "müssen ohne Vorzeichen eingegeben werden.",
        "Zahl 0 enthält ein  Vorzeichen. Diese Meldung wird nur ausgegeben, wenn der Wert null "
        "erlaubt ist. Sonst wird die spezifischere Fehlermeldung zahlIstNull ausgegeben."),
    ohneId("Geldbetrag ohne Cent", "zahlHatDezimalTrenner", "",
           "GeldBetragOhneCent hat Dezimaltrenner, obwohl ohne Dezimaltrenner definiert."),
    laufzeitFehler(
        22, "Geldbetrag ohne Cent", "",
        "Feld '$<FeldSchluessel>$': Volle Geldbeträge müssen als Ziffernfolge ohne Punkt, "
        "Leerzeichen oder Komma eingetragen werden. Negative Geldbeträge sind nicht zulässig.",
        "GeldbetragOhneCent ohne Vorzeichen"),
    laufzeitFehler(23, "Geldbetrag ohne Cent", "",
                   "Feld '$<FeldSchluessel>$': Volle Geldbeträge müssen als Ziffernfolge ohne "
                   "Punkt, Leerzeichen oder Komma eingetragen werden. Negativen Geldbeträgen ist "
                   "ein negatives Vorzeichen voranzustellen.",
                   "GeldbetragOhneCent NurMinusVorzeichen"),
    laufzeitFehler(29, "Geldbetrag ohne Cent", "zahlHatFuehrendeNullen",
                   "Im Feld '$<FeldSchluessel>$' sind führende Nullen nicht zulässig."),
    laufzeitFehler(30, "Geldbetrag ohne Cent", "zahlZuKurz",
                   "Das Feld '$<FeldSchluessel>$' muss mindestens <MinLaenge> Zeichen enthalten."),
    laufzeitFehler(31, "Geldbetrag ohne Cent", "zahlZuLang",
                   "Das Feld '$<FeldSchluessel>$' darf maximal <MaxLaenge> Zeichen enthalten."),
    laufzeitFehler(32, "Geldbetrag ohne Cent", "zahlZuKlein",
                   "Der im Feld '$<FeldSchluessel>$' eingegebene Wert muss größer oder gleich "
                   "<MinWert> sein."),
    laufzeitFehler(33, "Geldbetrag ohne Cent", "zahlZuGross",
                   "Der im Feld '$<FeldSchluessel>$' eingegebene Wert muss kleiner oder gleich "
                   "<MaxWert> sein."),
    ohneId("Geldbetrag ohne Cent", "zahlMitPlus", "",
           "GeldBetragOhneCent ist Zahl, aber mit einem Plus-Vorzeichen"),
    ohneId("Geldbetrag ohne Cent", "",
           "Feld '$<FeldSchluessel>$': Unzulässiges Vorzeichen. Geldbeträge müssen ohne Vorzeichen "
           "eingetragen werden.",
           "GeldbetragOhneCent ohne Vorzeichen"),
    laufzeitFehler(25, "Geldbetrag ohne Cent", "",
                   "Feld '$<FeldSchluessel>$': Unzulässiges Vorzeichen. Der Betrag 0 sowie "
                   "positive Beträge müssen ohne Vorzeichen eingetragen werden.",
                   "GeldbetragOhneCent NurMinusVorzeichen"),
    ohneId("Geldbetrag ohne Cent", "zahlZuvieleVorkommastellen", "",
           "GeldBetragOhneCent hat zu viele Vorkommastellen"),
    laufzeitFehler(
        27, "Geldbetrag ohne Cent", "",
        "Das Feld '$<FeldSchluessel>$' darf maximal <AnzahlVorkommastellen> Stellen enthalten.",
        "GeldbetragOhneCent ohne Vorzeichen"),
    laufzeitFehler(28, "Geldbetrag ohne Cent", "",
                   "Das Feld '$<FeldSchluessel>$' darf maximal <AnzahlVorkommastellen> Stellen und "
                   "ein negatives Vorzeichen enthalten.",
                   "GeldbetragOhneCent NurMinusVorzeichen"),
    ohneId("Geldbetrag ohne Cent", "zahlIstNull", "",
           "GeldBetragOhneCent ist 0 obwohl ohne Null definiert."),
    ohneId("Geldbetrag ohne Cent", "",
           "Der im Feld '$<FeldSchluessel>$' eingegebene Wert muss größer als 0 sein.",
           "GeldbetragOhneCent ohne Vorzeichen"),
    ohneId("Geldbetrag ohne Cent", "",
           "Der im Feld '$<FeldSchluessel>$' eingegebene Wert muss ungleich 0 sein.",
           "GeldbetragOhneCent NurMinusVorzeichen"),
    ohneId("Geldbetrag mit Cent", "stelligkeitZuLang",
           "Das Feld '$<FeldSchluessel>$' darf nur maximal <MaxLaenge> Stellen umfassen.",
           "Die Summe der Vorkomma- und Nachkommastellen ist größer als die angegebene maximale "
           "Länge oder als 15."),
    laufzeitFehler(36, "Geldbetrag mit Cent", "zahlMitVorzeichen",
                   "Feld '$<FeldSchluessel>$': Unzulässiges Vorzeichen. Geldbeträge müssen ohne "
                   "Vorzeichen eingetragen werden."),
    laufzeitFehler(
        38, "Geldbetrag mit Cent", "zahlNullEnthaeltVorzeichen",
        "Feld '$<FeldSchluessel>$': Unzulässiges Vorzeichen. Der Betrag 0<DezimalTrenner>00 sowie "
        "positive Beträge müssen ohne Vorzeichen eingegeben werden.",
        "Zahl 0 enthält ein  Vorzeichen. Diese Meldung wird nur ausgegeben, wenn der Wert null "
        "erlaubt ist. Sonst wird die spezifischere Fehlermeldung zahlIstNull ausgegeben."),
    laufzeitFehler(41, "Geldbetrag mit Cent", "zahlHatFuehrendeNullen",
                   "Im Feld '$<FeldSchluessel>$' sind führende Nullen nicht zulässig."),
    laufzeitFehler(42, "Geldbetrag mit Cent", "zahlZuKurz",
                   "Das Feld '$<FeldSchluessel>$' muss mindestens <MinLaenge> Zeichen enthalten."),
    laufzeitFehler(43, "Geldbetrag mit Cent", "zahlZuLang",
                   "Das Feld '$<FeldSchluessel>$' darf maximal <MaxLaenge> Zeichen enthalten."),
    laufzeitFehler(44, "Geldbetrag mit Cent", "zahlZuKlein",
                   "Der im Feld '$<FeldSchluessel>$' eingegebene Wert muss größer oder gleich "
                   "<MinWert> sein."),
    laufzeitFehler(45, "Geldbetrag mit Cent", "zahlZuGross",
                   "Der im Feld '$<FeldSchluessel>$' eingegebene Wert muss kleiner oder gleich "
                   "<MaxWert> sein."),
    ohneId("Geldbetrag mit Cent", "zahlMitPlus", "",
           "GeldBetragMitCent ist Zahl, aber mit einem Plus-Vorzeichen"),
    ohneId("Geldbetrag mit Cent", "",
           "Feld '$<FeldSchluessel>$': Unzulässiges Vorzeichen. Geldbeträge müssen ohne Vorzeichen "
           "eingetragen werden.",
           "GeldbetragMitCent ohne Vorzeichen"),
    laufzeitFehler(
        37, "Geldbetrag mit Cent", "",
        "Feld '$<FeldSchluessel>$': Unzulässiges Vorzeichen. Der Betrag 0<DezimalTrenner>00 sowie "
        "positive Beträge müssen ohne Vorzeichen eingetragen werden.",
        "GeldbetragMitCent mit Vorzeichen"),
    ohneId("Geldbetrag mit Cent", "zahlOhneDezimalTrenner", "",
           "GeldBetragMitCent hat keinen Dezimaltrenner"),
    ohneId("Geldbetrag mit Cent", "zahlFalscheAnzahlNachkommastellen", "",
           "GeldBetragMitCent hat falsche Anzahl Nachkommastellen."),
    ohneId("Geldbetrag mit Cent", "zahlHatUngueltigeZeichen", "",
           "GeldBetragMitCent hat ein ungültiges Zeichen"),
    laufzeitFehler(
        34, "Geldbetrag mit Cent", "",
        "Feld '$<FeldSchluessel>$': Geldbeträge müssen vom Format '0<DezimalTrenner>00' mit genau "
        "2 Nachkommastellen sein. Leerzeichen oder <DezimalTrennerFalsch> sind nicht zulässig.",
        "GeldbetragMitCent Keine Vorzeichen"),
    laufzeitFehler(35, "Geldbetrag mit Cent", "",
                   "Feld '$<FeldSchluessel>$': Geldbeträge müssen vom Format '0<DezimalTrenner>00' "
                   "oder '-0<DezimalTrenner>00' mit genau 2 Nachkommastellen sein. Leerzeichen "
                   "oder <DezimalTrennerFalsch> sind nicht zulässig.",
                   "GeldbetragMitCent mit Vorzeichen"),
    ohneId("Geldbetrag mit Cent", "zahlZuvieleVorkommastellen", "",
           "Zahl hat zu viele Vorkommastellen"),
    laufzeitFehler(39, "Geldbetrag mit Cent", "",
                   "Das Feld '$<FeldSchluessel>$' darf maximal <AnzahlVorkommastellen> "
                   "Vorkommastellen enthalten.",
                   "GeldbetragMitCent ohne Vorzeichen"),
    laufzeitFehler(40, "Geldbetrag mit Cent", "",
                   "Das Feld '$<FeldSchluessel>$' darf maximal <AnzahlVorkommastellen> "
                   "Vorkommastellen und ein negatives Vorzeichen enthalten.",
                   "GeldbetragMitCent mit Vorzeichen"),
    ohneId("Geldbetrag mit Cent", "zahlIstNull", "",
           "GeldBetragMitCent ist null obwohl ohne Null definiert."),
    ohneId("Geldbetrag mit Cent", "",
           "Der im Feld '$<FeldSchluessel>$' eingegebene Wert muss größer als 0 sein.",
           "GeldbetragMitCent ohne Vorzeichen"),
    ohneId("Geldbetrag mit Cent", "",
           "Der im Feld '$<FeldSchluessel>$' eingegebene Wert muss ungleich 0 sein.",
           "GeldbetragMitCent mit Vorzeichen"),
    ohneId("String", "stringFalschesMuster",
           "Der Fehlertext für diese Fehler-ID variiert je nach Feld und wird der jeweiligen "
           "Dokumentation entnommen.",
           "String entspricht nicht dem vorgegebenen Muster"),
    laufzeitFehler(46, "String", "stringZuKurz",
                   "Das Feld '$<FeldSchluessel>$' muss mindestens <MinLaenge> Zeichen enthalten."),
    laufzeitFehler(47, "String", "stringZuLang",
                   "Das Feld '$<FeldSchluessel>$' darf maximal <MaxLaenge> Zeichen enthalten."),
    laufzeitFehler(48, "String", "stringMitNewline",
                   "Das Feld '$<FeldSchluessel>$' darf keine Zeilenumbrüche enthalten."),
    laufzeitFehler(50, "Ja", "feldJaFalsch",
                   "'$<FeldSchluessel>$': Unzulässiges Zeichen: Es darf nur '<WahrWert>' (für Ja) "
                   "eingetragen werden."),
    laufzeitFehler(49, "JaNein", "feldJaNeinFalsch",
                   "'$<FeldSchluessel>$': Unzulässiges Zeichen: Es darf nur '<WahrWert>' (für Ja) "
                   "oder '<FalschWert>' (für Nein) eingetragen werden."),
    laufzeitFehler(51, "Datum", "datumFormatFalsch",
                   "Das Datum im Feld '$<FeldSchluessel>$' ist nicht gültig. (Erforderliches "
                   "Format: <Datumformat>)."),
    laufzeitFehler(52, "Datum", "datumFalsch",
                   "Das Datum im Feld '$<FeldSchluessel>$' darf nicht vor dem 16.10.1583 liegen. "
                   "Falls ein älteres Datum zutreffend ist, tragen Sie bitte hilfsweise den "
                   "16.10.1583 als Datum ein. (Erforderliches Format: <Datumformat>).",
                   "Das Datum liegt vor dem 16.10.1583."),
    laufzeitFehler(53, "Datum", "datumFalsch",
                   "Das Datum im Feld '$<FeldSchluessel>$' darf nicht vor dem Jahr 1900 liegen. "
                   "(Erforderliches Format: <Datumformat>).",
                   "Das Datum liegt vor 1900. Fehler tritt nur auf wenn bei dem Feld, "
                   "\"ZusatzPruefung\" auf wahr gesetzt ist."),
    laufzeitFehler(61, "Datum", "datumFalsch",
                   "'$<FeldSchluessel>$': Es wurde '0' für den Tag spezifiziert, obwohl eine "
                   "genaue Tagesangabe oder die Angabe '00' erfolgen muss.",
                   "Für ein Datum mit der Teilbekanntheit 'TagOptional', 'MonatOptional' oder "
                   "'JahrOptional' wurde '0' für den Tag spezifiziert."),
    laufzeitFehler(
        62, "Datum", "datumFalsch",
        "'$<FeldSchluessel>$': Es wurde '0' für den Tag spezifiziert, obwohl die Angabe '00' "
        "erfolgen muss.",
        "Für ein Datum mit der Teilbekanntheit 'MonatOptional' oder 'JahrOptional' wurde der Tag "
        "mit '0' spezifiziert, es muss aber '00' sein, da der Monat nicht bekannt, d.h. '00' ist."),
    laufzeitFehler(54, "Datum", "datumFalsch",
                   "'$<FeldSchluessel>$': Es wurde '00' für den Monat spezifiziert, obwohl eine "
                   "Monatsangabe erfolgen muss.",
                   "Für ein Datum mit der Teilbekanntheit 'TagOptional' wurde '00' für den Monat "
                   "spezifiziert."),
    laufzeitFehler(57, "Datum", "datumFalsch",
                   "'$<FeldSchluessel>$': Es wurde '00' für den Monat spezifiziert, daher muss "
                   "'00' für den Tag spezifiziert werden.",
                   "Für ein Datum mit der Teilbekanntheit 'MonatOptional' oder 'JahrOptional' ist "
                   "der Monat '00', aber der Tag ungleich '00'."),
    laufzeitFehler(55, "Datum", "datumFalsch",
                   "'$<FeldSchluessel>$': Es wurde '0' für den Monat spezifiziert, obwohl eine "
                   "Monatsangabe erfolgen muss.",
                   "Für ein Datum mit der Teilbekanntheit 'TagOptional' wurde '0' für den Monat "
                   "spezifiziert."),
    laufzeitFehler(63, "Datum", "datumFalsch",
                   "'$<FeldSchluessel>$': Es wurde '0' für den Monat spezifiziert, obwohl die "
                   "Angabe '00' erfolgen muss.",
                   "Für ein Datum mit der Teilbekanntheit 'JahrOptional' ist der Monat '0', muss "
                   "aber '00' sein, da das Jahr '0000' ist."),
    laufzeitFehler(60, "Datum", "datumFalsch",
                   "'$<FeldSchluessel>$': Es wurde '0' für den Monat spezifiziert, obwohl eine "
                   "genaue Monatsangabe oder die Angabe '00' erfolgen muss.",
                   "Für ein Datum mit der Teilbekanntheit 'MonatOptional' oder 'JahrOptional' "
                   "wurde der Monat mit '0' spezifiziert, der Tag ist nicht bekannt, d.h. '00'."),
    laufzeitFehler(
        58, "Datum", "datumFalsch",
        "'$<FeldSchluessel>$': Es wurde '0' für den Monat spezifiziert. Dies ist nicht zulässig.",
        "Für ein Datum mit der Teilbekanntheit 'MonatOptional' oder 'JahrOptional' wurde der Monat "
        "mit '0' spezifiziert, der Tag ist bekannt, d.h. ungleich '00'."),
    laufzeitFehler(56, "Datum", "datumFalsch",
                   "'$<FeldSchluessel>$': Es wurde '0000' für das Jahr spezifiziert, obwohl eine "
                   "Jahresangabe erfolgen muss.",
                   "Für ein Datum mit der Teilbekanntheit 'TagOptional' oder 'MonatOptional' wurde "
                   "'0000' für das Jahr spezifiziert."),
    laufzeitFehler(59, "Datum", "datumFalsch",
                   "'$<FeldSchluessel>$': Es wurde '0000' für das Jahr spezifiziert, daher muss "
                   "'00' für den Tag und '00' für den Monat spezifiziert werden.",
                   "Für ein Datum mit der Teilbekanntheit 'JahrOptional' ist das Jahr '0000', aber "
                   "der Tag oder der Monat ist bekannt, d.h. ungleich '00'."),
    ohneId("DatumBereich", "datumBereichTrennerFehlt",
           "Der Datumsbereich im Feld '$<FeldSchluessel>$' ist nicht gültig. (Erforderliches "
           "Format: <Datumsbereichsformat>).",
           "Der Feldwert entspricht nicht dem definierten Datumsformat"),
    laufzeitFehler(64, "DatumBereich", "datumBereichFormatFalsch",
                   "Der Datumsbereich im Feld '$<FeldSchluessel>$' ist nicht gültig. "
                   "(Erforderliches Format: <Datumsbereichsformat>)."),
    laufzeitFehler(65, "DatumBereich", "datumBereichNichtGueltig",
                   "Der Datumsbereich im Feld '$<FeldSchluessel>$' beschreibt kein gültiges "
                   "Datumsintervall, da das Ende des Datumsbereiches vor dem Anfang des "
                   "Datumsbereiches liegt. (Erforderliches Format: <Datumsbereichsformat>)."),
    laufzeitFehler(
        66, "DatumBereich", "datumBereichDatumFalsch",
        "Datumsangaben für das Feld '$<FeldSchluessel>$' dürfen nicht vor dem 16.10.1583 liegen. "
        "Falls ein älteres Datum zutreffend ist, tragen Sie bitte hilfsweise den 16.10.1583 als "
        "Datum ein. (Erforderliches Format: <Datumsbereichsformat>).",
        "Ein Datum des Datumsbereiches liegt vor dem 16.10.1583."),
    laufzeitFehler(67, "DatumBereich", "datumBereichDatumFalsch",
                   "Datumsangaben für das Feld '$<FeldSchluessel>$' dürfen nicht vor dem Jahr 1900 "
                   "liegen. (Erforderliches Format: <Datumsbereichsformat>).",
                   "Ein Datum des Datumsbereiches liegt vor 1900. Fehler tritt nur auf wenn bei "
                   "der Definition des Feldes, \"ZusatzPruefung\" auf wahr gesetzt ist."),
    feldtypFehler(-1, "Email", "ungueltigeEmail",
                  "Feld '$<FeldSchluessel>$': ungültige E-Mail-Adresse."),
    feldtypFehler(705, "IDNummer", "testIDNummer",
                  "Feld '$<FeldSchluessel>$' ist eine Test-Identifikationsnummer und nur für den "
                  "Testbetrieb zugelassen.",
                  "Wert ist eine gültige IDNummer, allerdings handelt es sich um eine "
                  "TestIDNummer, d.h. sie beginnt mit 0."),
    feldtypFehler(-1, "IDNummer", "ungueltigeIDNummer",
                  "Feld '$<FeldSchluessel>$': Ungültige Identifikationsnummer."),
    feldtypFehler(601, "IBAN", "ungueltigeIBAN",
                  "Feld '$<FeldSchluessel>$': Ungültige IBAN: IBAN muss aus zweistelligem "
                  "Ländercode gefolgt von zweistelliger Prüfziffer gefolgt von der Basic Bank "
                  "Account Number bestehen. Achten Sie auch darauf, keine Leerzeichen einzugeben."),
    feldtypFehler(602, "IBAN", "ungueltigeIBAN",
                  "Feld '$<FeldSchluessel>$': Ungültige IBAN: Der angegebene Ländercode ist "
                  "ungültig oder wird aktuell im ZELVAR-Verfahren nicht unterstützt."),
    feldtypFehler(603, "IBAN", "ungueltigeIBAN",
                  "Feld '$<FeldSchluessel>$': Ungültige IBAN: Die angegebene IBAN entspricht nicht "
                  "dem für das angegebene Land definierten formalen Aufbau der IBAN."),
    feldtypFehler(604, "IBAN", "ungueltigeIBAN",
                  "Feld '$<FeldSchluessel>$': Ungültige IBAN: Die Prüfziffernberechnung zur "
                  "angegebenen IBAN führt zu einer abweichenden Prüfziffer."),
    feldtypFehler(101, "BIC", "ungueltigeBIC",
                  "Feld '$<FeldSchluessel>$': Ungültiger BIC: Der formale Aufbau des angegebenen "
                  "BIC ist ungültig."),
    feldtypFehler(102, "BIC", "ungueltigeBIC",
                  "Feld '$<FeldSchluessel>$': Ungültiger BIC: Der angegebene Ländercode ist "
                  "ungültig oder wird aktuell im ZELVAR-Verfahren nicht unterstützt."),
    feldtypFehler(201, "Bundesfinanzamtsnummer", "ungueltigeBundesfinanzamtsnummer",
                  "Feld '$<FeldSchluessel>$': Ungültige Bundesfinanzamtsnummer: Der formale Aufbau "
                  "der angegebenen Bundesfinanzamtsnummer ist ungültig. Die Bundesfinanzamtsnummer "
                  "ist als vierstellige Zahl anzugeben."),
    feldtypFehler(
        202, "Bundesfinanzamtsnummer", "ungueltigeBundesfinanzamtsnummer",
        "Feld '$<FeldSchluessel>$': Ungültige Bundesfinanzamtsnummer: Die Bundesfinanzamtsnummer "
        "ist ungültig oder wird aktuell im ZELVAR-Verfahren nicht unterstützt."),
    feldtypFehler(-1, "Länderkürzel", "ungueltigesLaenderkuerzel",
                  "Feld '$<FeldSchluessel>$': Ungültiges Länderkürzel: Das Länderkürzel ist "
                  "ungültig oder wird aktuell im ZELVAR-Verfahren nicht unterstützt."),
    feldtypFehler(901, "UStIDNr", "ungueltigeUStIDNr",
                  "Feld '$<FeldSchluessel>$': Ungültige UStIDNr: Der formale Aufbau der "
                  "angegebenen UStIDNr ist ungültig. Die UStIDNr muss mit zwei Großbuchstaben "
                  "beginnen, dem Länderkürzel. Die folgenden Zeichen können Kleinbuchstaben, "
                  "Großbuchstaben, Ziffern oder die Sonderzeichen '+' und '*', jedoch keine "
                  "anderen Sonderzeichen, keine Leerzeichen und keine Umlaute sein."),
    feldtypFehler(902, "UStIDNr", "ungueltigeUStIDNr",
                  "Feld '$<FeldSchluessel>$': Ungültige UStIDNr: Der formale Aufbau der "
                  "angegebenen UStIDNr ist ungültig. In Deutschland muss die UStIDNr nach dem "
                  "zweistelligen Länderkürzel genau 9 Zeichen enthalten."),
    feldtypFehler(903, "UStIDNr", "ungueltigeUStIDNr",
                  "Feld '$<FeldSchluessel>$': Ungültige UStIDNr: Der formale Aufbau der "
                  "angegebenen UStIDNr ist ungültig. Die UStIDNr muss nach dem zweistelligen "
                  "Länderkürzel mindestens 5 Zeichen enthalten."),
    feldtypFehler(904, "UStIDNr", "ungueltigeUStIDNr",
                  "Feld '$<FeldSchluessel>$': Ungültige UStIDNr: Der formale Aufbau der "
                  "angegebenen UStIDNr ist ungültig. Die UStIDNr darf nach dem zweistelligen "
                  "Länderkürzel maximal 12 Zeichen enthalten."),
    feldtypFehler(905, "UStIDNr", "ungueltigeUStIDNr",
                  "Feld '$<FeldSchluessel>$': Ungültige UStIDNr: Die angegebene "
                  "Umsatzsteuer-Identifikationsnummer ist ungültig."),
    feldtypFehler(-1, "Steuernummer", "ungueltigeSteuernummer",
                  "Feld '$<FeldSchluessel>$': Sie haben eine ungültige Steuernummer angegeben."),
    feldtypFehler(
        -1, "Bundesteuernummer", "ungueltigeBundessteuernummer",
        "Feld '$<FeldSchluessel>$': Sie haben eine ungültige Bundessteuernummer angegeben."),
    feldtypFehler(1102, "deutscheUStIDNr", "ungueltigeDeutscheUStIDNr",
                  "Feld '$<FeldSchluessel>$': Ungültige UStIDNr: Der formale Aufbau der "
                  "angegebenen UStIDNr ist ungültig. In Deutschland besteht die UStIDNr aus 9 "
                  "Ziffern, wobei die erste Ziffer von 0 verschieden ist."),
    feldtypFehler(
        1101, "deutscheUStIDNr", "ungueltigeDeutscheUStIDNr",
        "Feld '$<FeldSchluessel>$': Ungültige UStIDNr: Der formale Aufbau der angegebenen UStIDNr "
        "ist ungültig. In Deutschland muss die UStIDNr genau 9 Ziffern enthalten."),
    feldtypFehler(1103, "deutscheUStIDNr", "ungueltigeDeutscheUStIDNr",
                  "Feld '$<FeldSchluessel>$': Ungültige UStIDNr: Die angegebene "
                  "Umsatzsteuer-Identifikationsnummer ist ungültig."),
    feldtypFehler(
        -1, "Datum 'MM.JJ'", "ungueltigesDatumMMJJ",
        "Das Datum im Feld '$<FeldSchluessel>$' ist nicht gültig. (Erforderliches Format: MM.JJ)."),
    feldtypFehler(-1, "Datum 'TT.MM.JJ'", "ungueltigesDatumTTMMJJ",
                  "Das Datum im Feld '$<FeldSchluessel>$' ist nicht gültig. (Erforderliches "
                  "Format: TT.MM.JJ)."),
    ohneId("NichtAbgeschlosseneEnumeration", "stringZuLang",
           "Das Feld '$<FeldSchluessel>$' darf maximal <MaxLaenge> Zeichen enthalten.",
           "String ist länger als die maximale Länge"),
    ohneId("NichtAbgeschlosseneEnumeration", "stringMitNewline",
           "Das Feld '$<FeldSchluessel>$' darf keine Zeilenumbrüche enthalten.",
           "Im String ist ein Zeilenumbruch enthalten"),
    feldtypFehler(-1, "EinheitswertAktenzeichen", "ungueltigesEinheitswertAktenzeichen",
                  "Feld '$<FeldSchluessel>$': Sie haben ein ungültiges Aktenzeichen angegeben."),
    feldtypFehler(
        1701, "WirtschaftsIdentifikationsnummer", "ungueltigeWirtschaftsIdentifikationsnummer",
        "Feld '$<FeldSchluessel>$': Ungültige Wirtschafts-Identifikationsnummer: Der formale "
        "Aufbau der angegebenen Wirtschafts-Identifikationsnummer ist ungültig. Die "
        "Wirtschafts-Identifikationsnummer muss nach dem Präfix DE genau 9 Ziffern enthalten."),
    feldtypFehler(1702, "WirtschaftsIdentifikationsnummer",
                  "ungueltigeWirtschaftsIdentifikationsnummer",
                  "Feld '$<FeldSchluessel>$': Ungültige Wirtschafts-Identifikationsnummer: Die "
                  "angegebene Wirtschafts-Identifikationsnummer ist ungültig."),
    feldtypFehler(1801, "StrafAktenzeichen", "ungueltigesStrafAktenzeichen",
                  "Feld '$<FeldSchluessel>$': Ungültiges Straf-Aktenzeichen."),
    feldtypFehler(1802, "StrafAktenzeichen", "ungueltigesStrafAktenzeichen",
                  "Feld '$<FeldSchluessel>$': Ungültiges Straf-Aktenzeichen."),
    feldtypFehler(1901, "WirtschaftsIdentifikationsnummerU",
                  "ungueltigeWirtschaftsIdentifikationsnummerU",
                  "Feld '$<FeldSchluessel>$': Ungültige Wirtschafts-Identifikationsnummer mit "
                  "Unterscheidungsnummer: Der formale Aufbau der angegebenen "
                  "Wirtschafts-Identifikationsnummer mit Unterscheidungsnummer ist ungültig. Die "
                  "Wirtschafts-Identifikationsnummer muss mit DE beginnen, dann müssen 9 Ziffern, "
                  "ein Bindestrich und die 5-stellige Unterscheidungsnummer folgen."),
    feldtypFehler(1902, "WirtschaftsIdentifikationsnummerU",
                  "ungueltigeWirtschaftsIdentifikationsnummerU",
                  "Feld '$<FeldSchluessel>$': Ungültige Wirtschafts-Identifikationsnummer mit "
                  "Unterscheidungsnummer: Die angegebene Wirtschafts-Identifikationsnummer mit "
                  "Unterscheidungsnummer ist ungültig."),
    feldtypFehler(
        2001, "IBANinternational", "ungueltigeIBANinternational",
        "Feld '$<FeldSchluessel>$': Ungültige IBAN (International): IBAN (International) muss aus "
        "zweistelligem Ländercode gefolgt von zweistelliger Prüfziffer gefolgt von der Basic Bank "
        "Account Number bestehen. Achten Sie auch darauf, keine Leerzeichen einzugeben."),
    feldtypFehler(2002, "IBANinternational", "ungueltigeIBANinternational",
                  "Feld '$<FeldSchluessel>$': Ungültige IBAN (International): Die angegebene IBAN "
                  "(International) entspricht nicht dem für das angegebene Land definierten "
                  "formalen Aufbau der IBAN."),
    feldtypFehler(
        2003, "IBANinternational", "ungueltigeIBANinternational",
        "Feld '$<FeldSchluessel>$': Ungültige IBAN (International): Die Prüfziffernberechnung zur "
        "angegebenen IBAN (International) führt zu einer abweichenden Prüfziffer."),
    laufzeitFehler(88, "Enumeration", "stringFalschesMuster",
                   "Das Feld '$<FeldName>$' enthält einen ungültigen Wert."),
};

// One row of the legend that closes the document. Both members must be non-null, since
// schreibeParameter hands them on without a test. Only erzeugeFehlertextKatalog walks these rows,
// so adding or dropping one changes the document but not the Fehlertexte object. Nothing here
// compares the legend with the error texts: whoever uses a new placeholder in kEintraege has to
// add its row by hand.
struct KatalogParameter {
  // Written with the angle brackets, as the marker stands in the texts, but without the dollar
  // signs around it. <FeldName>.Wert has a row beside <FeldName> because the text of number 87
  // contains '$<FeldName>.Wert$', with the suffix inside the dollar signs.
  const char* name;
  // A German explanation of what takes the marker's place, not the value itself. For <Nullen> it
  // describes a run of zeros as long as the number of decimal places, so four places give '0000';
  // that run is not built here.
  const char* replacement;
};

// The placeholders of the error texts and what they stand for, in document order.
constexpr KatalogParameter kParameter[] = {
    {"<FeldName>", "Name des Feldes"},
    {"<FeldName>.Wert", "Wert des Feldes"},
    {"<KontextName>", "Name des Kontextes"},
    {"<FeldSchluessel>", "Name des Feldes/lfdNr.Zeile@USB"},
    {"<FeldPfadname>",
     "PfadName des Feldes als String. Ein Pfadname beginnt mit Slash und listet beginnend vom "
     "Vordruck alle Namen aller umgebenden MetaContainer auf. Der letzte Name im PfadName ist der "
     "Name des Feldes.   Im Unterschied zu <FeldSchluessel> werden hier keine Indizes angegeben."},
    {"<MaxLaenge>", "maximale Länge"},
    {"<MinLaenge>", "minimale Länge"},
    {"<MaxWert>", "maximaler Feldwert"},
    {"<MinWert>", "minimaler Feldwert"},
    {"<AnzahlIndicesErwartet>", "Anzahl der erwarteten Indices"},
    {"<AnzahlIndicesAngegeben>", "Anzahl der angegebenen Indices"},
    {"<MaxKontextIndex>", "Der für diesen Kontext maximale Index."},
    {"<KontextIndexAngegeben>", "Der für diesen Kontext angegebene Index."},
    {"<FalschWert>", "Wert für 'Nein', der für dieses JaNein-Feld definierte wurde."},
    {"<WahrWert>", "Wert für 'Ja', der für dieses Ja- bzw. JaNein-Feld definierte wurde."},
    {"<AnzahlNachkommastellen>", "Anzahl der Nachkommastellen"},
    {"<AnzahlNachkommastellenBis>", "Anzahl der maximalen Nachkommastellen"},
    {"<AnzahlVorkommastellen>", "Anzahl der maximalen Vorkommastellen"},
    {"<Nullen>",
     "Wird mit einer Folge von Nullen ersetzt, die so lang ist wie die Anzahl der "
     "Nachkommastellen. Ist. Z.B. die Anzahl der Nachkommastellen gleich 4, so wird dies mit "
     "'0000' ersetzt."},
    {"<NullWert>",
     "Der Wert 0 bzw. 0 mit den evtl. erforderlichen Nachkommastellen (z.B. '0.00')."},
    {"<Datumformat>", "Format, das für dieses Datum definiert wurde"},
    {"<Datumsbereichsformat>", "Format, das für diesen Datumsbereich definiert wurde"},
    {"<DezimalTrenner>", "Zeichen, das als Dezimaltrenner verwendet wird"},
    {"<DezimalTrennerFalsch>", "Zeichen, das den nicht verwendeten Dezimaltrenner bezeichnet."},
};

// A JSON string literal: quotation mark, backslash and control characters escaped; every
// other byte, UTF-8 sequences included, is copied.
void schreibeJsonText(std::ostream& aus, const char* text) {
  // Both quotation marks come from this function, so callers pass bare text and add none of their
  // own. The pointer must not be null, because the loop reads through it at once; callers with an
  // optional text test it beforehand. A text of length zero skips the loop and gives two adjacent
  // quotation marks, which is still a valid JSON string.
  aus << '"';
  // Goes byte by byte up to the terminating zero, without decoding characters. That is enough for
  // UTF-8, where each byte of a multi-byte sequence is 0x80 or above and so cannot be mistaken for
  // a quotation mark, a backslash or a control character.
  for (const char* p = text; *p != '\0'; ++p) {
    // The cast matters where char is signed. The first byte of "ü" in UTF-8 is 0xC3, which as a
    // signed char is -61 and would pass the test for being below 0x20, so every umlaut would end
    // up in the escape branch. As unsigned char it is 195 and is copied.
    const unsigned char c = static_cast<unsigned char>(*p);
    // These two characters would otherwise end the string early or start an escape. The
    // description of number 53 contains "ZusatzPruefung" in quotation marks, and each mark goes
    // out with a backslash before it. A slash, as in the replacement of <FeldSchluessel>, needs no
    // such treatment, because JSON allows it unescaped.
    if (c == '"' || c == '\\') {
      aus << '\\' << *p;
    } else if (c < 0x20) {
      // Seven bytes are needed: the backslash, the letter u, four hexadecimal digits and the
      // terminating zero. Since c is below 0x20 here, %04x never prints more than four digits, so
      // eight bytes are enough.
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      aus << escape;
    } else {
      aus << *p;
    }
  }
  aus << '"';
}

// Writes one JSON object with its members in a fixed order: the id if there is one, then
// fieldtype, errorKey, description and errorText. It puts no separator before the opening brace
// and no line break after the closing one, because only the calling loop knows whether another
// object follows. The stream must already have the classic locale, since the ids pass through its
// number formatting.
void schreibeEintrag(std::ostream& aus, const KatalogEintrag& eintrag) {
  aus << "    {\n";
  // There is deliberately no final else: for kOhne the id member is left out, not written as null
  // or 0. The comma can follow the number directly because fieldtype is written for every row, so
  // another member is certain to come. A new value of IdArt would be written like kOhne until it
  // gets a branch of its own here.
  if (eintrag.idArt == IdArt::kRuntimeFormalError) {
    aus << "      \"runtimeFormalError\": " << eintrag.id << ",\n";
  } else if (eintrag.idArt == IdArt::kFeldTypVordefiniertFehlerId) {
    // Negative ids go out unchanged, as the bare JSON number -1 for ungueltigeEmail. A program
    // reading the document therefore meets the same value several times under this name and cannot
    // use it alone as a key.
    aus << "      \"feldTypVordefiniertFehlerId\": " << eintrag.id << ",\n";
  }
  aus << "      \"fieldtype\": ";
  // The test has to come before schreibeJsonText, which would read through the null pointer. The
  // word null is written without quotation marks, so a reader gets the JSON value and not a text
  // of four letters. The row for feldLeer takes this branch, while one for "Zahl" takes the other.
  if (eintrag.fieldtype == nullptr) {
    aus << "null";
  } else {
    schreibeJsonText(aus, eintrag.fieldtype);
  }
  // From here on, each member is introduced by the comma that closes the one before it, so the
  // last member, errorText, ends without a comma. A member added at the end needs the same leading
  // comma and line break.
  aus << ",\n      \"errorKey\": ";
  schreibeJsonText(aus, eintrag.errorKey);
  aus << ",\n      \"description\": ";
  // Thanks to the fallback, description is present in every object and is never null. Number 76
  // has no description of its own, so its sentence appears twice, while number 85 shows "Ein
  // Pflichtfeld wurde nicht angegeben." beside a different error text. The choice depends on
  // nullptr, not on the length of the text. Nothing but the document uses description.
  schreibeJsonText(aus, eintrag.description != nullptr ? eintrag.description : eintrag.errorText);
  aus << ",\n      \"errorText\": ";
  schreibeJsonText(aus, eintrag.errorText);
  aus << "\n    }";
}

// Follows the same contract as schreibeEintrag: no separator in front, no line break behind. Both
// members are always present, so there is no branch. The row for <MaxLaenge> gives the name
// "<MaxLaenge>" and the replacement "maximale Länge"; angle brackets are ordinary characters in a
// JSON string and need no escape.
void schreibeParameter(std::ostream& aus, const KatalogParameter& parameter) {
  aus << "    {\n      \"name\": ";
  schreibeJsonText(aus, parameter.name);
  aus << ",\n      \"replacement\": ";
  schreibeJsonText(aus, parameter.replacement);
  aus << "\n    }";
}

}  // namespace

// Builds the document from scratch on each call, first the array formalErrors from kEintraege,
// then the array parameters from kParameter, both in table order. The result depends on the two
// constant tables alone, so repeated calls return equal strings, while moving a row changes the
// text even if no row was edited. Since the stream is local and the tables are constant,
// concurrent calls share nothing that changes.
std::string erzeugeFehlertextKatalog() {
  std::ostringstream aus;
  // A new stream starts with the global locale, which the surrounding program may have replaced.
  // Under a locale that groups digits, the id 1102 could come out as 1,102 or 1.102, and neither
  // is the number 1102 in JSON. The classic locale writes plain digits. It has to be set before
  // the first id is written.
  aus.imbue(std::locale::classic());
  // The document begins with a line break before the opening brace. JSON allows white space there,
  // but it is part of the returned string, so a byte-wise comparison or a test for a brace in
  // first position has to reckon with it.
  aus << "\n{\n  \"formalErrors\": [\n";
  // Written before each row: nothing before the first, a comma and a line break before all later
  // ones. Three rows thus give row, comma, row, comma, row. A comma after the last row would make
  // the document invalid JSON, and this way the loop need not know which row is the last.
  const char* trenner = "";
  for (const KatalogEintrag& eintrag : kEintraege) {
    aus << trenner;
    schreibeEintrag(aus, eintrag);
    trenner = ",\n";
  }
  // The leading line break belongs here because the last object stops right after its brace. The
  // same piece closes the first array and opens the second, so it has to stand between the two
  // loops.
  aus << "\n  ],\n  \"parameters\": [\n";
  // The reset is needed because the first loop leaves a comma and a line break in this variable.
  // Without it the array parameters would start with a comma straight after its bracket, which a
  // JSON parser rejects.
  trenner = "";
  for (const KatalogParameter& parameter : kParameter) {
    aus << trenner;
    schreibeParameter(aus, parameter);
    trenner = ",\n";
  }
  // Closes the array and the outer object. The string ends with one line break, which again counts
  // in an exact comparison.
  aus << "\n  ]\n}\n";
  return aus.str();
}

// Fills a Fehlertexte object straight from the table, without a detour through the JSON text. The
// order is fixed: an empty object, then every row, then one check, then the return. The result is
// returned by value, so each call does the whole work again and gives the caller an object of its
// own. Nothing is caught here: if one of the called functions throws, the exception reaches the
// caller and no half-filled object is returned.
Fehlertexte eingebauteFehlertexte() {
  Fehlertexte texte;
  // No filter stands here: rows built by ohneId are passed on too, and what becomes of them is up
  // to legeFehlertextAb. Rows with the same key arrive in table order, which for datumFalsch is
  // 52, 53, 61 and so on, not ascending.
  for (const KatalogEintrag& eintrag : kEintraege) {
    // This flag and the next one cannot both be true, since a row has a single kind, and for kOhne
    // both are false. The ids passed on are 601 and empty for the first row of ungueltigeIBAN,
    // empty and 76 for feldLeer, and empty twice for zahlMitPlus.
    const bool feldtyp = eintrag.idArt == IdArt::kFeldTypVordefiniertFehlerId;
    const bool laufzeit = eintrag.idArt == IdArt::kRuntimeFormalError;
    // The field-type id comes before the runtime number, and both have the same type, so
    // exchanging them would compile and pass 76 as a field-type id. The optional type has to be
    // written out, because an int32_t and std::nullopt have no common type for the conditional
    // operator. An empty optional is also clearer than a reserved number: -1 is already in use as
    // an id.
    legeFehlertextAb(texte, eintrag.errorKey,
                     feldtyp ? std::optional<int32_t>(eintrag.id) : std::nullopt,
                     laufzeit ? std::optional<int32_t>(eintrag.id) : std::nullopt,
                     eintrag.errorText);
  }
  // Runs after the loop because only then has every row been handed over; inside the loop it would
  // look at a catalogue still being filled. Keep it ahead of the return, so that no caller
  // receives texts that have not been through it. A row added to kEintraege is covered without any
  // change here.
  pruefeVollstaendigkeit(texte);
  return texte;
}

}  // namespace zelvarrules_52_0
