#include "ViscaFrames.h"

namespace sensorctl {
namespace visca {
namespace {

constexpr uint8_t kCameraAddress = 0x81;
constexpr uint8_t kCommand = 0x01;
constexpr uint8_t kInquiry = 0x09;
constexpr uint8_t kCameraCategory = 0x04;
constexpr uint8_t kTerminator = 0xFF;
constexpr int kHeadAndEnd = 4;

Frame build(uint8_t p_nKind, std::initializer_list<uint8_t> p_head,
            std::initializer_list<uint8_t> p_args) {
    Frame frame{{kCameraAddress, p_nKind, kCameraCategory}, 3};
    constexpr int kMaxBody = static_cast<int>(sizeof frame.bytes) - kHeadAndEnd;
    for (auto list : {p_head, p_args})
        for (uint8_t byte : list)
            if (frame.length - 3 < kMaxBody) frame.bytes[frame.length++] = byte;
    frame.bytes[frame.length++] = kTerminator;
    return frame;
}

} // namespace

Frame commandFrame(uint8_t p_nCommand, std::initializer_list<uint8_t> p_args) {
    return build(kCommand, {p_nCommand}, p_args);
}

Frame inquiryFrame(std::initializer_list<uint8_t> p_body) { return build(kInquiry, {}, p_body); }

} // namespace visca
} // namespace sensorctl
