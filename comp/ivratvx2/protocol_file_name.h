// The output file name of one printed data block, shared by the print loop and the
// write-access check of the processing steps, and the rule that keeps a NutzdatenTicket that
// becomes part of a file name to one harmless file-name component.
//
// makeProtocolFileName: with an output object the name is the ticket ("Uebertragungsprotokoll"
// without one); otherwise the PDF file name with '/' turned to '\', and with several blocks
// the converted ticket in place of every "%t", or else "_" + ticket before the extension.
// A ticket that would become part of the name and is no safe component gives the empty name
// and a level-4 line, so the caller refuses the block instead of writing elsewhere.
//
// The file APIs of this platform take UTF-8, so convertUtf8ToAnsi keeps every valid text and
// keeps a text that is not valid UTF-8 unchanged with the level-3 failure line.
// All functions are free of shared state and may run on several threads at once.
#pragma once

#include <string>

namespace ivra::tvx2 {

// The name when the host takes the output in memory and the block has no ticket.
constexpr char kStandardProtokollname[] = "Uebertragungsprotokoll";

// The nine characters a file name may not contain, in the order the messages list them.
constexpr char kUnzulaessigeDateinamenszeichen[] = "<>?\":|\\/*";

std::string makeProtocolFileName(const std::string& pdfDateiname, const std::string& ticket,
                                 bool mitAusgabeObjekt, bool mehrereBloecke);

std::string convertUtf8ToAnsi(const std::string& text);

// True when the ticket can stand as one file-name component: not "." or "..", no control
// character and none of kUnzulaessigeDateinamenszeichen. The empty ticket is safe (the name
// then falls back to kStandardProtokollname or the plain PDF name with "_").
bool istSichererDateinamensteil(const std::string& ticket);

// Whether makeProtocolFileName puts the ticket into the name.
bool ticketImDateinamen(bool mitAusgabeObjekt, bool mehrereBloecke);

}  // namespace ivra::tvx2
