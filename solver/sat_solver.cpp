#include "solver/sat_solver.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <new>

namespace hintloom {
namespace {

// Poisoned solvers, held so that their memory is reachable rather than lost; never deleted. Holding
// one allocates nothing, as memory has just run out: past the first kKept they are only left.
void KeepPoisoned(CaDiCaL::Solver* sat) noexcept {
    constexpr size_t kKept = 4096;
    static std::array<std::atomic<CaDiCaL::Solver*>, kKept> kept{};
    static std::atomic<size_t> count{0};
    const size_t at = count.fetch_add(1);
    if (at < kKept) kept[at] = sat;
}

}  // namespace

SatSolver::SatSolver() : sat_(new CaDiCaL::Solver) {
    try {
        sat_->set("quiet", 1);
    } catch (...) {
        KeepPoisoned(sat_);
        throw;
    }
}

SatSolver::~SatSolver() {
    if (poisoned_) {
        KeepPoisoned(sat_);
    } else {
        delete sat_;
    }
}

template <typename Call>
auto SatSolver::Guarded(Call call) {
    if (poisoned_) throw std::bad_alloc();
    try {
        return call(*sat_);
    } catch (...) {
        // Whatever left it, a call cut short leaves the solver as unsafe as an allocation does.
        poisoned_ = true;
        throw;
    }
}

void SatSolver::set(const char* option, int value) {
    Guarded([&](CaDiCaL::Solver& sat) { sat.set(option, value); });
}

void SatSolver::connect_terminator(CaDiCaL::Terminator* terminator) {
    Guarded([&](CaDiCaL::Solver& sat) { sat.connect_terminator(terminator); });
}

void SatSolver::connect_learner(CaDiCaL::Learner* learner) {
    Guarded([&](CaDiCaL::Solver& sat) { sat.connect_learner(learner); });
}

void SatSolver::disconnect_terminator() {
    Guarded([](CaDiCaL::Solver& sat) { sat.disconnect_terminator(); });
}

void SatSolver::disconnect_learner() {
    Guarded([](CaDiCaL::Solver& sat) { sat.disconnect_learner(); });
}

void SatSolver::add(int literal) {
    Guarded([&](CaDiCaL::Solver& sat) { sat.add(literal); });
}

void SatSolver::assume(int literal) {
    Guarded([&](CaDiCaL::Solver& sat) { sat.assume(literal); });
}

int SatSolver::solve() {
    return Guarded([](CaDiCaL::Solver& sat) { return sat.solve(); });
}

int SatSolver::val(int literal) {
    return Guarded([&](CaDiCaL::Solver& sat) { return sat.val(literal); });
}

bool SatSolver::failed(int literal) {
    return Guarded([&](CaDiCaL::Solver& sat) { return sat.failed(literal); });
}

void SatSolver::phase(int literal) {
    Guarded([&](CaDiCaL::Solver& sat) { sat.phase(literal); });
}

}  // namespace hintloom
