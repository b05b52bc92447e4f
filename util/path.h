// Path is a Windows file path held as text, the form in which the host hands out and expects
// paths: every "/" of a text given to it becomes "\", and otherwise the text is stored as it
// is (nothing trimmed, case-folded or resolved). Splitting, joining and the root rules work on
// that text; getCanonical, toWide and getFileType ask the operating system through the
// platform layer, which maps the path onto the system's own. Failures raise
// ivra::exception::IvraException with a host result code.
// A plain value: copy freely; an instance is not meant to be changed from several threads.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace ivra::util {

class Path {
 public:
  // Result codes of getFileType.
  static constexpr int kMissing = 0;
  static constexpr int kRegularFile = 2;
  static constexpr int kDirectory = 3;
  // Kinds of getRootKind.
  static constexpr int kDeviceRoot = 0;  // "\\?\..." or "\\.\..."
  static constexpr int kShareRoot = 1;   // "\\server\share"
  static constexpr int kDriveRoot = 2;   // "C:\"
  static constexpr int kNoRoot = 3;
  // Kinds of Path(int).
  static constexpr int kTempDirectory = 0;
  static constexpr int kCurrentDirectory = 1;

  Path() = default;
  // A null text counts as the empty text.
  Path(const std::string& text);
  Path(const char* text);
  // kTempDirectory, kCurrentDirectory, or the empty path for any other value.
  explicit Path(int kind);

  Path& operator=(const std::string& text);
  Path& operator=(const char* text);
  Path& assign(const std::string& text);
  Path& assign(const char* text);

  const std::string& toString() const { return text_; }
  const std::string& getString() const { return text_; }
  const char* c_str() const { return text_.c_str(); }

  // Byte-wise; a plain text on the right is not converted.
  bool operator==(const Path& other) const { return text_ == other.text_; }
  bool operator==(const std::string& text) const { return text_ == text; }
  bool operator==(const char* text) const;
  bool operator!=(const Path& other) const { return !(*this == other); }
  bool operator!=(const std::string& text) const { return !(*this == text); }
  bool operator!=(const char* text) const { return !(*this == text); }

  // Appends without a separator.
  Path& operator+=(const Path& other);
  Path& operator+=(const std::string& text);
  Path& operator+=(const char* text);
  Path& operator+=(char c);
  Path operator+(const Path& other) const;
  Path operator+(const std::string& text) const;
  Path operator+(const char* text) const;
  Path operator+(char c) const;

  // Appends with one "\" between, unless this path ends or the other starts with one; with
  // either side empty a plain append. Existing separators are never removed.
  Path& operator/=(const Path& other);
  Path& operator/=(const std::string& text);
  Path& operator/=(const char* text);
  Path operator/(const Path& other) const;
  Path operator/(const std::string& text) const;
  Path operator/(const char* text) const;

  // Directory, stem and extension (with its dot): "C:\a\b.txt" gives "C:\a", "b", ".txt";
  // "C:\a\" gives "C:\a", ".", ""; "C:\" gives "C:\", "", "".
  void split(Path& directory, Path& stem, Path& extension) const;
  // The path without its last component; a root keeps its separator ("C:\b" gives "C:\").
  Path getDirectory() const;
  Path getFileName() const;
  Path getStem() const;
  Path getExtension() const;
  // Replaces or adds the extension (a dot is put in front when missing); the empty extension
  // removes the current one.
  Path& replaceExtension(const std::string& extension);
  // Removes one "\" at the end of the path, if there is one.
  Path& removeTrailingSeparator();

  // The absolute form: relative paths are taken from the current directory, "." and ".."
  // resolved, repeated separators joined; the long-path form "\\?\" stays as it is. The empty
  // path gives the current directory. Raises IvraException 610001053 when the path cannot be
  // made absolute.
  Path getCanonical() const;
  // The canonical path in the long-path form ("\\?\" in front unless it starts with "\\") as
  // null-terminated UTF-16, one element more than the text has bytes. Raises IvraException
  // 610001001 for a text that is not valid in the file-API code page, and the failures of
  // getCanonical.
  std::vector<char16_t> toWide() const;

  // kMissing (also for an empty, malformed or unreachable path), kRegularFile or kDirectory;
  // paths over 260 characters are queried in the long-path form. Raises IvraException
  // 610001053 when the attributes cannot be read for another reason.
  int getFileType() const;
  bool exists() const { return getFileType() != kMissing; }

  int getRootKind() const;
  bool isAbsolute() const { return getRootKind() != kNoRoot; }

  // Turns every "/" of the stored text into "\".
  void normalizeSeparators();

 private:
  std::string text_;
};

std::ostream& operator<<(std::ostream& out, const Path& path);

}  // namespace ivra::util
