// Where and how the engine writes a finished document. outputPath turns the block's file name
// (backslash separators, as the print data hand it over) into a POSIX path and accepts it only
// when it names a file directly in the given output directory, so no text that came with the
// submission can steer the document elsewhere. writeFileAtomically writes the bytes to a new
// temporary file beside the target and renames it onto the target when everything is written;
// on failure the temporary file is removed and the target is left as it was.
// Both are free of shared state and may be called from several threads.
#pragma once

#include <string>

namespace ivra::print2::host {

// True and the path when the name lies directly in the directory ("" is the current
// directory; a final "/" is ignored); false and the reason otherwise.
bool outputPath(const std::string& dateiname, const std::string& verzeichnis, std::string& pfad,
                std::string& fehler);

bool writeFileAtomically(const std::string& pfad, const std::string& inhalt, std::string& fehler);

}  // namespace ivra::print2::host
