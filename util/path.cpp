/*
 * Takes path texts apart, joins them and makes them absolute by searching for separators, colons
 * and dots. Plain texts pass through converted on their way into a Path, so the helpers look for
 * "\" only. The binary operators copy the path and apply the compound form, and getFileName,
 * getStem and getExtension are views of split. The calls that need the system build on each other:
 * getFileType uses toWide for long texts, toWide starts from getCanonical, and getCanonical asks
 * for the current directory when the path is empty or relative.
 */
#include "util/path.h"

#include <algorithm>

#include "platform/files.h"
#include "util/ivra_exception.h"
#include "util/system_paths.h"

namespace ivra::util {
namespace {

using exception::IvraException;

// Shared by canonicalFailure and getFileType; only the message tells the two apart.
constexpr int kResultAttributesOrCanonical = 610001053;
// A text of exactly 260 bytes is still queried directly; from 261 on getFileType goes through
// toWide.
constexpr std::string::size_type kShortPathLimit = 260;
constexpr std::string::size_type kFullPathLimit = 32767;

// System errors that mean the path simply does not exist or cannot be reached.
constexpr unsigned kNotFoundErrors[] = {
    platform::kErrorFileNotFound, platform::kErrorPathNotFound, platform::kErrorInvalidDrive,
    21 /* not ready */,           platform::kErrorBadNetPath,   platform::kErrorInvalidParameter,
    platform::kErrorInvalidName,  161 /* bad path name */,
};

const char kSeparator = '\\';
const char* const kLongPathPrefix = "\\\\?\\";

std::string converted(std::string text) {
  std::replace(text.begin(), text.end(), '/', kSeparator);
  return text;
}

// A null pointer is replaced first, since std::string must not be built from one.
std::string converted(const char* text) { return converted(std::string(text ? text : "")); }

bool startsWith(const std::string& text, const char* prefix) {
  // compare clips the count to the length of the text, so a text shorter than the prefix is simply
  // unequal.
  return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

bool endsWithSeparator(const std::string& text) {
  return !text.empty() && text.back() == kSeparator;
}

bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Index where the file name begins: after the last ":" or "\".
std::string::size_type fileNameStart(const std::string& text) {
  // A text ending in a separator gives its own size, "a\" gives 2. substr accepts that index and
  // returns an empty name.
  const std::string::size_type last = text.find_last_of(":\\");
  return last == std::string::npos ? 0 : last + 1;
}

// Index of the extension dot, or npos.
std::string::size_type extensionDot(const std::string& text) {
  const std::string::size_type start = fileNameStart(text);
  const std::string name = text.substr(start);
  // The dots of "." and ".." belong to the name and start no extension.
  if (name == "." || name == "..") return std::string::npos;
  const std::string::size_type dot = text.rfind('.');
  // A dot before the file name belongs to a directory: in "C:\x.y\datei" the dot is at 4 and the
  // name starts at 7, so there is no extension.
  return dot != std::string::npos && dot >= start ? dot : std::string::npos;
}

// Index of the last character of the path's root, or npos.
std::string::size_type rootEnd(const std::string& text) {
  if (text.empty()) return std::string::npos;
  if (text.size() <= 2) return text[0] == kSeparator ? 0 : std::string::npos;
  if (text.size() > 4 && startsWith(text, "\\\\")) {
    const std::string::size_type serverEnd = text.find(kSeparator, 2);
    if (serverEnd == std::string::npos) return std::string::npos;
    const std::string::size_type shareEnd = text.find(kSeparator, serverEnd + 1);
    // Without a separator behind the share the whole text is the root. "\\srv\share" gives 10, its
    // last index, and "\\srv\share\f" gives 11, the separator before "f".
    return shareEnd == std::string::npos ? text.size() - 1 : shareEnd;
  }
  if (text[1] == ':' && text[2] == kSeparator) return 2;
  return text[0] == kSeparator ? 0 : std::string::npos;
}

IvraException canonicalFailure(const std::string& text) {
  return IvraException(kResultAttributesOrCanonical,
                       "Der Dateipfad von \"" + text + "\" konnte nicht kanonisiert werden");
}

// Resolves "." and ".." and joins repeated separators in `rest`, appended to `root`; ".."
// never climbs above the root.
std::string resolveComponents(const std::string& root, const std::string& rest) {
  std::vector<std::string> parts;
  std::string::size_type begin = 0;
  // begin may equal the size, after a separator at the end or for an empty rest. That pass sees an
  // empty part, skips it and moves begin past the size, which ends the loop.
  while (begin <= rest.size()) {
    std::string::size_type end = rest.find(kSeparator, begin);
    if (end == std::string::npos) end = rest.size();
    const std::string part = rest.substr(begin, end - begin);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    begin = end + 1;
  }
  // root must already end with a separator, so one is added only between the parts and not before
  // the first.
  std::string result = root;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) result += kSeparator;
    result += parts[i];
  }
  // A separator at the end names the directory itself and stays.
  if (!parts.empty() && endsWithSeparator(rest)) result += kSeparator;
  return result;
}

// The absolute form of a path that is not empty.
std::string canonicalText(const std::string& text) {
  // A null byte would cut the path short wherever it is read as a C string.
  if (text.find('\0') != std::string::npos) throw canonicalFailure(text);
  // Has to come before the share branch, which would take "?" or "." for a server name.
  if (startsWith(text, kLongPathPrefix) || startsWith(text, "\\\\.\\")) return text;
  std::string root;
  std::string rest;
  if (startsWith(text, "\\\\")) {
    // "\\server\share" is the root of a share path.
    const std::string::size_type serverEnd = text.find(kSeparator, 2);
    const std::string::size_type shareEnd =
        serverEnd == std::string::npos ? std::string::npos : text.find(kSeparator, serverEnd + 1);
    // With shareEnd at npos, substr takes the whole text: "\\srv\share" gives the root
    // "\\srv\share\" and an empty rest. Because the share is part of the root, ".." cannot remove
    // it.
    root = text.substr(0, shareEnd) + kSeparator;
    rest = shareEnd == std::string::npos ? std::string() : text.substr(shareEnd + 1);
  } else if (text.size() >= 2 && text[1] == ':' && isAsciiLetter(text[0])) {
    // "C:x" has no current directory of its drive here and counts from the drive's root.
    root = text.substr(0, 2) + kSeparator;
    // For "C:\x" the rest begins with a separator; the empty part before it is skipped, so "C:\x"
    // and "C:x" both give "C:\x".
    rest = text.substr(2);
  } else if (text[0] == kSeparator) {
    root = std::string(1, kSeparator);
    rest = text.substr(1);
  } else {
    std::string current;
    unsigned error = 0;
    if (!platform::currentDirectory(&current, &error)) throw canonicalFailure(text);
    std::string absolute = converted(current);
    if (!endsWithSeparator(absolute)) absolute += kSeparator;
    // Relies on currentDirectory delivering an absolute path, which sends the second call into one
    // of the branches above. Resolving the joined text lets ".." in the relative part climb into
    // the current directory.
    return canonicalText(absolute + text);
  }
  std::string result = resolveComponents(root, rest);
  // Measured after resolving, so a longer text passes when "." and ".." shorten it enough.
  if (result.size() > kFullPathLimit) throw canonicalFailure(text);
  return result;
}

}  // namespace

