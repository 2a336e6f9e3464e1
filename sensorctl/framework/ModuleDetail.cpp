// Reading the module detail keys that every ISP controller starts from.
#include <cstdlib>

#include "ISensorController.h"
#include "ModuleParameterParser.h"

int ISensorController::readInfraredDetail(const ModuleConfigure &p_module,
                                          ModuleParameterParser &p_detail) {
    if (!p_detail.parse(p_module.getDetail())) {
        ErrorPrintf("parse detail failed");
        return 0;
    }
    std::string strValue;
    if (!p_detail.getValue("isInfrared", strValue)) {
        ErrorPrintf("get isInfrared from detail failed");
        return 0;
    }
    m_nIsInfrared = static_cast<int>(std::strtol(strValue.c_str(), nullptr, 10));
    return 1;
}
