/*
 * Answers KlGxlo_Api_Ioctrl from tables filled beforehand and records the calls for ispCalls to
 * return. Values and results are kept per command and work independently, and resetISP clears both
 * along with the record. g_ispMutex guards all of it.
 */
#include <map>
#include <mutex>

#include "KlGxloApi.h"
#include "standin/ScriptedISP.h"

namespace standin {
namespace {
std::mutex g_ispMutex;
std::map<int, int> g_results;
std::map<int, int> g_values;
std::vector<ISPCall> g_calls;
} // namespace

void resetISP() {
    std::lock_guard<std::mutex> guard(g_ispMutex);
    g_results.clear();
    g_values.clear();
    g_calls.clear();
}

void setISPResult(int p_nCommand, int p_nResult) {
    std::lock_guard<std::mutex> guard(g_ispMutex);
    g_results[p_nCommand] = p_nResult;
}

void setISPValue(int p_nCommand, int p_nValue) {
    std::lock_guard<std::mutex> guard(g_ispMutex);
    g_values[p_nCommand] = p_nValue;
}

std::vector<ISPCall> ispCalls() {
    std::lock_guard<std::mutex> guard(g_ispMutex);
    return g_calls;
}
} // namespace standin

int KlGxlo_Api_Ioctrl(int p_nCommand, void *p_pArgument) {
    std::lock_guard<std::mutex> guard(standin::g_ispMutex);
    int *pValue = static_cast<int *>(p_pArgument);
    // Recorded before a scripted value overwrites *pValue, so the list shows what the caller
    // passed in. A null argument is recorded as 0.
    standin::g_calls.push_back({p_nCommand, pValue != nullptr ? *pValue : 0});
    auto value = standin::g_values.find(p_nCommand);
    if (value != standin::g_values.end() && pValue != nullptr) *pValue = value->second;
    auto result = standin::g_results.find(p_nCommand);
    return result == standin::g_results.end() ? 0 : result->second;
}
