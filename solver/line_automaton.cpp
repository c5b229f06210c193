#include "solver/line_automaton.h"

namespace hintloom {

LineAutomaton::LineAutomaton(std::span<const Run> runs) : runs_(runs) {
    for (size_t j = 0; j <= runs.size(); ++j) {
        before_.push_back(runOf_.size());
        const uint32_t length = j < runs.size() ? runs[j].length : 0;
        for (uint32_t read = 0; read <= length; ++read) {
            runOf_.push_back(static_cast<uint32_t>(j));
            readOf_.push_back(read);
        }
    }
}

bool LineAutomaton::Accepts(size_t state) const {
    const size_t k = runs_.size();
    return state == before_[k] || (k > 0 && state == before_[k] - 1);
}

size_t LineAutomaton::Next(size_t state, unsigned value) const {
    const size_t j = runOf_[state];
    const uint32_t read = readOf_[state];
    const size_t k = runs_.size();
    if (read == 0) {
        if (value == 0) return state;
        return j < k && value == runs_[j].colour ? state + 1 : kNone;
    }
    if (read < runs_[j].length) return value == runs_[j].colour ? state + 1 : kNone;
    if (value == 0) return before_[j + 1];
    const bool nextTouches = j + 1 < k && runs_[j + 1].colour != runs_[j].colour;
    return nextTouches && value == runs_[j + 1].colour ? before_[j + 1] + 1 : kNone;
}

}  // namespace hintloom
