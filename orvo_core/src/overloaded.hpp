#pragma once
// A visitor for std::visit made of one lambda per alternative of the variant.

namespace orvo_core {

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};

template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace orvo_core
