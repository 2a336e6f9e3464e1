// A one-file host of sensorctl (a C++ interface): the controller of an
// unknown module id is the null controller, which needs no port.
#include <cstdio>

#include "SensorControllerManager.h"

int main() {
    SafePointer<ISensorController> controller = SenseControllerFactory::create(0);
    std::printf("sensorctl type %d\n", controller->getSensorType());
    return 0;
}
