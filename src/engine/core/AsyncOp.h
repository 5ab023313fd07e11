#pragma once
// Anything a routine can `co_await`: it is polled once per frame until IsDone().
namespace eng {

class AsyncOp {
  public:
    virtual ~AsyncOp() = default;
    virtual bool IsDone() const = 0;
};

}  // namespace eng
