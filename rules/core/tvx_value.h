// TVXValue is the abstract rule value: every field value a generated rule reads reaches it as
// a date, a text or a number derived from this class, with flags that record how trustworthy
// the value is. The derived classes are copyable values; operations return new values and
// never change their operands. Values are never shared between threads; the constants of the
// derived classes are immutable and may be read from any thread.
#pragma once

namespace zelvarrules_52_0 {

class TVXValue {
 public:
  virtual ~TVXValue() = default;
  // The value rests on a field with a recorded error or on an unresolvable reference.
  virtual bool isFehlerhaft() const = 0;
  // The value is empty or rests on empty or incomplete inputs.
  virtual bool isLeer() const = 0;
  // The value has a payload of its own.
  virtual bool hasWert() const = 0;

 protected:
  TVXValue() = default;
  TVXValue(const TVXValue&) = default;
  TVXValue& operator=(const TVXValue&) = default;
};

}  // namespace zelvarrules_52_0
