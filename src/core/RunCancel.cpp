#include "core/RunCancel.h"

#include <utility>

namespace dt {

namespace {
std::function<bool()> current;
}

bool RunCancelRequested() { return current && current(); }

RunCancelSource::RunCancelSource(std::function<bool()> source) : previous_(std::exchange(current, std::move(source))) {}

RunCancelSource::~RunCancelSource() { current = std::move(previous_); }

}  // namespace dt
