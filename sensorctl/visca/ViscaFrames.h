#pragma once
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>

namespace sensorctl {
namespace visca {

// A frame built on the stack: the longest one the modules use is 16 bytes.
struct Frame {
    uint8_t bytes[16];
    int length;
};

// 81 01 04 command args... FF.
Frame commandFrame(uint8_t p_nCommand, std::initializer_list<uint8_t> p_args);
// 81 09 04 body... FF.
Frame inquiryFrame(std::initializer_list<uint8_t> p_body);

// Whether `p_nLength` received bytes are an inquiry's reply 90 50 ... FF.
// An error reply 90 6y ..., or a reply cut before its terminator, is not.
inline bool isInquiryReply(const uint8_t *p_pReply, int p_nLength) {
    constexpr uint8_t kReplyAddress = 0x90, kInquiryAnswer = 0x50, kTerminator = 0xFF;
    return p_nLength >= 3 && p_pReply[0] == kReplyAddress && p_pReply[1] == kInquiryAnswer &&
           p_pReply[p_nLength - 1] == kTerminator;
}

// The high and low nibble of a byte value, each in the low half of its byte.
inline uint8_t highNibble(int p_nValue) { return static_cast<uint8_t>((p_nValue >> 4) & 0x0F); }
inline uint8_t lowNibble(int p_nValue) { return static_cast<uint8_t>(p_nValue & 0x0F); }

// The module parameters' "RS485" text "%d,%d,%d,%d", in text order.
struct LineSettings {
    int baudRate = 0, dataBits = 0, parity = 0, stopBits = 0;
};
// False when fewer than four numbers were read; p_onFailure gets the count.
template <class OnFailure>
bool readLineSettings(const std::string &p_strText, LineSettings &p_line, OnFailure p_onFailure) {
    int nRead = std::sscanf(p_strText.c_str(), "%d,%d,%d,%d", &p_line.baudRate, &p_line.dataBits,
                            &p_line.parity, &p_line.stopBits);
    if (nRead >= 4) return true;
    p_onFailure(nRead < 0 ? 0 : nRead);
    return false;
}

} // namespace visca
} // namespace sensorctl
