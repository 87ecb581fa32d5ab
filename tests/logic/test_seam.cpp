#include <doctest/doctest.h>

#include <memory>
#include <string>

#include "platform/Seam.h"

namespace {

struct Greeter {
    virtual ~Greeter() = default;
    virtual std::string Name() { return "real"; }
};
struct Named : Greeter {
    explicit Named(std::string name) : name_(std::move(name)) {}
    std::string Name() override { return name_; }
    std::string name_;
};

int madeDefaults = 0;
std::shared_ptr<Greeter> MakeReal() {
    ++madeDefaults;
    return std::make_shared<Greeter>();
}

}  // namespace

TEST_CASE("seam: the default made once on first use; overrides nest and put back what was there") {
    madeDefaults = 0;
    dt::Seam<Greeter> seam(MakeReal);
    CHECK(madeDefaults == 0);
    CHECK(seam.Get().Name() == "real");
    CHECK(seam.Get().Name() == "real");
    CHECK(madeDefaults == 1);

    Named local("borrowed");
    {
        const auto outer = seam.Override(std::make_shared<Named>("outer"));
        CHECK(seam.Get().Name() == "outer");
        {
            const auto inner = seam.Override(dt::Borrowed<Greeter>(local));
            CHECK(seam.Get().Name() == "borrowed");
        }
        CHECK(seam.Get().Name() == "outer");
        seam.Set(std::make_shared<Named>("installed inside"));  // an override's end wins over a Set inside it
    }
    CHECK(seam.Get().Name() == "real");
    CHECK(madeDefaults == 1);

    seam.Set(std::make_shared<Named>("installed"));
    CHECK(seam.Get().Name() == "installed");
    seam.Reset();
    CHECK(seam.Get().Name() == "real");
    CHECK(madeDefaults == 2);
}
