/* Every public header of the base library and of the host's analytics
 * interface, compiled as C. The sizes go back to the C++ side, which
 * compares them with its own. */
#include "host_analytics.h"
#include "qcvcore.h"

size_t qcv_c_layout(int which) {
    switch (which) {
        case 0:
            return sizeof(IVA_MEMREQ);
        case 1:
            return sizeof(MM_MANAGER);
        case 2:
            return sizeof(QCV_POLYGON);
        case 3:
            return sizeof(QDATBUF);
        case 4:
            return sizeof(VARESULT);
        case 5:
            return sizeof(VAPARA);
        case 6:
            return sizeof(IVA_OBJ);
        case 7:
            return sizeof(ivana_obj);
        case 8:
            return offsetof(VARESULT, extras);
        default:
            return 0;
    }
}
