#include "layers/evtanls.h"

#include "analyst/analyst.h"
#include "engine/pool_block.h"
#include "layers/layers.h"

namespace hcnt {

HCNT_EVTANLS *HCNT_EVTANLS_Initialize(HCNT_RESULT *result, MM_MANAGER *mm) {
    auto *l = engine::take<HCNT_EVTANLS>(mm);
    if (l == nullptr) {
        return nullptr;
    }
    l->analyst = HCNT_ANALYST_Initialize(result, mm);
    l->result = result;
    l->mm = mm;
    if (l->analyst == nullptr) {
        engine::release_block(mm, l);
        return nullptr;
    }
    return l;
}

void HCNT_EVTANLS_Config(HCNT_EVTANLS *l, const HCNT_PARAM_HOLDER *holder) {
    if (l != nullptr) {
        HCNT_ANALYST_Config(l->analyst, holder);
    }
}

void HCNT_EVTANLS_Start(HCNT_EVTANLS *l) {
    if (l != nullptr) {
        HCNT_ANALYST_Start(l->analyst);
    }
}

int32_t HCNT_EVTANLS_Process(HCNT_EVTANLS *l) {
    return l != nullptr ? HCNT_ANALYST_Process(l->analyst) : 1;
}

int32_t HCNT_EVTANLS_PostProcess(HCNT_EVTANLS *l) {
    return l != nullptr ? HCNT_ANALYST_PostProcess(l->analyst) : 1;
}

void HCNT_EVTANLS_Stop(HCNT_EVTANLS *l) {
    if (l != nullptr) {
        HCNT_ANALYST_Stop(l->analyst);
    }
}

void HCNT_EVTANLS_Terminate(HCNT_EVTANLS *l) {
    if (l == nullptr) {
        return;
    }
    HCNT_ANALYST_Terminate(l->analyst);
    engine::release_block(l->mm, l);
}

int32_t HCNT_EVTANLS_GetDbgInfo(HCNT_EVTANLS *l, char *buffer, const char *rest) {
    if (l != nullptr && command_for(rest, "ma")) {
        return HCNT_ANALYST_GetDbgInfo(l->analyst, buffer);
    }
    return 0;
}

} // namespace hcnt
