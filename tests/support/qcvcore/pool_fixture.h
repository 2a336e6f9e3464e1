// A memory manager on heap blocks of chosen sizes, as an engine's caller
// sets one up, for tests that allocate from pools.
#ifndef TESTS_SUPPORT_QCVCORE_POOL_FIXTURE_H
#define TESTS_SUPPORT_QCVCORE_POOL_FIXTURE_H

#include <gtest/gtest.h>

#include <string>

#include "qcv_memory.h"

namespace qcvtest {

class Pools {
public:
    Pools(uint32_t pool1_size, int32_t nodes1 = MM_ENGINE_NODES1, uint32_t pool0_size = 1024,
          int32_t nodes0 = MM_ENGINE_NODES0) {
        req_.count = 3;
        req_.block[0].size = pool0_size;
        req_.block[1].size = pool1_size;
        MM_MGRREQ table{nodes0, nodes1, 0, nullptr};
        MM_GetMgrReq(&table);
        req_.block[2].size = table.table_size;
        QCVMEMS_alloc(&req_);
        table.table = req_.block[2].ptr;
        MM_Initialize(&mgr_, &table, &req_);
    }
    ~Pools() {
        if (!terminated_) terminate();
        QCVMEMS_free(&req_);
    }
    Pools(const Pools &) = delete;
    Pools &operator=(const Pools &) = delete;

    MM_MANAGER *mgr() { return &mgr_; }
    mem_mgr &work() { return mgr_.pool[MM_ROW_WORK]; }
    uint8_t *base() { return static_cast<uint8_t *>(req_.block[1].ptr); }

    // Terminates the manager and returns what it printed.
    std::string terminate() {
        terminated_ = true;
        testing::internal::CaptureStdout();
        MM_Terminate(&mgr_);
        return testing::internal::GetCapturedStdout();
    }

private:
    IVA_MEMREQ req_{};
    MM_MANAGER mgr_{};
    bool terminated_ = false;
};

} // namespace qcvtest

#endif
