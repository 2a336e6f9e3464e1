/*
 * Memory requests and the two-pool memory manager of the analytics engines.
 *
 * An engine never takes heap memory on its own account: its caller asks it
 * for an IVA_MEMREQ, allocates the blocks (QCVMEMS_alloc) and hands them to
 * the engine, which builds an MM_MANAGER on them. Every allocation then names
 * the manager and a pool row; a null manager everywhere means the plain heap.
 * Blocks handed out are zero-filled and a multiple of 64 bytes long.
 */
#ifndef QCV_MEMORY_H
#define QCV_MEMORY_H

#include "qcv_base.h"

QCV_EXTERN_C_BEGIN

/* One memory block of a request. The attribute is carried for the caller
 * and read by nothing here; the reserved word is never read or written. */
typedef struct IVA_MEMBLK {
    uint32_t size;      /* bytes */
    uint32_t attribute; /* 0 pool 0, 1 work memory */
    void *ptr;          /* set by the caller's allocator */
    uint32_t reserved;
} IVA_MEMBLK;

#define IVA_MEMREQ_MAX_BLOCKS 4

/* The memory request of an engine. The caller sets the function code, width
 * and height; GetMemReq sets the block count (3) and blocks 0-2: block 0 for
 * pool 0, block 1 the work pool, block 2 the manager's descriptor table. */
typedef struct IVA_MEMREQ {
    uint32_t funcode;
    int32_t width;
    int32_t height;
    int32_t count;
    IVA_MEMBLK block[IVA_MEMREQ_MAX_BLOCKS];
    /* Instance of a detector that the tracking engine is to use instead of
     * making its own; null makes its own. Only the tracking engine reads it. */
    void *external_detector;
} IVA_MEMREQ;

#if QCV_POINTERS_32
QCV_STATIC_ASSERT(sizeof(IVA_MEMBLK) == 16, "IVA_MEMBLK is four words");
QCV_STATIC_ASSERT(offsetof(IVA_MEMREQ, block) == 16, "blocks start at word 4");
QCV_STATIC_ASSERT(offsetof(IVA_MEMREQ, external_detector) == 80, "external detector at word 20");
QCV_STATIC_ASSERT(sizeof(IVA_MEMREQ) == 84, "IVA_MEMREQ is 21 words");
#endif

/* One block descriptor of a pool. Links and bounds are 32-bit indices and
 * offsets so that the descriptor table has the same size on every target. */
typedef struct NODE_T {
    int32_t prev;   /* descriptor index, -1 for none */
    int32_t next;   /* descriptor index, -1 for none */
    uint32_t start; /* byte offset from the pool base */
    uint32_t end;   /* one past the last byte */
    uint8_t used;   /* 0 free, 1 used */
} NODE_T;

QCV_STATIC_ASSERT(sizeof(NODE_T) == 20, "a descriptor takes 20 bytes of the table");

/* One pool. The blocks of the list tile [base, base + size) in address order. */
typedef struct mem_mgr {
    uint8_t *base;
    int32_t size;
    NODE_T *nodes;
    int32_t *free_stack; /* indices of the descriptors not in use */
    int32_t node_count;
    int32_t free_nodes;      /* height of the free stack */
    int32_t lowest_free;     /* low-water mark of free_nodes after an allocation */
    int32_t bytes_used;      /* sum of the used blocks' lengths */
    int32_t peak_bytes_used; /* largest bytes_used after an allocation */
    int32_t first;           /* index of the first block, -1 for none */
} mem_mgr;

#define MM_POOL_COUNT 2
#define MM_ROW_SMALL 0 /* pool 0, on block 0 */
#define MM_ROW_WORK 1  /* pool 1, on block 1: every allocation of the analytics */

/* The manager: pool 0 and pool 1 in a row. An engine instance begins with
 * one, so the instance pointer is the manager pointer. */
