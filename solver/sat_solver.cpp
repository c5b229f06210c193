#include "solver/sat_solver.h"

#include <mutex>
#include <new>
#include <vector>

namespace hintloom {
namespace {

// Poisoned solvers, held so that their memory is reachable rather than lost; never deleted.
void KeepPoisoned(CaDiCaL::Solver* sat) noexcept {
    static std::mutex mutex;
    static auto* kept = new std::vector<CaDiCaL::Solver*>();
    std::lock_guard lock(mutex);
    try {
        kept->push_back(sat);
    } catch (const std::bad_alloc&) {
        // Out of memory again: the solver is lost, which is still safer than deleting it.
    }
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

void SatSolver::connect_terminator(CaDiCaL::Terminator* terminator) {
    Guarded([&](CaDiCaL::Solver& sat) { sat.connect_terminator(terminator); });
}

void SatSolver::connect_learner(CaDiCaL::Learner* learner) {
    Guarded([&](CaDiCaL::Solver& sat) { sat.connect_learner(learner); });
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
