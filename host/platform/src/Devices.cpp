#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <string>

#include "DeviceFile.h"
#include "standin/Devices.h"

// Device records as the drivers take them.
namespace {
constexpr unsigned long kAdcEnable = 0xC00C4100;
constexpr unsigned long kAdcRead = 0xC00C4101;
constexpr unsigned long kPwmWrite = 1;
// Byte offsets in the PWM record: channel, then duty, period and enable.
constexpr size_t kPwmDutyAt = 4, kPwmPeriodAt = 8, kPwmEnableAt = 12;
constexpr int kFirstFd = 40;

std::mutex g_deviceMutex;
std::map<std::string, bool> g_present = {{"/dev/adc", true}, {"/dev/pwm", true}};
std::map<int, std::string> g_open;
int g_nNextFd = kFirstFd;
std::deque<int> g_adcRaw;
int g_nLastRaw = 0;
unsigned long g_ulFailingRequest = 0;
std::vector<standin::PwmRecord> g_pwm;
std::function<void()> g_onAdcRead;

int adcRequest(unsigned long p_ulRequest, void *p_pArgument) {
    uint32_t words[3];
    std::memcpy(words, p_pArgument, sizeof words);
    if (p_ulRequest == g_ulFailingRequest) return -1;
    if (p_ulRequest == kAdcRead) {
        if (!g_adcRaw.empty()) {
            g_nLastRaw = g_adcRaw.front();
            g_adcRaw.pop_front();
        }
        words[2] = static_cast<uint32_t>(g_nLastRaw);
    } else if (p_ulRequest != kAdcEnable) {
        return -1;
    }
    std::memcpy(p_pArgument, words, sizeof words);
    return 0;
}

int pwmRequest(unsigned long p_ulRequest, const void *p_pArgument) {
    if (p_ulRequest != kPwmWrite) return -1;
    const uint8_t *pBytes = static_cast<const uint8_t *>(p_pArgument);
    standin::PwmRecord record{};
    record.channel = pBytes[0];
    std::memcpy(&record.duty, pBytes + kPwmDutyAt, sizeof record.duty);
    std::memcpy(&record.period, pBytes + kPwmPeriodAt, sizeof record.period);
    record.enable = pBytes[kPwmEnableAt];
    g_pwm.push_back(record);
    return 0;
}
} // namespace

namespace standin {
void resetDevices() {
    std::lock_guard<std::mutex> guard(g_deviceMutex);
    g_present = {{"/dev/adc", true}, {"/dev/pwm", true}};
    g_adcRaw.clear();
    g_nLastRaw = 0;
    g_ulFailingRequest = 0;
    g_pwm.clear();
    g_onAdcRead = nullptr;
    g_nNextFd = kFirstFd;
}

void setNextDeviceDescriptor(int p_nFd) {
    std::lock_guard<std::mutex> guard(g_deviceMutex);
    g_nNextFd = p_nFd;
}

void onAdcRead(const std::function<void()> &p_callback) {
    std::lock_guard<std::mutex> guard(g_deviceMutex);
    g_onAdcRead = p_callback;
}

void setDevicePresent(const char *p_szPath, bool p_bPresent) {
    std::lock_guard<std::mutex> guard(g_deviceMutex);
    g_present[p_szPath] = p_bPresent;
}

void queueAdcRaw(const std::vector<int> &p_vecRaw) {
    std::lock_guard<std::mutex> guard(g_deviceMutex);
    g_adcRaw.insert(g_adcRaw.end(), p_vecRaw.begin(), p_vecRaw.end());
}

void failAdcRequest(unsigned long p_ulRequest) {
    std::lock_guard<std::mutex> guard(g_deviceMutex);
    g_ulFailingRequest = p_ulRequest;
}

std::vector<PwmRecord> pwmRecords() {
    std::lock_guard<std::mutex> guard(g_deviceMutex);
    return g_pwm;
}

int openDeviceCount() {
    std::lock_guard<std::mutex> guard(g_deviceMutex);
    return static_cast<int>(g_open.size());
}
} // namespace standin

int DeviceOpen(const char *p_szPath, int) {
    std::lock_guard<std::mutex> guard(g_deviceMutex);
    if (p_szPath == nullptr) return -1;
    auto present = g_present.find(p_szPath);
    if (present == g_present.end() || !present->second) return -1;
    g_open[g_nNextFd] = p_szPath;
    return g_nNextFd++;
}

int DeviceIoctl(int p_nFd, unsigned long p_ulRequest, void *p_pArgument) {
    std::function<void()> callback;
    {
        std::lock_guard<std::mutex> guard(g_deviceMutex);
        if (p_ulRequest == kAdcRead) callback = g_onAdcRead;
    }
    if (callback) callback();
    std::lock_guard<std::mutex> guard(g_deviceMutex);
    auto device = g_open.find(p_nFd);
    if (device == g_open.end() || p_pArgument == nullptr) return -1;
    if (device->second == "/dev/adc") return adcRequest(p_ulRequest, p_pArgument);
    return pwmRequest(p_ulRequest, p_pArgument);
}

int DeviceClose(int p_nFd) {
    std::lock_guard<std::mutex> guard(g_deviceMutex);
    return g_open.erase(p_nFd) == 1 ? 0 : -1;
}
