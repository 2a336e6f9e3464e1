// The two-pool memory manager: best fit over a fixed table of descriptors.
//
// Each pool is a list of blocks that tile its memory in address order; a
// block is free or used, used blocks are multiples of 64 bytes and no two
// free blocks are neighbours after a free. Descriptors not in the list wait
// on a stack, so bookkeeping never allocates.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "pool_poison.h"
#include "qcv_memory.h"

namespace qcv {
namespace {

constexpr int32_t kNone = -1;
constexpr uint64_t kUnit = 64;
constexpr uint32_t kTableGap = 128; // unused bytes after each pool's part of the table

uint32_t length(const NODE_T &n) { return n.end - n.start; }

// Descriptors and their stack slots take 24 bytes each in the table.
uint32_t table_part(int32_t nodes) {
    return static_cast<uint32_t>(nodes) * (sizeof(NODE_T) + sizeof(int32_t));
}

void init_pool(mem_mgr &pool, uint8_t *table, int32_t n, uint8_t *mem, uint32_t size) {
    std::memset(&pool, 0, sizeof(pool));
    pool.first = kNone;
    if (table == nullptr || n <= 0 || mem == nullptr || size == 0 || size > INT32_MAX) return;
    unpoison(mem, size); // a pool built again on the same block
    std::memset(mem, 0, size);
    pool.base = mem;
    pool.size = static_cast<int32_t>(size);
    pool.nodes = reinterpret_cast<NODE_T *>(table);
    pool.free_stack = reinterpret_cast<int32_t *>(table + static_cast<size_t>(n) * sizeof(NODE_T));
    pool.node_count = n;
    for (int32_t i = 0; i < n; ++i) pool.free_stack[i] = i;
    pool.free_nodes = n - 1;
    const int32_t whole = pool.free_stack[n - 1];
    pool.nodes[whole] = NODE_T{kNone, kNone, 0, size, 0};
    pool.first = whole;
    pool.lowest_free = n - 1;
    poison(mem, size);
}

int32_t pop_node(mem_mgr &pool) {
    const int32_t i = pool.free_stack[--pool.free_nodes];
    std::memset(&pool.nodes[i], 0, sizeof(NODE_T));
    return i;
}

void push_node(mem_mgr &pool, int32_t i) {
    std::memset(&pool.nodes[i], 0, sizeof(NODE_T));
    pool.free_stack[pool.free_nodes++] = i;
}

// The shortest free block of at least `need` bytes; the lowest wins ties.
int32_t best_fit(const mem_mgr &pool, uint64_t need) {
    int32_t best = kNone;
    int32_t steps = pool.node_count;
    for (int32_t i = pool.first; i != kNone && steps-- > 0; i = pool.nodes[i].next) {
        const NODE_T &n = pool.nodes[i];
        if (n.used || length(n) < need) continue;
        if (best == kNone || length(n) < length(pool.nodes[best])) best = i;
    }
    return best;
}

// Cuts `need` bytes from the top of free block `best`; the block's lower
// part stays free. Returns the used block.
int32_t cut_top(mem_mgr &pool, int32_t best, uint32_t need) {
    NODE_T &free_block = pool.nodes[best];
    if (length(free_block) == need) {
        free_block.used = 1;
        return best;
    }
    const int32_t used = pop_node(pool);
    NODE_T &u = pool.nodes[used];
    u.start = free_block.end - need;
    u.end = free_block.end;
    u.used = 1;
    u.prev = best;
    u.next = free_block.next;
    if (u.next != kNone) pool.nodes[u.next].prev = used;
    free_block.next = used;
    free_block.end = u.start;
    return used;
}

void *pool_alloc(mem_mgr &pool, int32_t size) {
    if (pool.free_nodes <= 0) {
        std::puts("memory allocation NODE_T is not enough!");
        return nullptr;
    }
    // Rounded in 64 bits so that no size wraps; an empty request takes one
    // unit, so that no two blocks share a start.
    const uint64_t need =
        size <= 0 ? kUnit : (static_cast<uint64_t>(size) + kUnit - 1) & ~(kUnit - 1);
    const int32_t best = size < 0 ? kNone : best_fit(pool, need);
    int32_t used = kNone;
    if (best != kNone) {
        used = cut_top(pool, best, static_cast<uint32_t>(need));
        pool.bytes_used += static_cast<int32_t>(need);
    }
    if (pool.bytes_used > pool.peak_bytes_used) pool.peak_bytes_used = pool.bytes_used;
    if (pool.free_nodes < pool.lowest_free) pool.lowest_free = pool.free_nodes;
    if (used == kNone) {
        std::puts("general memory allocation failed!");
        return nullptr;
    }
    uint8_t *start = pool.base + pool.nodes[used].start;
    unpoison(start, need);
    std::memset(start, 0, need);
    poison(start + size, need - static_cast<uint64_t>(size)); // the rounding slack
    return start;
}

// Merges block `from` into its lower neighbour `into` and returns its descriptor.
void merge_into(mem_mgr &pool, int32_t into, int32_t from) {
    NODE_T &a = pool.nodes[into];
    const NODE_T b = pool.nodes[from];
    a.next = b.next;
    if (b.next != kNone) pool.nodes[b.next].prev = into;
    a.end = b.end;
    push_node(pool, from);
}

int32_t find_used(const mem_mgr &pool, const void *ptr) {
    if (pool.base == nullptr) return kNone;
    const uintptr_t p = reinterpret_cast<uintptr_t>(ptr);
    const uintptr_t base = reinterpret_cast<uintptr_t>(pool.base);
    if (p < base || p - base >= static_cast<uintptr_t>(pool.size)) return kNone;
    int32_t steps = pool.node_count;
    for (int32_t i = pool.first; i != kNone && steps-- > 0; i = pool.nodes[i].next)
        if (pool.nodes[i].used && pool.nodes[i].start == p - base) return i;
    return kNone;
}

void pool_free(mem_mgr &pool, void *ptr) {
    int32_t cur = find_used(pool, ptr);
    if (cur == kNone) {
        std::puts("free general memory failed!");
        return;
    }
    NODE_T &n = pool.nodes[cur];
    n.used = 0;
    pool.bytes_used -= static_cast<int32_t>(length(n));
    poison(pool.base + n.start, length(n));
    const int32_t prev = n.prev;
    if (prev != kNone && !pool.nodes[prev].used) {
        merge_into(pool, prev, cur);
        cur = prev;
    }
    const int32_t next = pool.nodes[cur].next;
    if (next != kNone && !pool.nodes[next].used) merge_into(pool, cur, next);
}

void pool_terminate(mem_mgr &pool) {
    if (pool.bytes_used != 0) {
        std::puts("there is memory leak in mem_mgr!");
        int32_t steps = pool.node_count;
        for (int32_t i = pool.first; i != kNone && steps-- > 0; i = pool.nodes[i].next)
            if (pool.nodes[i].used)
                std::printf("%" PRIxPTR "!\n",
                            reinterpret_cast<uintptr_t>(pool.base + pool.nodes[i].start));
    }
    std::printf("max used mem is (%d, %d)\n", pool.size, pool.peak_bytes_used);
    unpoison(pool.base, static_cast<size_t>(pool.size)); // the caller frees the block
    std::memset(&pool, 0, sizeof(pool));
}

mem_mgr *pool_of(MM_MANAGER *mgr, int32_t row) {
    return row >= 0 && row < MM_POOL_COUNT ? &mgr->pool[row] : nullptr;
}

} // namespace
} // namespace qcv

