#pragma once
#include "IBaseKB1SenseController.h"

// The plain KB1 camera module, driven entirely by the family base.
class SENSORCTL_API KB1SenseController : public IBaseKB1SenseController {
public:
    KB1SenseController();
    ~KB1SenseController() override;
};
