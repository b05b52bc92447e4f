// The built-in error catalogue as a JSON document: the German texts of every formal finding,
// filed by runtime formal error number ("runtimeFormalError") or by error key plus field-type
// error id ("feldTypVordefiniertFehlerId"), followed by a description of the placeholders the
// texts use ("parameters"). The texts carry the catalogue's German placeholders; the loader
// (fehlertexte.h) translates them.
// Pure function over constant data: call from any thread; the caller owns the returned text.
#pragma once

#include <string>

#include "rules/fehler/fehlertexte.h"

namespace zelvarrules_52_0 {

// Assembles the catalogue document (UTF-8, starting with a line break, one member a line,
// two blanks of indentation per level) from the library's entry table.
std::string erzeugeFehlertextKatalog();

// The texts of the same entry table, filed and checked as ladeFehlertexte files and checks
// those of the document, without writing and reading the document.
Fehlertexte eingebauteFehlertexte();

}  // namespace zelvarrules_52_0
