#include "solver/sat_solver.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <new>

namespace hintloom {
namespace {

// Poisoned solvers, held so that their memory is reachable rather than lost; never deleted. Every
// live solver has a slot set aside, so that one that is poisoned always finds its slot and holding
// it allocates nothing, as memory has just run out. Once the slots are all set aside or held, no
// new solver is made: the memory held by poisoned solvers, and the table, stay bounded.
std::array<std::atomic<CaDiCaL::Solver*>, SatSolver::kMostPoisoned> kept{};
std::atomic<size_t> keptCount{0};
std::atomic<size_t> setAside{0};  // the live solvers' slots and the held ones

void SetSlotAside() {
    size_t taken = setAside.load();
    do {
        if (taken == SatSolver::kMostPoisoned) throw std::bad_alloc();
    } while (!setAside.compare_exchange_weak(taken, taken + 1));
}

void KeepPoisoned(CaDiCaL::Solver* sat) noexcept { kept[keptCount.fetch_add(1)] = sat; }

// Makes a solver in a slot set aside for it.
CaDiCaL::Solver* NewSolver() {
    SetSlotAside();
    try {
        return new CaDiCaL::Solver;
    } catch (...) {
        setAside.fetch_sub(1);
        throw;
    }
}

}  // namespace

SatSolver::SatSolver() : sat_(NewSolver()) {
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
        setAside.fetch_sub(1);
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
