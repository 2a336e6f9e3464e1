// Blocks of an engine's work pool. Every record, table and image of the
// engines comes from pool 1 of their manager; these calls are the one place
// that names it. A set-up holds what it takes in PoolBlock owners, so that a
// set-up failing part way gives back, in the reverse order of taking, every
// block that it got, and hands the blocks on to its records only once all
// of them are there. Nothing here allocates outside the pool.
#ifndef CAMSIDE_SHARED_ENGINE_POOL_BLOCK_H
#define CAMSIDE_SHARED_ENGINE_POOL_BLOCK_H

#include <cstdint>

#include "qcv_memory.h"

namespace engine {

// The pool row of every allocation of the engines.
constexpr int32_t kWorkRow = MM_ROW_WORK;

// A zero-filled block of at least bytes from the work pool, or null (the
// manager prints why).
inline void *take_block(MM_MANAGER *mgr, int32_t bytes) { return MM_Alloc(mgr, kWorkRow, bytes); }

// A block for count T (one by default), or null.
template <class T>
T *take(MM_MANAGER *mgr, int32_t count = 1) {
    return static_cast<T *>(take_block(mgr, static_cast<int32_t>(sizeof(T)) * count));
}

// Gives a block back to the work pool; a block never obtained (null) is
// skipped, since the manager would report the free of a null block.
inline void release_block(MM_MANAGER *mgr, void *block) {
    if (block != nullptr) {
        MM_Free(mgr, kWorkRow, block);
    }
}

// Owns one block of the work pool from its taking until it is handed on or
// the owner ends, when it goes back to the pool. Move-only; nothing throws.
template <class T>
class PoolBlock {
public:
    // Takes bytes (by default one T); the owner is empty when the pool
    // refuses.
    explicit PoolBlock(MM_MANAGER *mgr, int32_t bytes = static_cast<int32_t>(sizeof(T))) noexcept
        : mgr_(mgr), block_(static_cast<T *>(take_block(mgr, bytes))) {}
    ~PoolBlock() { release_block(mgr_, block_); }

    PoolBlock(PoolBlock &&other) noexcept : mgr_(other.mgr_), block_(other.hand_on()) {}
    PoolBlock &operator=(PoolBlock &&other) noexcept {
        if (this != &other) {
            release_block(mgr_, block_);
            mgr_ = other.mgr_;
            block_ = other.hand_on();
        }
        return *this;
    }
    PoolBlock(const PoolBlock &) = delete;
    PoolBlock &operator=(const PoolBlock &) = delete;

    T *get() const noexcept { return block_; }
    T *operator->() const noexcept { return block_; }
    T &operator*() const noexcept { return *block_; }
    explicit operator bool() const noexcept { return block_ != nullptr; }

    // Gives the block to the record that returns it from now on; the owner
    // is left empty.
    T *hand_on() noexcept {
        T *block = block_;
        block_ = nullptr;
        return block;
    }

private:
    MM_MANAGER *mgr_;
    T *block_;
};

} // namespace engine

#endif
