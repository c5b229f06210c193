#pragma once

#include <cadical.hpp>
#include <cstddef>

namespace hintloom {

// CaDiCaL, kept from being called once it has failed. An allocation that fails inside any of its
// calls throws std::bad_alloc from wherever it was, and leaves the solver in a state where any
// later call, even disconnecting its terminator or deleting it, may abort the process. Such a
// solver is poisoned: every later call throws std::bad_alloc at once, and it is never deleted (its
// memory stays reachable, as a leak checker expects of memory kept on purpose). The calls are
// named as CaDiCaL's own.
class SatSolver {
  public:
    static constexpr int kSatisfiable = 10;
    static constexpr int kUnsatisfiable = 20;
    // How many poisoned solvers a process holds, live solvers counted as ones that may be: once
    // that many are, a new solver throws std::bad_alloc, since their memory is never given back.
    static constexpr size_t kMostPoisoned = 4096;

    SatSolver();  // quiet: a library prints nothing
    ~SatSolver();
    SatSolver(const SatSolver&) = delete;
    SatSolver& operator=(const SatSolver&) = delete;

    void set(const char* option, int value);
    void connect_terminator(CaDiCaL::Terminator* terminator);
    void connect_learner(CaDiCaL::Learner* learner);
    void disconnect_terminator();
    void disconnect_learner();
    void add(int literal);
    void assume(int literal);
    int solve();
    int val(int literal);
    bool failed(int literal);
    void phase(int literal);

    bool poisoned() const { return poisoned_; }

  private:
    template <typename Call>
    auto Guarded(Call call);

    CaDiCaL::Solver* sat_;
    bool poisoned_ = false;
};

}  // namespace hintloom
