/*
 * Looks up and grows a trie of code points, moving one map level down per code point.
 */
#include "rules/core/trie_node.h"

#include <utility>

namespace zelvarrules_52_0 {

TrieNode::TrieNode(std::map<int, TrieNode> children, bool terminal)
    : children_(std::move(children)), terminal_(terminal) {}

const TrieNode* TrieNode::findChild(int codePoint) const {
  const auto it = children_.find(codePoint);
  return it == children_.end() ? nullptr : &it->second;
}

void TrieNode::addSequence(const std::vector<int>& codePoints) {
  TrieNode* node = this;
  // operator[] creates an absent child and reuses an existing one, so sequences with a common
  // prefix share nodes.
  for (const int codePoint : codePoints) node = &node->children_[codePoint];
  if (node != this) node->terminal_ = true;
}

}  // namespace zelvarrules_52_0