typedef struct MM_MANAGER {
    mem_mgr pool[MM_POOL_COUNT];
} MM_MANAGER;

#if QCV_POINTERS_32
QCV_STATIC_ASSERT(sizeof(mem_mgr) == 40, "a pool record is ten words");
QCV_STATIC_ASSERT(sizeof(MM_MANAGER) == 80, "the manager is two pool records");
#endif

/* The request of MM_GetMgrReq and MM_Initialize. */
typedef struct MM_MGRREQ {
    int32_t nodes0;      /* descriptors of pool 0 (engines: 16) */
    int32_t nodes1;      /* descriptors of pool 1 (engines: 128) */
    uint32_t table_size; /* set by MM_GetMgrReq: (nodes0 + nodes1) * 24 + 256 */
    void *table;         /* cleared by MM_GetMgrReq; the caller sets it to block 2 */
} MM_MGRREQ;

#define MM_ENGINE_NODES0 16
#define MM_ENGINE_NODES1 128
#define MM_ENGINE_TABLE_SIZE 3712u /* MM_GetMgrReq(16, 128) */

/* Sets the table size and clears the table pointer; returns req. */
QCV_API MM_MGRREQ *MM_GetMgrReq(MM_MGRREQ *req);

/* Builds pool 0 on block 0 and pool 1 on block 1 of mem, with their
 * descriptors in req->table (req->table_size bytes). Zeroes both pools'
 * memory and forgets every earlier allocation. Descriptor counts must be at
 * least 1. */
QCV_API void MM_Initialize(MM_MANAGER *mgr, const MM_MGRREQ *req, const IVA_MEMREQ *mem);

/* A zero-filled best-fit block of at least size bytes (rounded up to 64; 0
 * takes one unit) from the pool of that row, or null with a line on standard
 * output: "memory allocation NODE_T is not enough!" when no descriptor is left,
 * "general memory allocation failed!" when no block fits or size is negative. A
 * null manager takes the block from the plain heap. Under the address sanitizer
 * the bytes past size and every free byte of a pool are poisoned, so an overrun
 * inside the pool is reported. */
QCV_API void *MM_Alloc(MM_MANAGER *mgr, int32_t row, int32_t size);

/* Returns the block that starts at ptr to its pool and merges free
 * neighbours. A pointer that starts no used block of the pool changes
 * nothing and prints "free general memory failed!". A null manager frees
 * to the plain heap. */
QCV_API void MM_Free(MM_MANAGER *mgr, int32_t row, void *ptr);

/* Reports on standard output, pool 0 first: for a pool that still holds
 * blocks "there is memory leak in mem_mgr!" and one "%x!" line per block
 * (its address), then "max used mem is (pool size, peak bytes)"; then zeroes
 * the pool records. Frees nothing: the blocks belong to the caller. */
QCV_API void MM_Terminate(MM_MANAGER *mgr);

/* MM_Alloc and MM_Free on pool 1. */
QCV_API void *QCV_malloc(int32_t size, MM_MANAGER *mgr);
QCV_API void QCV_mfree(void *ptr, MM_MANAGER *mgr);

/* Gives each of the request's blocks a zero-filled heap block of its size;
 * a block the heap refuses keeps a null pointer (the caller checks). */
QCV_API void QCVMEMS_alloc(IVA_MEMREQ *mem);
/* Frees each block's heap memory; the pointers are left as they were. */
QCV_API void QCVMEMS_free(IVA_MEMREQ *mem);
/* The same two operations under the names the tracking API calls. */
QCV_API void QCV_SYS_MEMS_alloc(IVA_MEMREQ *mem);
QCV_API void QCV_SYS_MEMS_free(IVA_MEMREQ *mem);

/* 0 when the first length bytes are equal (also for length 0 or less),
 * -1 at the first difference. */
QCV_API int32_t QCV_MemCompare(const uint8_t *a, const uint8_t *b, int32_t length);

QCV_EXTERN_C_END

#endif
