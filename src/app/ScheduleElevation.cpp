/*
 * Supplies the default behind ScheduleElevationSeam: a class whose two calls forward to
 * TokenLimited and RunElevatedAndWait, made fresh by the factory the seam holds.
 */
#include "app/ScheduleElevation.h"

namespace dt {

namespace {

class SystemElevation : public ScheduleElevation {
public:
    bool Limited() override { return TokenLimited(); }
    ElevatedRun RunElevated(HWND owner, const std::string& parameters) override {
        return RunElevatedAndWait(owner, parameters);
    }
};

std::shared_ptr<ScheduleElevation> MakeSystemElevation() { return std::make_shared<SystemElevation>(); }

}  // namespace

constinit Seam<ScheduleElevation> ScheduleElevationSeam(MakeSystemElevation);

}  // namespace dt
