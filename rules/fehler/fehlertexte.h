// Fehlertexte are the error texts of a loaded catalogue: the runtime texts by formal error
// number and the texts of the predefined field types by error key and error id, with their
// placeholders already translated into the runtime's names. ladeFehlertexte reads them from
// a catalogue document and checks the document's invariants.
// Values are plain data: copy freely, share read-only across threads. The functions keep no
// state and may be called from any thread.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace zelvarrules_52_0 {

// Error texts of one error key, by feldTypVordefiniertFehlerId.
using FehlerIdZuFehlertextMap = std::map<int32_t, std::string>;

struct Fehlertexte {
  std::map<int32_t, std::string> runtimeTexte;
  std::map<std::string, FehlerIdZuFehlertextMap> schluesselTexte;
};

// Reads every entry of the document's "formalErrors" array that carries an id, translates
// its text and files it. Throws std::runtime_error, with the message prefix
// "Fehler beim Initialisieren der Fehlertexte: ", for a document that is not JSON, that lacks
// "formalErrors" or an entry's "errorKey" or "errorText", that uses a number or an id twice,
// that gives a key the id -1 besides other ids, or that does not hold exactly 88 runtime texts.
Fehlertexte ladeFehlertexte(const std::string& dokument);

// Files one catalogue entry with its text translated, as ladeFehlertexte files the entries of
// a document: under its key by error id when fehlerId is set, else by runtime number when
// nummer is set, else not at all. Throws like ladeFehlertexte for a number or an id used twice
// and for a key given the id -1 besides other ids.
void legeFehlertextAb(Fehlertexte& texte, const std::string& errorKey,
                      std::optional<int32_t> fehlerId, std::optional<int32_t> nummer,
                      const std::string& errorText);

// Throws like ladeFehlertexte unless there are exactly 88 runtime texts.
void pruefeVollstaendigkeit(const Fehlertexte& texte);

// Replaces the catalogue's German placeholders by the runtime's ("$<FeldSchluessel>$" and
// "$<FeldName>$" by "$<fieldName>$", "<MaxLaenge>" by "<maxLength>", "<NullWert>" by "0", ...).
// The text of an enumeration without its own text becomes the one with the placeholder
// "$Feld$".
std::string uebersetzePlatzhalter(const std::string& text);

}  // namespace zelvarrules_52_0
