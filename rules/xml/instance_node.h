// InstanceNode is one occurrence of an element or attribute in the tree the S-XML writer
// builds before it writes the DOM: the row's position and XPath, the occurrence number and
// the text. A node owns its children, kept ordered by row position and then occurrence, and
// deletes them with itself. Belongs to one write call on one thread.
#pragma once

#include <memory>
#include <set>
#include <string>

namespace zelvarrules_52_0 {

class InstanceNode;

// Orders nodes by index, then occurrence; a null node raises std::invalid_argument
// "A passed pointer to InstanceNode is NULL.".
struct InstanceNodeVergleich {
  using is_transparent = void;
  bool operator()(const InstanceNode* a, const InstanceNode* b) const;
  bool operator()(const std::unique_ptr<InstanceNode>& a,
                  const std::unique_ptr<InstanceNode>& b) const;
  bool operator()(const std::unique_ptr<InstanceNode>& a, const InstanceNode* b) const;
  bool operator()(const InstanceNode* a, const std::unique_ptr<InstanceNode>& b) const;
};

class InstanceNode {
 public:
  using Kinder = std::set<std::unique_ptr<InstanceNode>, InstanceNodeVergleich>;

  InstanceNode(bool isSequence, int index, int occurrence, std::string xpath);
  InstanceNode(const InstanceNode&) = delete;
  InstanceNode& operator=(const InstanceNode&) = delete;

  // The child with the same index and occurrence when there is one (the passed node is then
  // deleted), else the passed node, now a child.
  InstanceNode& addChild(std::unique_ptr<InstanceNode> kind);

  // The text after the last ":" of the XPath without a leading "@"; "" without ":".
  std::string getLocalName() const;
  // The text between the last "{" and the last "}" of the XPath; "" when either is missing.
  std::string getNamespaceURI() const;
  // The XPath has a ":" and the character after the last one is "@".
  bool isAttribute() const;

  void setValue(std::string value) { value_ = std::move(value); }
  const std::string& getValue() const { return value_; }
  bool isSequence() const { return isSequence_; }
  int getIndex() const { return index_; }
  int getOccurrence() const { return occurrence_; }
  const std::string& getXPath() const { return xpath_; }
  const Kinder& getChildren() const { return children_; }

 private:
  bool isSequence_;
  int index_;
  int occurrence_;
  std::string xpath_;
  std::string value_;
  Kinder children_;
};

}  // namespace zelvarrules_52_0
