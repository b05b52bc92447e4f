// The print template as a tree of elements: local name, attributes in document order, child
// elements and the element's own character data. parseTemplate reads the page description
// with the project's hardened SAX reader (no validation, no external DTD or entity is opened,
// entity expansion bounded) and refuses a document that has a document type declaration at all.
// The tree is plain data: copy freely, share read-only across threads.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace ivra::print2::host {

struct TemplateElement {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::vector<TemplateElement> children;
  // The character data directly inside the element, as written (UTF-8).
  std::string text;

  // The attribute's value, or the fallback when the element has none.
  const std::string& attribute(const std::string& key, const std::string& fallback) const;
  bool hasAttribute(const std::string& key) const;
  // The first child of the name, or null.
  const TemplateElement* child(const std::string& childName) const;
};

struct ParsedTemplate {
  // Empty when the text was read; otherwise why not.
  std::string error;
  TemplateElement root;
};

ParsedTemplate parseTemplate(const std::string& text);

// Runs of blanks, tabs, carriage returns and line feeds become one blank; none at either end.
std::string collapseWhitespace(const std::string& text);

}  // namespace ivra::print2::host
