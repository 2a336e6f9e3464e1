#pragma once
#include <exception>
#include <string>

#include "SensorctlApi.h"

// The one exception of sensorctl: thrown on misuse of a SafePointer and
// caught nowhere inside the library.
class SENSORCTL_API KLRuntimeError : public std::exception {
public:
    // A null text gives an empty message.
    explicit KLRuntimeError(const char *const &p_szText) : m_strMessage(p_szText ? p_szText : "") {}
    explicit KLRuntimeError(const std::string &p_strText) : m_strMessage(p_strText) {}
    ~KLRuntimeError() override {}
    const char *what() const noexcept override { return m_strMessage.c_str(); }

private:
    std::string m_strMessage;
};
