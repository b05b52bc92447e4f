/*
 * Reads version texts into 16-bit components and compares and prints them. Each constructor and
 * each parse leaves at least four entries in components_, and compare, toString and the setters
 * index the first four without checking. The operators all go through compare, and stream output
 * goes through toString.
 */
#include "util/version.h"

#include <boost/lexical_cast.hpp>
#include <cctype>
#include <locale>
#include <sstream>

namespace ivra::util {
namespace {

constexpr char kFileVersionText[] = "2025, 42, 3, 2";
constexpr char kProductVersionText[] = "42, 3, 2, 0";
constexpr char kMajorVersionText[] = "42.0.0.0";
constexpr std::size_t kComponentCount = 4;

// Keeps the low 16 bits: 65537 becomes 1. Parsing does not come through here; it stops at a number
// that is too large.
std::int16_t narrow(int value) { return static_cast<std::int16_t>(value); }

}  // namespace

Version::Version() : components_(kComponentCount, 0) {}

Version::Version(int major, int minor, int micro, int build)
    : components_{narrow(major), narrow(minor), narrow(micro), narrow(build)} {}

Version::Version(const std::string& text) { parse(text); }

// Null is read as empty text, since building a std::string from a null pointer is undefined.
Version::Version(const char* text) { parse(text == nullptr ? std::string() : std::string(text)); }

// "1.40000.3" stores 1, fails to convert 40000 and stops, so 3 is not read; padding then gives 1,
// 0, 0, 0 and the result is false.
bool Version::parse(const std::string& text) {
  components_.clear();
  std::string digits;
  bool stopped = false;
  // One pass over the characters and one more at the end, which closes the last digit run.
  for (std::size_t i = 0; i <= text.size() && !stopped; ++i) {
    const bool atEnd = i == text.size();
    // The cast matters for bytes above 7F, which may be negative as char and are then undefined
    // input for isdigit.
    if (!atEnd && std::isdigit(static_cast<unsigned char>(text[i]))) {
      digits += text[i];
      continue;
    }
    if (digits.empty()) continue;
    try {
      components_.push_back(boost::lexical_cast<std::int16_t>(digits));
      digits.clear();
    } catch (const boost::bad_lexical_cast&) {
      stopped = true;
    }
  }
  // Must come before the padding, after which there are always four entries.
  complete_ = components_.size() >= kComponentCount;
  while (components_.size() < kComponentCount) components_.push_back(0);
  return complete_;
}

int Version::compare(const Version& other) const {
  for (std::size_t i = 0; i < kComponentCount; ++i) {
    if (components_[i] < other.components_[i]) return -1;
    if (components_[i] > other.components_[i]) return 1;
  }
  return 0;
}

std::string Version::toString() const {
  bool allZero = true;
  for (std::size_t i = 0; i < kComponentCount; ++i) allZero = allZero && components_[i] == 0;
  if (allZero) return std::string();
  std::ostringstream out;
  // Makes a failed write throw instead of returning a shortened text.
  out.exceptions(std::ios_base::badbit);
  // Keeps a global locale with digit grouping from writing 12345 as "12,345".
  out.imbue(std::locale::classic());
  for (std::size_t i = 0; i < kComponentCount; ++i) {
    if (i > 0) out << ", ";
    out << components_[i];
  }
  return out.str();
}

// The setters leave complete_ alone, so a version filled in by hand does not become complete.
void Version::setMajor(int value) { components_[0] = narrow(value); }
void Version::setMinor(int value) { components_[1] = narrow(value); }
void Version::setMicro(int value) { components_[2] = narrow(value); }
void Version::setBuild(int value) { components_[3] = narrow(value); }

bool operator==(const Version& a, const Version& b) { return a.compare(b) == 0; }
bool operator!=(const Version& a, const Version& b) { return a.compare(b) != 0; }
bool operator<(const Version& a, const Version& b) { return a.compare(b) < 0; }
bool operator<=(const Version& a, const Version& b) { return a.compare(b) <= 0; }
bool operator>(const Version& a, const Version& b) { return a.compare(b) > 0; }
bool operator>=(const Version& a, const Version& b) { return a.compare(b) >= 0; }

std::ostream& operator<<(std::ostream& out, const Version& version) {
  return out << version.toString();
}

std::unique_ptr<Version> getFileVersion() { return std::make_unique<Version>(kFileVersionText); }

std::unique_ptr<Version> getProductVersion() {
  return std::make_unique<Version>(kProductVersionText);
}

std::string getMajorVersionString() { return kMajorVersionText; }

}  // namespace ivra::util
