#pragma once
// The composition root's one place that knows every built-in task class.

namespace dt {

// Makes the six built-in task objects and appends them to TaskLists and Apps.
void CreateBuiltinTasks();

}  // namespace dt
