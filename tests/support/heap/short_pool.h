// A work pool cut short at each block a set-up takes. A fresh pool hands
// its blocks out from the top down, so a set-up that succeeded on a large
// pool shows, in its used blocks, where each allocation begins: a pool one
// unit shorter than the distance from the top to a block's start holds the
// blocks above it and fails that one.
#ifndef CAMSIDE_TESTS_SHORT_POOL_H
#define CAMSIDE_TESTS_SHORT_POOL_H

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "qcv_memory.h"

namespace short_pool {

constexpr uint32_t kUnit = 64; // the pools' rounding

class Pool {
public:
    explicit Pool(uint32_t capacity)
        : memory_(capacity), small_(1024), table_(MM_ENGINE_TABLE_SIZE) {}

    // Builds mgr on the first size bytes of the pool's memory.
    void open(MM_MANAGER *mgr, uint32_t size) {
        IVA_MEMREQ req{};
        req.count = 3;
        req.block[0] = {static_cast<uint32_t>(small_.size()), 0, small_.data(), 0};
        req.block[1] = {size, 1, memory_.data(), 0};
        req.block[2] = {static_cast<uint32_t>(table_.size()), 1, table_.data(), 0};
        MM_MGRREQ m{MM_ENGINE_NODES0, MM_ENGINE_NODES1, 0, nullptr};
        MM_GetMgrReq(&m);
        m.table = table_.data();
        MM_Initialize(mgr, &m, &req);
    }

    uint32_t capacity() const { return static_cast<uint32_t>(memory_.size()); }

private:
    std::vector<uint8_t> memory_;
    std::vector<uint8_t> small_;
    std::vector<uint8_t> table_;
};

// Bytes in use in the work pool.
inline int32_t bytes_used(const MM_MANAGER &mgr) { return mgr.pool[MM_ROW_WORK].bytes_used; }

// The pool size that holds every block in use: from the top to the lowest.
inline uint32_t span(const MM_MANAGER &mgr) {
    const mem_mgr &pool = mgr.pool[MM_ROW_WORK];
    uint32_t lowest = static_cast<uint32_t>(pool.size);
    for (int32_t i = pool.first; i >= 0; i = pool.nodes[i].next) {
        if (pool.nodes[i].used != 0 && pool.nodes[i].start < lowest) {
            lowest = pool.nodes[i].start;
        }
    }
    return static_cast<uint32_t>(pool.size) - lowest;
}

// One pool size per block in use, each a unit short of holding that block
// and those above it, from the top block down.
inline std::vector<uint32_t> cuts(const MM_MANAGER &mgr) {
    const mem_mgr &pool = mgr.pool[MM_ROW_WORK];
    std::vector<uint32_t> sizes;
    for (int32_t i = pool.first; i >= 0; i = pool.nodes[i].next) {
        if (pool.nodes[i].used != 0) {
            sizes.insert(sizes.begin(),
                         static_cast<uint32_t>(pool.size) - pool.nodes[i].start - kUnit);
        }
    }
    return sizes;
}

// Builds on a pool with room for all, then on a pool cut short at each block
// that took: each build must fail and leave nothing in use. build() takes
// from mgr and answers whether it succeeded; release() gives back a
// successful build. mgr is opened on the pool before each build.
template <class Build, class Release>
void expect_each_cut_fails_clean(Pool &pool, MM_MANAGER *mgr, Build build, Release release,
                                 size_t fewest_blocks) {
    pool.open(mgr, pool.capacity());
    ASSERT_TRUE(build());
    const std::vector<uint32_t> sizes = cuts(*mgr);
    const uint32_t room = span(*mgr);
    release();
    ASSERT_GE(sizes.size(), fewest_blocks);
    for (uint32_t size : sizes) {
        pool.open(mgr, size);
        EXPECT_FALSE(build()) << "pool of " << size << " bytes";
        EXPECT_EQ(bytes_used(*mgr), 0) << "pool of " << size << " bytes";
    }
    pool.open(mgr, room);
    EXPECT_TRUE(build()) << "pool of " << room << " bytes";
    release();
}

// A layer of an engine, built on the engine's result record.
template <class Result>
struct Layer {
    const char *name;
    void *(*build)(Result *, MM_MANAGER *);
    void (*release)(void *);
};

template <class Result, class T, T *(*Initialize)(Result *, MM_MANAGER *), void (*Terminate)(T *)>
Layer<Result> layer(const char *name) {
    return {name, [](Result *r, MM_MANAGER *m) -> void * { return Initialize(r, m); },
            [](void *l) { Terminate(static_cast<T *>(l)); }};
}

// expect_each_cut_fails_clean for each layer on a fresh result (reset).
template <class Result, size_t N, class Reset>
void expect_each_layer_fails_clean(Pool &pool, const Layer<Result> (&layers)[N], Reset reset) {
    MM_MANAGER mgr{};
    auto result = std::make_unique<Result>();
    for (const Layer<Result> &layer : layers) {
        SCOPED_TRACE(layer.name);
        reset(result.get());
        void *built = nullptr;
        expect_each_cut_fails_clean(
            pool, &mgr, [&] { return (built = layer.build(result.get(), &mgr)) != nullptr; },
            [&] { layer.release(built); }, 2);
    }
}

} // namespace short_pool

#endif
