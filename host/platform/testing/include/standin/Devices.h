#pragma once
#include <cstdint>
#include <functional>
#include <vector>

// The light sensor converter /dev/adc and the lamp PWM /dev/pwm. The
// converter answers queued raw values, then the last one again; the PWM
// records every record it is given. Other paths do not open.
namespace standin {
struct PwmRecord {
    uint8_t channel;
    uint32_t duty;
    uint32_t period;
    uint8_t enable;
};
void resetDevices();
void setDevicePresent(const char *p_szPath, bool p_bPresent);
void queueAdcRaw(const std::vector<int> &p_vecRaw);
// The request that answers an error (0: none).
void failAdcRequest(unsigned long p_ulRequest);
std::vector<PwmRecord> pwmRecords();
// Called on the reading thread before each converter read, outside the
// device lock: stands for what another thread does meanwhile.
void onAdcRead(const std::function<void()> &p_callback);
// Descriptors still open.
int openDeviceCount();
} // namespace standin
