#pragma once
// A service the program gets from the system (the settings store, the system
// actions, the custom-task file, drive types, the log) behind one replaceable
// place. The program's own implementation serves unless start-up installs
// another (Set) or a test puts a double there for a scope (Override).
// Seams are globals with constant initialisation: safe before main.
#include <memory>
#include <utility>

namespace dt {

template <class Service>
class Seam {
public:
    using Factory = std::shared_ptr<Service> (*)();
    constexpr explicit Seam(Factory makeDefault) : makeDefault_(makeDefault) {}
    Seam(const Seam&) = delete;
    Seam& operator=(const Seam&) = delete;

    Service& Get() {
        if (!current_) current_ = makeDefault_();
        return *current_;
    }
    // The service itself, for an object that must keep it alive as long as it lives.
    std::shared_ptr<Service> Shared() {
        Get();
        return current_;
    }
    // nullptr puts the default back.
    void Set(std::shared_ptr<Service> service) { current_ = std::move(service); }
    void Reset() { current_.reset(); }

    // Puts service in place until the override goes, then what was there before.
    class [[nodiscard]] ScopedOverride {
    public:
        ScopedOverride(Seam& seam, std::shared_ptr<Service> service)
            : seam_(seam), previous_(std::exchange(seam.current_, std::move(service))) {}
        ~ScopedOverride() { seam_.current_ = std::move(previous_); }
        ScopedOverride(const ScopedOverride&) = delete;
        ScopedOverride& operator=(const ScopedOverride&) = delete;

    private:
        Seam& seam_;
        std::shared_ptr<Service> previous_;
    };
    ScopedOverride Override(std::shared_ptr<Service> service) { return ScopedOverride(*this, std::move(service)); }

private:
    Factory makeDefault_;
    std::shared_ptr<Service> current_;
};

// A service object that lives elsewhere (on the stack of Main, in a test),
// handed to a seam without giving it ownership.
template <class Service>
std::shared_ptr<Service> Borrowed(Service& service) {
    return std::shared_ptr<Service>(&service, [](Service*) {});
}

}  // namespace dt
