#include "core/clsTaskList.h"

namespace dt {

int16_t clsTaskList::TaskType() const { return task_ ? task_->Kind() : KindNone; }

std::string clsTaskList::Settings(const std::string& settingName) const {
    const int16_t kind = TaskType();
    if (kind < KindNortonAntiVirus || kind > KindDefragXP) return {};
    auto* app = dynamic_cast<clsApps*>(task_.get());
    return app ? app->Settings(settingName) : std::string();
}

}  // namespace dt
