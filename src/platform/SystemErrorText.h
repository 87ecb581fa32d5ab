#pragma once
// The system's words for why a call failed, for the messages that report a
// write the user relies on.
#include <cstdint>
#include <string>

namespace dt {

// The system's message for an error code, in the user's language, without
// its closing line break; "エラーN" when the system has none.
std::string SystemErrorText(uint32_t code);

// The calling thread's last error after a failed write. A call that failed
// without setting one counts as ERROR_WRITE_FAULT: a failure always has a
// number to report.
uint32_t LastWriteError();

}  // namespace dt
