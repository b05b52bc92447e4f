/*
 * Pairs paths with replacement functions and collects the output ranges of each replacement.
 * entries_ and ranges_ grow together, so one index serves both. A fixed text is wrapped in a
 * function object that ignores its input, so readers of the table treat both kinds of entry alike.
 */
#include "util/xml/transformation_table.h"

namespace ivra::util::xml {

namespace {

class StaticTransformationFunction : public ITransformationFunction {
 public:
  explicit StaticTransformationFunction(std::string text) : text_(std::move(text)) {}
  std::string transform(const std::string& /*input*/) override { return text_; }

 private:
  std::string text_;
};

}  // namespace

TransformationTable::TransformationTable() = default;
TransformationTable::~TransformationTable() = default;

std::size_t TransformationTable::add(const std::string& path, const std::string& text) {
  // entries_ keeps only a plain pointer; it stays valid when ownedFunctions_ grows, because the
  // objects themselves do not move.
  ownedFunctions_.push_back(std::make_unique<StaticTransformationFunction>(text));
  return add(path, ownedFunctions_.back().get());
}

std::size_t TransformationTable::add(const std::string& path, ITransformationFunction* function) {
  entries_.emplace_back(path, function);
  ranges_.emplace_back();
  return entries_.size() - 1;
}

void TransformationTable::addRange(std::size_t index, Range range) {
  if (index < ranges_.size()) ranges_[index].push_back(range);
}

std::vector<TransformationTable::Range> TransformationTable::getRanges(
    const std::string& path) const {
  // With a path added twice, the later entry's ranges are reachable only by index.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].first == path) return ranges_[i];
  }
  return {};
}

std::vector<TransformationTable::Range> TransformationTable::getRanges(std::size_t index) const {
  return index < ranges_.size() ? ranges_[index] : std::vector<Range>();
}

}  // namespace ivra::util::xml
