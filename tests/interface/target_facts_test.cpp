// What the code of every library relies on about the machine it is built for:
// a wrong compiler, flag or emulator shows here first.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>

namespace {

#if defined(__arm__)
TEST(TargetFacts, ArmBuildIsArm926WithSoftFloat) {
    EXPECT_EQ(__ARM_ARCH, 5);
#if !defined(__SOFTFP__)
    ADD_FAILURE() << "the ARM build must use soft float";
#endif
    // ARMv5TE has no divide instruction: the compiler calls the run-time.
#if defined(__ARM_FEATURE_IDIV)
    ADD_FAILURE() << "the ARM build must not assume a divide instruction";
#endif
    EXPECT_EQ(sizeof(void *), 4u);
    EXPECT_FALSE(std::numeric_limits<char>::is_signed);
}
#endif

TEST(TargetFacts, FixedWidthTypesHaveTheirWidth) {
    // The records that hosts exchange with the libraries rely on these.
    static_assert(CHAR_BIT == 8);
    static_assert(sizeof(int) == 4);
    static_assert(sizeof(int16_t) == 2 && sizeof(uint32_t) == 4);
    static_assert(sizeof(float) == 4 && sizeof(double) == 8);
    EXPECT_EQ(sizeof(uintptr_t), sizeof(void *));
}

TEST(TargetFacts, MultiplyAndAddRoundTwice) {
    // Both targets must give the same float results, so a * b + c is never
    // contracted into one fused operation. With a = b = 1 + 2^-27 the exact
    // square is 1 + 2^-26 + 2^-54; rounding the product drops the 2^-54, so
    // the unfused sum is exactly 2^-26 while a fused one would keep 2^-54.
    volatile double a = 1.0 + 0x1p-27;
    volatile double c = -1.0;
    const double sum = a * a + c;
    EXPECT_EQ(sum, 0x1p-26);
}

TEST(TargetFacts, SignedCharConversionsAreExplicit) {
    // uint8_t and int8_t mean the same on both targets, whatever char is.
    const uint8_t raw = 0xF0;
    EXPECT_EQ(static_cast<int>(static_cast<int8_t>(raw)), -16);
    EXPECT_EQ(static_cast<int>(raw), 240);
}

} // namespace