Path::Path(const std::string& text) : text_(converted(text)) {}

Path::Path(const char* text) : text_(converted(text)) {}

Path::Path(int kind) {
  if (kind == kTempDirectory) {
    *this = getTempDirectory();
  } else if (kind == kCurrentDirectory) {
    *this = getCurrentDirectory();
  }
}

Path& Path::operator=(const std::string& text) { return assign(text); }
Path& Path::operator=(const char* text) { return assign(text); }

// converted works on a copy, so the argument may refer to this path's own text.
Path& Path::assign(const std::string& text) {
  text_ = converted(text);
  return *this;
}

Path& Path::assign(const char* text) {
  text_ = converted(text);
  return *this;
}

bool Path::operator==(const char* text) const { return text_ == (text ? text : ""); }

Path& Path::operator+=(const Path& other) {
  text_ += other.text_;
  return *this;
}

Path& Path::operator+=(const std::string& text) {
  text_ += converted(text);
  return *this;
}

Path& Path::operator+=(const char* text) {
  text_ += converted(text);
  return *this;
}

Path& Path::operator+=(char c) {
  // A single character does not go through converted, so "/" is exchanged here.
  text_ += c == '/' ? kSeparator : c;
  return *this;
}

Path Path::operator+(const Path& other) const { return Path(*this) += other; }
Path Path::operator+(const std::string& text) const { return Path(*this) += text; }
Path Path::operator+(const char* text) const { return Path(*this) += text; }
Path Path::operator+(char c) const { return Path(*this) += c; }

