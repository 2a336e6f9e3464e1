#pragma once

// Marks the classes and functions that sensorctl exports; everything else in
// the library is hidden.
#define SENSORCTL_API __attribute__((visibility("default")))
