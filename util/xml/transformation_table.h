// TransformationTable lists, per path, how the content of matching elements is replaced when
// the result-set reader writes a transformed copy of its input (XmlResultSet::transform), and
// records where each replacement went in the output.
// The table owns the functions it creates from texts; a function passed in by the caller stays
// the caller's and must outlive the table's use. A table serves one read at a time.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ivra::util::xml {

class ITransformationFunction {
 public:
  virtual ~ITransformationFunction() = default;
  // The replacement for an element's raw content.
  virtual std::string transform(const std::string& input) = 0;
};

class TransformationTable {
 public:
  using Range = std::pair<std::size_t, std::size_t>;  // offset and length in the output

  TransformationTable();
  ~TransformationTable();
  TransformationTable(const TransformationTable&) = delete;
  TransformationTable& operator=(const TransformationTable&) = delete;

  // Replaces the content with the fixed text; returns the entry's index (0, 1, 2, ...).
  std::size_t add(const std::string& path, const std::string& text);
  // Replaces the content with what the caller's function returns.
  std::size_t add(const std::string& path, ITransformationFunction* function);

  void addRange(std::size_t index, Range range);
  // Ranges of the first entry with exactly this path; empty when there is none.
  std::vector<Range> getRanges(const std::string& path) const;
  std::vector<Range> getRanges(std::size_t index) const;

  std::size_t size() const { return entries_.size(); }
  const std::string& getPath(std::size_t index) const { return entries_[index].first; }
  ITransformationFunction& getFunction(std::size_t index) const { return *entries_[index].second; }

 private:
  std::vector<std::pair<std::string, ITransformationFunction*>> entries_;
  std::vector<std::unique_ptr<ITransformationFunction>> ownedFunctions_;
  std::vector<std::vector<Range>> ranges_;
};

}  // namespace ivra::util::xml
