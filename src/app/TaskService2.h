#pragma once
// The Task Scheduler's second interface (ITaskService, Vista and later) as
// the night needs it: the program's one task in the root folder, read as
// its XML, registered from XML for the user's interactive token, or
// deleted. Tests put a double here.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Seam.h"

namespace dt {

struct RegisteredTaskRead {
    std::optional<uint32_t> Error;  // the service could not be asked (an HRESULT)
    std::optional<std::string> Xml;  // nothing: there is no such task
};

class TaskService2 {
public:
    virtual ~TaskService2() = default;
    virtual RegisteredTaskRead Read(const std::string& name) = 0;
    // Creates the task or replaces the one there is; the error, or nothing when done.
    virtual std::optional<uint32_t> Register(const std::string& name, const std::string& xml) = 0;
    // Deleting a task that is not there is no error.
    virtual std::optional<uint32_t> Delete(const std::string& name) = 0;
};

extern Seam<TaskService2> TaskService2Seam;

}  // namespace dt
