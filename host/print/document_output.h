// Where and how the engine writes a finished document. outputPath turns the block's file name
// (backslash separators, as the print data hand it over) into a POSIX path and accepts it only
// when it names a file directly in the given output directory, so no text that came with the
// submission can steer the document elsewhere. writeFileAtomically writes the bytes to a new
// temporary file beside the target and renames it onto the target when everything is written;
// on failure the temporary file is removed and the target is left as it was. A new document
// gets the mode of any file the user creates (0666 less the umask); a document that replaces a
// file keeps that file's permission bits.
// Only a regular file is ever replaced: an existing target of any other kind (directory, FIFO,
// socket, device, symbolic link) is refused before anything is written, and once more just
// before the rename, so that a target that changed kind meanwhile is not replaced either (the
// short time between that second look and the rename remains).
// Both are free of shared state and may be called from several threads.
#pragma once

#include <functional>
#include <string>

namespace ivra::print2::host {

// True and the path when the name lies directly in the directory ("" is the current
// directory; a final "/" is ignored); false and the reason otherwise.
bool outputPath(const std::string& dateiname, const std::string& verzeichnis, std::string& pfad,
                std::string& fehler);

// nachDemSchreiben, when set, is called with the name of the complete temporary file before
// the target is looked at the second time (tests change the target there).
bool writeFileAtomically(const std::string& pfad, const std::string& inhalt, std::string& fehler,
                         const std::function<void(const std::string&)>& nachDemSchreiben = {});

}  // namespace ivra::print2::host
