// TrieNode is one node of the trie of allowed code-point sequences of the legal-character
// check: characters that a data kind allows only in combination (a letter followed by a
// combining mark). A node holds its children by value, so a copy is deep; the root is never
// terminal. Built while the meta data is built, read-only and shared across threads after.
#pragma once

#include <map>
#include <vector>

namespace zelvarrules_52_0 {

class TrieNode {
 public:
  TrieNode() = default;
  TrieNode(std::map<int, TrieNode> children, bool terminal);
  TrieNode(const TrieNode& other) = default;
  TrieNode& operator=(const TrieNode& other) = default;
  virtual ~TrieNode() = default;

  // The child for the code point, or null.
  const TrieNode* findChild(int codePoint) const;
  // Adds the sequence below this node; the node of its last code point becomes terminal and
  // stays so. An empty sequence adds nothing.
  void addSequence(const std::vector<int>& codePoints);

  bool isTerminal() const { return terminal_; }
  bool isEmpty() const { return children_.empty(); }
  const std::map<int, TrieNode>& getChildren() const { return children_; }

 private:
  std::map<int, TrieNode> children_;
  bool terminal_ = false;
};

}  // namespace zelvarrules_52_0
