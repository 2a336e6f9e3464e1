/*
 * Checks the named setters and getters of seven camera controllers with tables instead of a test
 * for each member. A block per controller builds a bench, lays down the camera answers its start
 * needs, brings the controller up and hands its rows to check(). check() runs the setters first
 * and compares the frames each one writes, then the getters, which have to report factory values
 * and write nothing. Answers must be in place before init. The rows run in order on one
 * controller, so modes set for one row still hold for a later row that sets none.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FCBEV7310SenseController.h"
#include "RTM420SenseController.h"
#include "RTM510_OldSenseController.h"
#include "RTM530SenseController.h"
#include "SONYCH3310SenseController.h"
#include "SONYCV7500SenseController.h"
#include "SONYEH4300SenseController.h"
#include "standin/Reboots.h"
#include "visca/ViscaModule.h"

// The named one-line members of the VISCA controllers, a table per family:
// each setter with a value and the frame the module's data sheet gives for
// it, each getter with its factory answer. A member that reaches the wrong
// row writes another frame or answers another value.
namespace {

using viscatest::Bytes;
using viscatest::command;
using viscatest::Frames;
using viscatest::kSyncInquiry;
using viscatest::kVideoInquiry;

// A setter: the modes set first (a parameter string, or none), the value,
// its result and the frames it writes (none when it refuses).
template <class C>
struct Setter {
    // Printed in the failure messages, since a member pointer has no readable form of its own.
    const char *member;
    // A member that C inherits fits here too, because a pointer to a base class member converts to
    // one of the derived class. The type also picks the int(int) form if the name is overloaded.
    int (C::*op)(int);
    // Needed when the setter's frame is held back in some modes. Null changes nothing: the row
    // runs under whatever init and the rows before it left behind, so moving such a row can change
    // its outcome.
    const char *modes;
    int value;
    // The complete list in order, so one extra frame fails the row just as a missing one does.
    // Each entry gives the opcode first and then its data: a gain of 15 is 4C followed by 00 00 00
    // 0F.
    Frames frames;
    // Most rows expect success and leave this out. A refusal has to spell out both the empty frame
    // list and the 0, because a setter could also stay silent and still return 1.
    int result = 1;
};

// A getter: its answer and result (0: the controller has no such row).
template <class C>
struct Getter {
    const char *member;
    int (C::*op)(int &);
    // The factory value, even where a setter row has just sent another one. An answer of -7 is the
    // marker check() puts in beforehand and means that the getter must leave the variable alone.
    int answer;
    // Kept apart from the answer because a getter can return 1 and still write nothing, as
    // getNoiseReductionMode does on the RTM530.
    int result = 1;
};

// Either list may be empty, as the setters are for the FCBEV7310.
template <class C>
struct Members {
    std::vector<Setter<C>> setters;
    std::vector<Getter<C>> getters;
};

// Runs the rows on a started bench; a getter that fails leaves -7.
template <class C>
void check(viscatest::Bench<C> &p_bench, const Members<C> &p_members) {
    // Calls through member pointers go through a plain reference: the
    // sanitizer's null check trips over a fixture's reference member.
    C &target = *p_bench.controller;
    // Setters come before getters, so the getter rows also show that a direct set leaves the
    // reported values as they were. A mismatch in a row lets the remaining rows run, but a mode
    // string that fails ends the function, since rows run under the wrong modes would prove
    // nothing.
    for (const Setter<C> &s : p_members.setters) {
        if (s.modes != nullptr) {
            // setParameters reports success as 0, while the named members return 1 for it.
            ASSERT_EQ(target.setParameters(s.modes), 0) << s.member;
            // Drops the frames the mode string itself caused; they would otherwise stand ahead of
            // the setter's own and fail the comparison.
            p_bench.module->take();
        }
        EXPECT_EQ((target.*s.op)(s.value), s.result) << s.member << "(" << s.value << ")";
        EXPECT_EQ(p_bench.module->take(), s.frames) << s.member << "(" << s.value << ")";
    }
    for (const Getter<C> &g : p_members.getters) {
        // Set again for each getter, so one that writes nothing cannot pass with the value its
        // predecessor left.
        int value = -7;
        EXPECT_EQ((target.*g.op)(value), g.result) << g.member;
        EXPECT_EQ(value, g.answer) << g.member;
    }
    // The setter loop, or the start of the bench where there are no setters, has emptied the
    // record. Anything found here was sent by a getter, and getters have to answer without asking
    // the camera.
    EXPECT_TRUE(p_bench.module->take().empty());
}

// init, then the factory set applied as the first scheme pass does, so that
// every id a setter looks at is held by a cache.
template <class C>
void startWithFactorySet(viscatest::Bench<C> &p_bench) {
    // ASSERT needs a function that returns void, and a failure leaves only this helper, not the
    // test that called it.
    ASSERT_EQ(p_bench.init("RS485=/dev/ttyS1;isInfrared=0"), 1);
    std::string strFactory;
    // The factory values come out as one parameter string and go straight back in through
    // setParameters, which is what fills the caches. Setters that look at the active mode, or
    // build a frame from several ids, depend on that.
    ASSERT_EQ(p_bench.controller->getAllParametersFromSensor(strFactory), 1);
    p_bench.controller->setParameters(strFactory);
    // Applying the set writes frames of its own. Dropping them gives the first row an empty
    // record, even when that row has no mode string and so no take() ahead of its call.
    p_bench.module->take();
}

// Manual exposure, manual white balance and automatic focus let the gated
// frames of those modes out; full automatic exposure the others.
const char kManual[] = "(10,1)(23,6)(30,1)";
// In the EH4300 table only gain limit, slow shutter, AE response and backlight use this string;
// the other setters there run under kManual.
const char kFullAuto[] = "(10,0)";

// Each block owns its bench and ends with it, so no controller inherits the answers or modes of
// another. The first block has the long table; the later ones are short and pick out a few members
// of their camera.
TEST(SonyBlockNamedMembers, WriteTheirRowsFramesAndAnswerTheirFactoryValues) {
    {
        // The members every Sony block has, on the EH4300, which has all rows.
        using C = SONYEH4300SenseController;
        viscatest::Bench<C> bench;
        // Has to stand before init, which writes the sync register itself when it reads 00 here
        // instead of 01.
        bench.module->answer(kSyncInquiry, {0x90, 0x50, 0x00, 0x01, 0xFF});
        bench.module->answer(kVideoInquiry, {0x90, 0x50, 0x01, 0x08, 0xFF});
        startWithFactorySet(bench);
        // Several encodings meet in this table. Percentages are scaled: sharpness 100 becomes 0F,
        // saturation 100 becomes 0E and hue 50 becomes 07. Larger numbers are split into nibbles:
        // a red gain of 200 is 0xC8 and goes out as 0C 08, a shutter of 21 as 01 05. Switches send
        // 02 for on and 03 for off, as setHR(1) and setStillImage(0) show. AE response 48 stays
        // one byte, 30, and the near limit 15 fills the first data byte, not the last.
        check<C>(
            bench,
            {{
                 {"setSharpness",
                  &C::setSharpness,
                  kManual,
                  100,
                  {command({0x42, 0x00, 0x00, 0x00, 0x0F})}},
                 {"setLowLightChromaSuppress",
                  &C::setLowLightChromaSuppress,
                  kManual,
                  3,
                  {command({0x5F, 0x03})}},
                 {"setGamma", &C::setGamma, kManual, 5, {command({0x5B, 0x05})}},
                 {"setNoiseReduction", &C::setNoiseReduction, kManual, 5, {command({0x53, 0x05})}},
                 {"setHR", &C::setHR, kManual, 1, {command({0x52, 0x02})}},
                 {"setThreshold",
                  &C::setThreshold,
                  kManual,
                  28,
                  {command({0x21, 0x00, 0x00, 0x01, 0x0C})}},
                 {"setStillImage", &C::setStillImage, kManual, 0, {command({0x62, 0x03})}},
                 {"setShutter",
                  &C::setShutter,
                  kManual,
                  21,
                  {command({0x4A, 0x00, 0x00, 0x01, 0x05})}},
                 {"setIri", &C::setIri, kManual, 5, {command({0x4B, 0x00, 0x00, 0x00, 0x05})}},
                 {"setGain", &C::setGain, kManual, 15, {command({0x4C, 0x00, 0x00, 0x00, 0x0F})}},
                 {"setRGain",
                  &C::setRGain,
                  kManual,
                  200,
                  {command({0x43, 0x00, 0x00, 0x0C, 0x08})}},
                 {"setBGain", &C::setBGain, kManual, 17, {command({0x44, 0x00, 0x00, 0x01, 0x01})}},
                 {"setIRCorrection", &C::setIRCorrection, kManual, 1, {command({0x11, 0x01})}},
                 {"setWDMode", &C::setWDMode, kManual, 3, {command({0x3D, 0x00})}},
                 {"setDZoom", &C::setDZoom, kManual, 1, {command({0x06, 0x02})}},
                 {"setAF_Sensitivity", &C::setAF_Sensitivity, kManual, 2, {command({0x58, 0x03})}},
                 {"setFocusNearLimit",
                  &C::setFocusNearLimit,
                  kManual,
                  15,
                  {command({0x28, 0x0F, 0x00, 0x00, 0x00})}},
                 {"setSaturation",
                  &C::setSaturation,
                  kManual,
                  100,
                  {command({0x49, 0x00, 0x00, 0x00, 0x0E})}},
                 {"setHue", &C::setHue, kManual, 50, {command({0x4F, 0x00, 0x00, 0x00, 0x07})}},
                 {"setHighSensitivity",
                  &C::setHighSensitivity,
                  kManual,
                  0,
                  {command({0x5E, 0x03})}},
                 {"setGainLimit", &C::setGainLimit, kFullAuto, 4, {command({0x2C, 0x04})}},
                 {"setAutoSlowShutter",
                  &C::setAutoSlowShutter,
                  kFullAuto,
                  1,
                  {command({0x5A, 0x02})}},
                 {"setAEResponse", &C::setAEResponse, kFullAuto, 48, {command({0x5D, 0x30})}},
                 {"setBackLight", &C::setBackLight, kFullAuto, 1, {command({0x33, 0x02})}},
             },
             {
                 {"getSharpness", &C::getSharpness, 67},
                 {"getLowLightChromaSuppress", &C::getLowLightChromaSuppress, 0},
                 {"getGamma", &C::getGamma, 5},
                 {"getNoiseReduction", &C::getNoiseReduction, 3},
                 {"getHR", &C::getHR, 0},
                 {"getMirror", &C::getMirror, 0},
                 {"getThreshold", &C::getThreshold, 10},
                 {"getStillImage", &C::getStillImage, 0},
                 {"getExposalMode", &C::getExposalMode, 0},
                 {"getShutter", &C::getShutter, 5},
                 {"getIri", &C::getIri, 17},
                 {"getBright", &C::getBright, 15},
                 {"getGain", &C::getGain, 1},
                 {"getGainLimit", &C::getGainLimit, 15},
                 {"getAutoSlowShutter", &C::getAutoSlowShutter, 0},
                 {"getExpComp", &C::getExpComp, -1},
                 {"getAEResponse", &C::getAEResponse, 1},
                 {"getSpotAE", &C::getSpotAE, 0},
                 {"getSpotAE_X", &C::getSpotAE_X, 8},
                 {"getSpotAE_Y", &C::getSpotAE_Y, 8},
                 {"getBackLight", &C::getBackLight, 0},
                 {"getWBMode", &C::getWBMode, 5},
                 {"getRGain", &C::getRGain, 203},
                 {"getBGain", &C::getBGain, 173},
                 {"getIRCorrection", &C::getIRCorrection, 0},
                 {"getWDMode", &C::getWDMode, 1},
                 {"getDZoom", &C::getDZoom, 0},
                 {"getFocusAutoMode", &C::getFocusAutoMode, 0},
                 {"getAF_Sensitivity", &C::getAF_Sensitivity, 1},
                 {"getFocusNearLimit", &C::getFocusNearLimit, 7},
                 {"getDisplay", &C::getDisplay, 0},
                 {"getSens", &C::getSens, 0},
                 {"getBintens", &C::getBintens, 3},
                 {"getWintens", &C::getWintens, 0},
                 {"getShortTimeExp", &C::getShortTimeExp, 20},
                 {"getLensMovement", &C::getLensMovement, 5},
                 {"getLensInterval", &C::getLensInterval, 5},
                 {"getSaturation", &C::getSaturation, 29},
                 {"getHue", &C::getHue, 50},
                 {"getHighSensitivity", &C::getHighSensitivity, 0},
                 {"getBrightRemoteSensor2", &C::getBrightRemoteSensor2, 56},
                 {"getBrightness", &C::getBrightness, 50},
             }});
    }
    {
        using C = SONYCH3310SenseController;
        viscatest::Bench<C> bench;
        bench.module->answer(kSyncInquiry, {0x90, 0x50, 0x00, 0x01, 0xFF});
        bench.module->answer(kVideoInquiry, {0x90, 0x50, 0x01, 0x01, 0xFF});
        // The exposure mode inquiry answers 00, the same code that selects full auto in a 39
        // frame.
        bench.module->answer({0x81, 0x09, 0x04, 0x39, 0xFF}, {0x90, 0x50, 0x00, 0xFF});
        // 4A, 4B and 4C are the opcodes of shutter, iris and gain in the setter frames above; as
        // inquiries they answer 5 here, spread over four nibbles. The loop variable is a uint8_t
        // because an int would be a narrowing conversion inside the braces.
        for (uint8_t inquiry : {0x4A, 0x4B, 0x4C})
            bench.module->answer({0x81, 0x09, 0x04, inquiry, 0xFF},
                                 {0x90, 0x50, 0, 0, 0, 0x05, 0xFF});
        startWithFactorySet(bench);
        // The near limit's factory value is 11 here against 7 on the EH4300, so that row tells the
        // two cameras apart, while brightness 50 and saturation 29 are the same on both.
        check<C>(
            bench,
            {{
                 // Iris 3 is open to this camera alone.
                 {"setIris", &C::setIris, "(10,1)", 3, {command({0x4B, 0x00, 0x00, 0x00, 0x03})}},
             },
             {
                 {"getBrightness", &C::getBrightness, 50},
                 {"getFocusNearLimit", &C::getFocusNearLimit, 11},
                 {"getSaturation", &C::getSaturation, 29},
             }});
    }
    {
        using C = SONYCV7500SenseController;
        viscatest::Bench<C> bench;
        // Only the video answer is prepared for this camera; the two blocks above also prepare one
        // for the sync inquiry.
        bench.module->answer(kVideoInquiry, {0x90, 0x50, 0x00, 0x08, 0xFF});
        standin::clearReboots();
        startWithFactorySet(bench);
        // setStabilizer has no mode string and runs under the factory modes. setDefog sends two
        // data bytes, the level 03 and then 00. setBackLight is tried in full auto, the mode in
        // which the EH4300 does write its frame, so the refusal comes from the camera having no
        // such row and not from the mode.
        check<C>(bench,
                 {{
                      {"setStabilizer", &C::setStabilizer, nullptr, 2, {command({0x34, 0x02})}},
                      {"setDefog", &C::setDefog, kFullAuto, 3, {command({0x37, 0x03, 0x00})}},
                      // No backlight on this camera.
                      {"setBackLight", &C::setBackLight, kFullAuto, 1, {}, 0},
                  },
                  {
                      {"getCompensLevel", &C::getCompensLevel, 0},
                      {"getBrightCompens", &C::getBrightCompens, 2},
                      {"getBrightLevel", &C::getBrightLevel, 3},
                      {"getStabilizer", &C::getStabilizer, 3},
                      {"getDefog", &C::getDefog, 3},
                      {"getBrightness", &C::getBrightness, 50},
                  }});
    }
    {
        using C = FCBEV7310SenseController;
        viscatest::Bench<C> bench;
        // The file and both answers have to exist before init runs. The baud answer 00 stands for
        // 9600.
        bench.folder.write("/hd1/program/config/ZMAParam.txt", "0 100 200\n16384 300 400\n");
        bench.module->answer({0x81, 0x09, 0x04, 0x24, 0x00, 0xFF}, {0x90, 0x50, 0x00, 0x00, 0xFF});
        bench.module->answer(kVideoInquiry, {0x90, 0x50, 0x00, 0x08, 0xFF});
        startWithFactorySet(bench);
        // The empty first list leaves only getters to check, so the record was last emptied by
        // startWithFactorySet. Saturation answers 40 here, where the EH4300 and CH3310 answer 29.
        check<C>(bench, {{},
                         {
                             {"getBrightness", &C::getBrightness, 50},
                             {"getDeFog", &C::getDeFog, 0},
                             {"getHLCLv", &C::getHLCLv, 0},
                             {"getHLCMaskLv", &C::getHLCMaskLv, 8},
                             {"getHLC", &C::getHLC, 0},
                             {"getSaturation", &C::getSaturation, 40},
                         }});
    }
}

// Exposure mode 1 and white-balance mode 5 let every gated frame out.
const char kLetEveryFrameOut[] = "(10,1)(18,5)";

// These blocks call init alone and do not apply a factory set first, so their setters have to work
// without that pass. The RTM530 rows set the modes they need themselves.
TEST(RTMNamedMembers, WriteTheirRowsFramesAndAnswerTheirFactoryValues) {
    {
        // The members of the RTM420 and RTM510 blocks, on the RTM420.
        using C = RTM420SenseController;
        viscatest::Bench<C> bench;
        // The first setter row has no mode string and therefore no take() ahead of it, so the
        // record must be empty once init returns.
        ASSERT_EQ(bench.init(), 1);
        // Brightness and saturation 100 become 0E, and sharpness 50 becomes 07. Most mode values
        // go out unchanged, but maximum gain 38 is sent as 0F and sensitivity 6 as 05. The near
        // limit 4 sits in the last data byte, unlike on the EH4300, where it fills the first.
        // setWBMode appears twice to pin its upper edge: 4 is written, 5 is refused without a
        // frame.
        check<C>(
            bench,
            {{
                 {"setBrightness",
                  &C::setBrightness,
                  nullptr,
                  100,
                  {command({0x4E, 0x00, 0x00, 0x00, 0x0E})}},
                 {"setSharpness",
                  &C::setSharpness,
                  nullptr,
                  50,
                  {command({0x42, 0x00, 0x00, 0x00, 0x07})}},
                 {"setSaturation",
                  &C::setSaturation,
                  nullptr,
                  100,
                  {command({0x49, 0x00, 0x00, 0x00, 0x0E})}},
                 {"setPhotometry", &C::setPhotometry, nullptr, 3, {command({0xA2, 0x03})}},
                 {"setWDRMode", &C::setWDRMode, nullptr, 2, {command({0x3D, 0x02})}},
                 {"setDeFog", &C::setDeFog, nullptr, 3, {command({0xA1, 0x03})}},
                 {"setNoiseReduction", &C::setNoiseReduction, nullptr, 6, {command({0x53, 0x06})}},
                 {"setMaxGain", &C::setMaxGain, nullptr, 38, {command({0x2C, 0x0F})}},
                 {"setFocusNearLimit",
                  &C::setFocusNearLimit,
                  nullptr,
                  4,
                  {command({0x28, 0x00, 0x00, 0x00, 0x04})}},
                 {"setSensitivity", &C::setSensitivity, nullptr, 6, {command({0x58, 0x05})}},
                 {"setWBMode", &C::setWBMode, nullptr, 4, {command({0x35, 0x04})}},
                 {"setShutDownLimit",
                  &C::setShutDownLimit,
                  nullptr,
                  12,
                  {command({0xA3, 0x00, 0x00, 0x00, 0x0C})}},
                 {"setWBMode", &C::setWBMode, nullptr, 5, {}, 0},
             },
             {
                 {"getExposalMode", &C::getExposalMode, 0},
                 {"getBrightness", &C::getBrightness, 50},
                 {"getSharpness", &C::getSharpness, 40},
                 {"getSaturation", &C::getSaturation, 90},
                 {"getMirror", &C::getMirror, 0},
                 {"getIris", &C::getIris, 16},
                 {"getPhotometry", &C::getPhotometry, 2},
                 {"getShutter", &C::getShutter, 0},
                 {"getWDRMode", &C::getWDRMode, 3},
                 {"getDeFog", &C::getDeFog, 3},
                 {"getNoiseReduction", &C::getNoiseReduction, 6},
                 {"getThreshold", &C::getThreshold, 10},
                 {"getMaxGain", &C::getMaxGain, 30},
                 {"getFocusNearLimit", &C::getFocusNearLimit, 2},
                 {"getSensitivity", &C::getSensitivity, 2},
                 {"getWBMode", &C::getWBMode, 4},
                 {"getShutDownLimit", &C::getShutDownLimit, 0},
             }});
    }
    {
        // Where the older RTM510 differs.
        using C = RTM510_OldSenseController;
        viscatest::Bench<C> bench;
        bench.module->answer(kVideoInquiry, {0x90, 0x50, 0x00, 0x08, 0xFF});
        ASSERT_EQ(bench.init(), 1);
        // Brightness 0 still goes out as 02, so the scale does not start at zero. Sharpness, iris,
        // threshold and maximum gain have factory values other than the RTM420's, for example 55
        // against 40 for sharpness, so a row taken from the wrong block shows. The shut-down limit
        // is refused both ways: the setter writes nothing and returns 0, and the getter returns 0
        // and leaves the -7 in place.
        check<C>(bench, {{
                             {"setBrightness",
                              &C::setBrightness,
                              nullptr,
                              0,
                              {command({0x4E, 0x00, 0x00, 0x00, 0x02})}},
                             // The older block has no shut-down limit.
                             {"setShutDownLimit", &C::setShutDownLimit, nullptr, 3, {}, 0},
                         },
                         {
                             {"getSharpness", &C::getSharpness, 55},
                             {"getIris", &C::getIris, 17},
                             {"getThreshold", &C::getThreshold, 0},
                             {"getMaxGain", &C::getMaxGain, 28},
                             {"getShutDownLimit", &C::getShutDownLimit, -7, 0},
                         }});
    }
    {
        using C = RTM530SenseController;
        viscatest::Bench<C> bench;
        bench.module->answer(kVideoInquiry, {0x90, 0x50, 0x00, 0x08, 0xFF});
        ASSERT_EQ(bench.init(), 1);
        // Opcodes and scales differ from the RTM420: saturation uses A1 instead of 49, and 100
        // becomes 0F, not 0E. Sharpness 50 becomes 07 but brightness 50 becomes 08. A shutter of
        // 21 travels whole in the last byte, 15, while bright 31 is split into 01 0F. Automatic
        // and manual noise reduction share opcode 53 and differ here only in the value. The setter
        // rows leave modes (10,1)(18,5) behind, yet getExposalMode and getWBMode answer 0: getters
        // report the factory set, not the modes last applied.
        check<C>(
            bench,
            {{
                 {"setSaturation",
                  &C::setSaturation,
                  kLetEveryFrameOut,
                  100,
                  {command({0xA1, 0x00, 0x00, 0x00, 0x0F})}},
                 {"setContrast",
                  &C::setContrast,
                  kLetEveryFrameOut,
                  100,
                  {command({0xA2, 0x00, 0x00, 0x00, 0x0F})}},
                 {"setSharpness",
                  &C::setSharpness,
                  kLetEveryFrameOut,
                  50,
                  {command({0x42, 0x00, 0x00, 0x00, 0x07})}},
                 {"setGamma", &C::setGamma, kLetEveryFrameOut, 5, {command({0x5B, 0x05})}},
                 {"setNRMode", &C::setNRMode, kLetEveryFrameOut, 1, {command({0xA5, 0x01})}},
                 {"setDeFog", &C::setDeFog, kLetEveryFrameOut, 100, {command({0xA3, 0x0F})}},
                 {"setStillImage",
                  &C::setStillImage,
                  kLetEveryFrameOut,
                  2,
                  {command({0x62, 0x02})}},
                 {"setExposalMode",
                  &C::setExposalMode,
                  kLetEveryFrameOut,
                  3,
                  {command({0x39, 0x0B})}},
                 {"setShutter",
                  &C::setShutter,
                  kLetEveryFrameOut,
                  21,
                  {command({0x4A, 0x00, 0x00, 0x00, 0x15})}},
                 {"setIris",
                  &C::setIris,
                  kLetEveryFrameOut,
                  13,
                  {command({0x4B, 0x00, 0x00, 0x00, 0x0D})}},
                 {"setBright",
                  &C::setBright,
                  kLetEveryFrameOut,
                  31,
                  {command({0x4D, 0x00, 0x00, 0x01, 0x0F})}},
                 {"setGain",
                  &C::setGain,
                  kLetEveryFrameOut,
                  15,
                  {command({0x4C, 0x00, 0x00, 0x00, 0x0F})}},
                 {"setMaxGain", &C::setMaxGain, kLetEveryFrameOut, 4, {command({0x2C, 0x04})}},
                 {"setAutoSlowShutter",
                  &C::setAutoSlowShutter,
                  kLetEveryFrameOut,
                  3,
                  {command({0x5A, 0x03})}},
                 {"setBackLight", &C::setBackLight, kLetEveryFrameOut, 2, {command({0x33, 0x02})}},
                 {"setWBMode", &C::setWBMode, kLetEveryFrameOut, 8, {command({0x35, 0x08})}},
                 {"setRedGain",
                  &C::setRedGain,
                  kLetEveryFrameOut,
                  200,
                  {command({0x43, 0x00, 0x00, 0x0C, 0x08})}},
                 {"setBlueGain",
                  &C::setBlueGain,
                  kLetEveryFrameOut,
                  17,
                  {command({0x44, 0x00, 0x00, 0x01, 0x01})}},
                 {"setWDRMode", &C::setWDRMode, kLetEveryFrameOut, 2, {command({0x3D, 0x02})}},
                 {"setHighlightHold",
                  &C::setHighlightHold,
                  kLetEveryFrameOut,
                  1,
                  {command({0xA6, 0x01})}},
                 {"setBrightness",
                  &C::setBrightness,
                  kLetEveryFrameOut,
                  50,
                  {command({0xA4, 0x00, 0x00, 0x00, 0x08})}},
                 {"setDZoom", &C::setDZoom, kLetEveryFrameOut, 3, {command({0x06, 0x03})}},
                 {"setAF_Sensitivity",
                  &C::setAF_Sensitivity,
                  kLetEveryFrameOut,
                  3,
                  {command({0x58, 0x03})}},
                 {"setAutoNoiseReduction",
                  &C::setAutoNoiseReduction,
                  kLetEveryFrameOut,
                  4,
                  {command({0x53, 0x04})}},
                 {"setManualNoiseReduction",
                  &C::setManualNoiseReduction,
                  kLetEveryFrameOut,
                  2,
                  {command({0x53, 0x02})}},
             },
             {
                 {"getSaturation", &C::getSaturation, 80},
                 {"getContrast", &C::getContrast, 27},
                 {"getSharpness", &C::getSharpness, 27},
                 {"getGamma", &C::getGamma, 1},
                 {"getNRMode", &C::getNRMode, 0},
                 {"getDeFog", &C::getDeFog, 0},
                 {"getMirror", &C::getMirror, 0},
                 {"getStillImage", &C::getStillImage, 3},
                 {"getExposalMode", &C::getExposalMode, 0},
                 {"getShutter", &C::getShutter, 5},
                 {"getIris", &C::getIris, 10},
                 {"getBright", &C::getBright, 11},
                 {"getGain", &C::getGain, 0},
                 {"getMaxGain", &C::getMaxGain, 15},
                 {"getAutoSlowShutter", &C::getAutoSlowShutter, 3},
                 {"getBackLight", &C::getBackLight, 3},
                 {"getWBMode", &C::getWBMode, 0},
                 {"getRedGain", &C::getRedGain, 38},
                 {"getBlueGain", &C::getBlueGain, 34},
                 {"getInfrared", &C::getInfrared, 0},
                 {"getWDRMode", &C::getWDRMode, 3},
                 {"getHighlightHold", &C::getHighlightHold, 0},
                 {"getBrightness", &C::getBrightness, 72},
                 {"getDZoom", &C::getDZoom, 3},
                 {"getAF_Sensitivity", &C::getAF_Sensitivity, 2},
                 {"getFocusNearLimit", &C::getFocusNearLimit, 3},
                 {"getNtoDSensitivity", &C::getNtoDSensitivity, 5},
                 {"getDtoNSensitivity", &C::getDtoNSensitivity, 15},
                 {"getAutoNoiseReduction", &C::getAutoNoiseReduction, 1},
                 {"getManualNoiseReduction", &C::getManualNoiseReduction, 1},
                 {"getNoiseReductionMode", &C::getNoiseReductionMode,
                  -7}, // left as the caller set it
             }});
    }
}

} // namespace
