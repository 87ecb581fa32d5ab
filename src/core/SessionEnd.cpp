#include "core/SessionEnd.h"

namespace dt {

namespace {

std::optional<bool> seen;

}  // namespace

void NoteSessionEnd(bool ending) { seen = ending; }
std::optional<bool> SessionEndSeen() { return seen; }
void ResetSessionEnd() { seen.reset(); }

}  // namespace dt