Path& Path::operator/=(const Path& other) {
  // The empty tests come first because index 0 of the other text is read. A colon is no separator
  // here: "C:" joined with "x" gives "C:\x".
  if (!text_.empty() && !other.text_.empty() && !endsWithSeparator(text_) &&
      other.text_[0] != kSeparator) {
    text_ += kSeparator;
  }
  text_ += other.text_;
  return *this;
}

// Goes through Path so that "/x" is already "\x" when operator/= looks at its first character.
Path& Path::operator/=(const std::string& text) { return *this /= Path(text); }
Path& Path::operator/=(const char* text) { return *this /= Path(text); }
Path Path::operator/(const Path& other) const { return Path(*this) /= other; }
Path Path::operator/(const std::string& text) const { return Path(*this) /= text; }
Path Path::operator/(const char* text) const { return Path(*this) /= text; }

void Path::split(Path& directory, Path& stem, Path& extension) const {
  // The outputs are cleared before text_ is read, so none of them may be this path itself.
  directory = Path();
  stem = Path();
  extension = Path();
  if (text_.empty()) return;
  // drive becomes the last index of the drive part, with the separator behind the colon included,
  // or 0 without a colon. It decides below whether the directory keeps its separator: "C:\x" has
  // drive 2 and start 3, so "C:\" is kept whole; "C:\a\b.txt" has drive 2 and start 5, so the
  // directory is cut to 4 characters, "C:\a".
  std::string::size_type drive = text_.find(':');
  if (drive == std::string::npos) {
    drive = 0;
  } else if (drive + 1 < text_.size() && text_[drive + 1] == kSeparator) {
    ++drive;
  }
  const std::string::size_type start = fileNameStart(text_);
  const std::string::size_type dot = extensionDot(text_);
  // In ".profile" the dot is the first character of the name, so the stem is empty and the whole
  // name is the extension.
  if (dot == std::string::npos) {
    stem.text_ = text_.substr(start);
  } else {
    extension.text_ = text_.substr(dot);
    stem.text_ = text_.substr(start, dot - start);
  }
  if (start != 0) {
    // A root keeps the separator before the file name ("C:\x" gives "C:\"), other
    // directories lose it.
    directory.text_ = text_.substr(0, drive + 1 < start ? start - 1 : start);
  }
  // "C:\a\" has lost its separator in the directory and gets the stem "."; "C:\" still has it, and
  // its stem stays empty.
  if (endsWithSeparator(text_) && !endsWithSeparator(directory.text_)) stem.text_ = ".";
}

Path Path::getDirectory() const {
  std::string text = text_;
  // Gives a path that ends in a separator a last component to lose: "a\" becomes "a\." and then
  // "a".
  if (endsWithSeparator(text)) text += '.';
  const std::string::size_type separator = text.find_last_of(":\\");
  if (separator == std::string::npos) return Path();
  const std::string::size_type root = rootEnd(text);
  Path result;
  // When the last separator lies within the root, the root is kept whole. "C:\b" has both at 2 and
  // gives "C:\"; "C:\a\b" has the root at 2 and the separator at 4 and gives "C:\a".
  result.text_ =
      text.substr(0, root != std::string::npos && root >= separator ? root + 1 : separator);
  return result;
}

