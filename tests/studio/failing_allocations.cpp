// The test program's own operator new and delete, over malloc and free, so that an allocation can
// be made to fail.
#include "failing_allocations.h"

#include <cstdlib>
#include <new>

namespace {

// Kept per thread, so a test that makes its own allocations fail leaves those of other threads
// alone.
thread_local size_t failFrom = 0;  // 0: none fails
thread_local size_t refusedCount = 0;

// Requests of failFrom bytes or more are counted and refused before any memory is taken. Zero
// bytes are asked for as 1, since malloc may answer 0 with null, which would read as a failure
// here. aligned_alloc gets a multiple of the alignment: 100 bytes at 64 become 128.
void* Allocate(size_t bytes, size_t alignment) {
    if (failFrom != 0 && bytes >= failFrom) {
        ++refusedCount;
        throw std::bad_alloc();
    }
    void* memory =
        alignment <= alignof(std::max_align_t)
            ? std::malloc(bytes == 0 ? 1 : bytes)
            : std::aligned_alloc(alignment, (bytes + alignment - 1) / alignment * alignment);
    if (memory == nullptr) throw std::bad_alloc();
    return memory;
}

}  // namespace

namespace hintloom::testing {

// The count starts afresh with each object. The threshold is a single value per thread, so objects
// must not be nested: the end of an inner one would also end the outer one's refusals.
FailingAllocations::FailingAllocations(size_t bytes) {
    failFrom = bytes;
    refusedCount = 0;
}

FailingAllocations::~FailingAllocations() { failFrom = 0; }

// Reads the count of the calling thread, so ask on the thread whose allocations were to fail.
size_t FailingAllocations::refused() const { return refusedCount; }

}  // namespace hintloom::testing

// Alignment 0 stands for no special alignment and leads to malloc.
void* operator new(size_t bytes) { return Allocate(bytes, 0); }
void* operator new[](size_t bytes) { return Allocate(bytes, 0); }
void* operator new(size_t bytes, std::align_val_t alignment) {
    return Allocate(bytes, static_cast<size_t>(alignment));
}
void* operator new[](size_t bytes, std::align_val_t alignment) {
    return Allocate(bytes, static_cast<size_t>(alignment));
}
// Memory from malloc and from aligned_alloc is both released by free, so the deletes can ignore
// size and alignment.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, size_t, std::align_val_t) noexcept { std::free(memory); }
// A refusal is still counted in Allocate, then turned into null, because an exception leaving a
// noexcept function would end the program.
void* operator new(size_t bytes, const std::nothrow_t&) noexcept {
    try {
        return Allocate(bytes, 0);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](size_t bytes, const std::nothrow_t& nothrow) noexcept {
    return operator new(bytes, nothrow);
}
void* operator new(size_t bytes, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    try {
        return Allocate(bytes, static_cast<size_t>(alignment));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](size_t bytes, std::align_val_t alignment,
                     const std::nothrow_t& nothrow) noexcept {
    return operator new(bytes, alignment, nothrow);
}
// The language calls these forms when a constructor throws inside a nothrow new expression; an
// ordinary delete uses the ones above.
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