using namespace qcv;

extern "C" {

QCV_API MM_MGRREQ *MM_GetMgrReq(MM_MGRREQ *req) {
    if (req == nullptr) return nullptr;
    req->table_size = table_part(req->nodes0) + table_part(req->nodes1) + 2 * kTableGap;
    req->table = nullptr;
    return req;
}

QCV_API void MM_Initialize(MM_MANAGER *mgr, const MM_MGRREQ *req, const IVA_MEMREQ *mem) {
    if (mgr == nullptr) return;
    std::memset(mgr, 0, sizeof(*mgr));
    if (req == nullptr || mem == nullptr || req->table == nullptr) return;
    uint8_t *table = static_cast<uint8_t *>(req->table);
    const IVA_MEMBLK &b0 = mem->block[0];
    const IVA_MEMBLK &b1 = mem->block[1];
    init_pool(mgr->pool[0], table, req->nodes0, static_cast<uint8_t *>(b0.ptr), b0.size);
    init_pool(mgr->pool[1], table + table_part(req->nodes0) + kTableGap, req->nodes1,
              static_cast<uint8_t *>(b1.ptr), b1.size);
}

QCV_API void *MM_Alloc(MM_MANAGER *mgr, int32_t row, int32_t size) {
    if (mgr == nullptr)
        return size < 0 ? nullptr : std::calloc(size == 0 ? 1 : static_cast<size_t>(size), 1);
    mem_mgr *pool = pool_of(mgr, row);
    if (pool == nullptr) {
        std::puts("general memory allocation failed!");
        return nullptr;
    }
    return pool_alloc(*pool, size);
}

QCV_API void MM_Free(MM_MANAGER *mgr, int32_t row, void *ptr) {
    if (mgr == nullptr) {
        std::free(ptr);
        return;
    }
    mem_mgr *pool = pool_of(mgr, row);
    if (pool == nullptr) {
        std::puts("free general memory failed!");
        return;
    }
    pool_free(*pool, ptr);
}

QCV_API void MM_Terminate(MM_MANAGER *mgr) {
    if (mgr == nullptr) return;
    for (mem_mgr &pool : mgr->pool) pool_terminate(pool);
}

QCV_API void *QCV_malloc(int32_t size, MM_MANAGER *mgr) { return MM_Alloc(mgr, MM_ROW_WORK, size); }

QCV_API void QCV_mfree(void *ptr, MM_MANAGER *mgr) { MM_Free(mgr, MM_ROW_WORK, ptr); }

} // extern "C"