Path Path::getFileName() const {
  Path directory, stem, extension;
  split(directory, stem, extension);
  return stem += extension;
}

Path Path::getStem() const {
  Path directory, stem, extension;
  split(directory, stem, extension);
  return stem;
}

Path Path::getExtension() const {
  Path directory, stem, extension;
  split(directory, stem, extension);
  return extension;
}

Path& Path::replaceExtension(const std::string& extension) {
  std::string added = converted(extension);
  // The empty extension gets no dot, so it only removes the old one.
  if (!added.empty() && added[0] != '.') added.insert(0, 1, '.');
  const std::string::size_type dot = text_.rfind('.');
  const std::string::size_type start = fileNameStart(text_);
  const std::string name = text_.substr(start);
  // The same rule as in extensionDot: a dot in a directory name does not count, and "." and ".."
  // are extended rather than cut, so ".." with "txt" gives "...txt".
  if (dot != std::string::npos && dot >= start && name != "." && name != "..") {
    text_.erase(dot);
  }
  text_ += added;
  return *this;
}

Path& Path::removeTrailingSeparator() {
  if (endsWithSeparator(text_)) text_.pop_back();
  return *this;
}

Path Path::getCanonical() const {
  // canonicalText reads the first character and must not get an empty text.
  if (text_.empty()) return getCurrentDirectory();
  Path result;
  result.text_ = canonicalText(text_);
  return result;
}

std::vector<char16_t> Path::toWide() const {
  // Windows takes the text behind "\\?\" literally, so "." and ".." must be resolved before the
  // prefix goes on.
  std::string text = getCanonical().text_;
  if (!startsWith(text, "\\\\")) text.insert(0, kLongPathPrefix);
  std::u16string wide;
  unsigned error = 0;
  if (!platform::fileApiTextToUtf16(text, &wide, &error)) {
    throw IvraException(IvraException::kDefaultCode, "Fehler bei der Pfadkonvertierung von " +
                                                         text_ + " nach UTF-16, Systemfehlercode " +
                                                         std::to_string(error));
  }
  // Sized by bytes, which needs a conversion that gives no more UTF-16 units than the text has
  // bytes, as UTF-8 does. Elements left over stay null: a two-byte umlaut fills one unit and
  // leaves one.
  std::vector<char16_t> result(text.size() + 1, u'\0');
  std::copy(wide.begin(), wide.end(), result.begin());
  return result;
}

int Path::getFileType() const {
  // The vector returned by toWide is a temporary that lives until the whole expression ends, so
  // data() stays valid during the call.
  const platform::FileAttributes attributes =
      text_.size() <= kShortPathLimit ? platform::queryFileAttributes(text_)
                                      : platform::queryFileAttributes(toMultiByte(toWide().data()));
  if (attributes.found) return attributes.directory ? kDirectory : kRegularFile;
  // The listed errors count as a missing file; others raise, so that a path which could not be
  // examined is not reported as absent.
  for (unsigned notFound : kNotFoundErrors) {
    if (attributes.error == notFound) return kMissing;
  }
  throw IvraException(kResultAttributesOrCanonical,
                      "Die Dateiattribute von " + text_ +
                          " konnten nicht gelesen werden, Systemfehlercode " +
                          std::to_string(attributes.error));
}

int Path::getRootKind() const {
  // The tests below read index 2, so shorter texts leave here; "C:" therefore has no root.
  if (text_.size() <= 2) return kNoRoot;
  if (startsWith(text_, "\\\\"))
    return text_[2] == '?' || text_[2] == '.' ? kDeviceRoot : kShareRoot;
  if (text_[1] == ':' && text_[2] == kSeparator && isAsciiLetter(text_[0])) return kDriveRoot;
  return kNoRoot;
}

void Path::normalizeSeparators() { std::replace(text_.begin(), text_.end(), '/', kSeparator); }

std::ostream& operator<<(std::ostream& out, const Path& path) { return out << path.toString(); }

}  // namespace ivra::util
