// How a host shows the fields a plug-in text refers to. The plug-in hands over its finding
// texts with each field as a reference "$<path>$" ("$/Zelvar[1]/.../Kz83[1]$") and leaves it
// to the host to fill them; a host shows the field's name, e.g. "Kz83", and the form line
// where it knows it, "Kz83 (Zeile 68)".
// Plain functions of their arguments; safe from any thread.
#pragma once

#include <string>

#include "platform/visibility.h"

namespace ivra::plugin2::host {

// The name of the field at a path: its last step, without the index "[1]" and with any other
// index ("Kz83[2]", "Kz99[0]"). A path without '/' is its own name.
IVRA_EXPORT std::string feldName(const std::string& pfad);

// The name with the form line: "Kz83 (Zeile 68)"; just the name when the line is empty.
IVRA_EXPORT std::string feldBezeichnung(const std::string& name, const std::string& zeile);

// The text with every reference shown as its field's name. A reference to the finding's own
// field (its path ends with eigenerPfad, indices included) also shows eigeneZeile, the
// finding's form line; the tool knows no other field's line. What only looks like a
// reference ("$5 und $", "$Feld$") stays as it is.
IVRA_EXPORT std::string zeigeFeldReferenzen(const std::string& text, const std::string& eigenerPfad,
                                            const std::string& eigeneZeile);

}  // namespace ivra::plugin2::host
