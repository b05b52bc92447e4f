// Version is a version number of four signed 16-bit components, read leniently from any text
// that holds runs of digits ("42, 3, 2, 0", "42.3.2.0", "Release 7 build 12"), compared
// component by component and written as the four components separated by ", ".
// The free functions give the library's own version texts.
// Plain value: copy freely, share read-only across threads.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace ivra::util {

class Version {
 public:
  // 0, 0, 0, 0; not complete.
  Version();
  // The four components, each narrowed to 16 bits; not complete.
  Version(int major, int minor, int micro, int build);
  explicit Version(const std::string& text);
  explicit Version(const char* text);
  virtual ~Version() = default;
  Version(const Version&) = default;
  Version& operator=(const Version&) = default;

  // Replaces the components by the digit runs of the text; any other character separates.
  // A number above 32767 ends the parse, keeping what was read before it. Missing components
  // become 0. Returns whether at least four components were read.
  bool parse(const std::string& text);

  // -1, 0 or 1 by the first four components.
  int compare(const Version& other) const;

  // "" when the first four components are all 0, else "a, b, c, d".
  std::string toString() const;

  void setMajor(int value);
  void setMinor(int value);
  void setMicro(int value);
  void setBuild(int value);

  bool isComplete() const { return complete_; }
  // At least four entries; a parse may leave more, which take no part in comparison or text.
  const std::vector<std::int16_t>& getComponents() const { return components_; }

 private:
  bool complete_ = false;
  std::vector<std::int16_t> components_;
};

bool operator==(const Version& a, const Version& b);
bool operator!=(const Version& a, const Version& b);
bool operator<(const Version& a, const Version& b);
bool operator<=(const Version& a, const Version& b);
bool operator>(const Version& a, const Version& b);
bool operator>=(const Version& a, const Version& b);
std::ostream& operator<<(std::ostream& out, const Version& version);

// The library's file version "2025, 42, 3, 2" and product version "42, 3, 2, 0".
std::unique_ptr<Version> getFileVersion();
std::unique_ptr<Version> getProductVersion();

// The major version text the plug-in reports to its host: "42.0.0.0".
std::string getMajorVersionString();

}  // namespace ivra::util
