// What the channel fuzz targets share: a processing size chosen by an input
// byte among small, odd and refused ones, a setup byte, the generated scene
// of blobs that meet and part, and the rule and calibration texts, made
// through the writers or taken raw. Then the channel is opened with them
// and runs the scene.
//
// The input, after the size bytes of a target: the setup byte (bits 0-1
// the rule text, raw when both are clear, else through the writer; bits
// 2-3 the calibration: none, through the writer, raw, or the library's
// default text), the scene's bytes (BlobScene::kBytes), then the rule
// record's bytes or raw text up to a NUL, then the calibration's bytes or
// raw text.
#ifndef FUZZ_API_CHANNEL_FRAMES_H
#define FUZZ_API_CHANNEL_FRAMES_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "blob_scene.h"
#include "input_bytes.h"
#include "oqe_channel.h"
#include "oqe_clbr.h"
#include "written_params.h"

namespace oqefuzz {

// Even sizes of every small class, sizes the engines refuse (odd, too small,
// negative), and one frame size apart from the processing size.
constexpr FrameSize kSizes[] = {{48, 48}, {64, 48}, {50, 38}, {96, 72}, {176, 144}, {66, 142},
                                {49, 48}, {64, 45}, {2, 2},   {0, 0},   {-64, 48},  {178, 146}};
constexpr size_t kSizeCount = sizeof kSizes / sizeof kSizes[0];

inline FrameSize size_from(uint8_t byte) { return kSizes[byte % kSizeCount]; }

enum class Calibration : uint8_t { None, Written, Raw, Default };

struct Setup {
    bool written_rules;
    Calibration calibration;
};

// Three setups in four write the rules, so that most inputs read.
inline Setup setup_from(uint8_t byte) {
    constexpr uint8_t kRulesMask = 3, kCalibrationShift = 2, kCalibrationMask = 3;
    return {(byte & kRulesMask) != 0,
            static_cast<Calibration>((byte >> kCalibrationShift) & kCalibrationMask)};
}

// The calibration the setup asks for into calib; false when it has none or
// its text does not read.
inline bool calibration_from(Calibration kind, InputBytes &in, FrameSize processing,
                             OQE_CLBR_PARAM &calib) {
    std::string text;
    switch (kind) {
        case Calibration::None:
            return false;
        case Calibration::Written:
            text = calibration_text(in, processing);
            break;
        case Calibration::Raw:
            text = in.rest();
            break;
        case Calibration::Default:
            text = OQE_CLBR_GetParamString();
            break;
    }
    std::memset(&calib, 0, sizeof calib);
    return OQE_CLBR_ParseParamString(text.c_str(), &calib) == 1;
}

// Reads the rest of the input (see the top), reads the rule text into a
// zeroed init record of the processing size and, when the texts read, opens
// the channel and runs the scene's frames, of the frames' size, through it.
// Init either refuses or gives a channel that takes every frame.
template <typename InitRecord, typename RulesText, typename Parse, typename Open, typename Process,
          typename Close>
void run_channel(InputBytes &in, FrameSize processing, FrameSize frames, RulesText rules_text,
                 Parse parse, Open open, Process process, Close close) {
    const Setup setup = setup_from(in.byte());
    const BlobScene scene(frames, in);
    const std::string rules = setup.written_rules ? rules_text(in, processing) : in.text();
    OQE_CLBR_PARAM calib;
    const bool calibrated = calibration_from(setup.calibration, in, processing, calib);
    if (setup.calibration != Calibration::None && !calibrated) return;
    auto init = std::make_unique<InitRecord>();
    std::memset(init.get(), 0, sizeof *init);
    if (parse(rules.c_str(), &init->param) != 1) return;
    init->width = processing.width;
    init->height = processing.height;
    auto *handle = open(init.get(), calibrated ? &calib : nullptr);
    if (handle == nullptr) return;
    auto out = std::make_unique<OQE_RESULT>();
    for (int32_t k = 0; k < scene.frame_count(); ++k) {
        std::vector<uint8_t> luma = scene.frame(k);
        OQE_IMAGE image{0, frames.width, frames.height, {luma.data(), nullptr, nullptr}};
        process(handle, &image, scene.stamp(k), out.get());
    }
    close(handle, out.get());
}

} // namespace oqefuzz

#endif
