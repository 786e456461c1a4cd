#pragma once
// A replaceable function of the installer: the desktop's behaviour unless a test or
// another part of the installer sets its own.
#include <functional>
#include <utility>

namespace instavo {

template <typename F>
struct Seam {
    std::function<F> call;
    explicit operator bool() const { return bool(call); }
    // Installs `next` and gives back the one it replaces.
    std::function<F> set(std::function<F> next)
    {
        std::swap(call, next);
        return next;
    }
};

}  // namespace instavo
