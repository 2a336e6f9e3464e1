#include <utility>
#include <vector>

#include "HitachCompatSenseController.h"
#include "HitachSenseController.h"
#include "RTM410SenseController.h"
#include "TL540N_CSenseController.h"
#include "register/AsciiFixture.h"

// The ASCII-register controllers read nothing from their modules: each id
// answers its factory value from the module's data sheet, an id without a
// getter answers 0, and no frame goes out. A row keyed on the wrong id or
// holding the wrong value shows as a mismatch here.
namespace {

struct Answer {
    int id;
    int value; // -1: no getter, the read answers 0
};
using Answers = std::vector<Answer>;

template <class Fixture>
void expectAnswers(Fixture &p_fixture, const Answers &p_answers) {
    for (const Answer &answer : p_answers) {
        int value = -7;
        const int result = p_fixture.controller.getParameterFromSensor(answer.id, value);
        if (answer.value < 0) {
            EXPECT_EQ(result, 0) << "id " << answer.id;
            continue;
        }
        EXPECT_EQ(result, 1) << "id " << answer.id;
        EXPECT_EQ(value, answer.value) << "id " << answer.id;
    }
    EXPECT_TRUE(p_fixture.commands().empty());
}

struct RTM410Answers : regtest::AsciiControllerFixture<RTM410SenseController> {};

TEST_F(RTM410Answers, EveryIdAnswersItsFactoryValue) {
    ASSERT_EQ(start("RS485=/dev/ttyS1;isInfrared=0", "RS485=9600,8,0,1"), 1);
    expectAnswers(
        *this,
        {{1, 15}, {2, 76}, {3, 0}, {4, 0}, {5, 0}, {6, 1}, {7, 0}, {8, 1}, {9, 0}, {11, -1}});
}

struct HitachCompatAnswers : regtest::AsciiControllerFixture<HitachCompatSenseController> {};

TEST_F(HitachCompatAnswers, EveryIdAnswersItsFactoryValue) {
    module.registers["E1EE"] = "6A";
    ASSERT_EQ(start("RS485=/dev/ttyS2;isInfrared=0", "RS485=2400,8,0,1"), 1);
    expectAnswers(*this,
                  {{1, 50}, {2, 50},   {3, 49},  {4, 48},  {5, -1},  {6, 2},  {7, 112}, {8, -1},
                   {9, 2},  {10, 13},  {11, -1}, {12, 0},  {13, 3},  {14, 0}, {15, -1}, {16, 50},
                   {17, 1}, {18, 128}, {19, 0},  {20, -1}, {54, -1}, {55, -1}});
}

struct HitachAnswers : regtest::AsciiControllerFixture<HitachSenseController> {};

TEST_F(HitachAnswers, EveryIdAnswersItsFactoryValue) {
    module.answers[":W170100"] = ":W170101";
    ASSERT_EQ(start("RS485=/dev/ttyS2;isInfrared=1", "RS485=9600,8,0,1"), 1);
    expectAnswers(*this, {{1, 56},
                          {2, 36},
                          {3, 49},
                          {4, 50},
                          {5, -1},
                          {6, 0},
                          {7, 28},
                          {8, 0},
                          {9, 2},
                          {10, 5},
                          {11, 0},
                          {12, 0},
                          {13, 5},
                          {14, 1},
                          {15, 0},
                          {16, 68},
                          {18, -1}});
}

struct TL540N_CAnswers : regtest::AsciiControllerFixture<TL540N_CSenseController> {};

// The image ids as the Hitachi module's; noise reduction, the mask region,
// and mask commands that cannot be read.
TEST_F(TL540N_CAnswers, EveryIdAnswersItsFactoryValue) {
    module.registers["1701"] = "00";
    ASSERT_EQ(start("RS485=/dev/ttyS2;isInfrared=0;GPIO=1,4,0", "RS485=9600,8,0,1"), 1);
    expectAnswers(*this, {{1, 56},  {2, 36},  {3, 49},  {4, 50}, {5, -1}, {6, 2},   {7, 28},
                          {8, 0},   {9, 2},   {10, 5},  {11, 0}, {12, 0}, {13, 5},  {14, 1},
                          {15, 0},  {16, 68}, {17, 2},  {18, 8}, {19, 0}, {20, -1}, {21, -1},
                          {22, -1}, {25, -1}, {29, -1}, {30, -1}});
}

} // namespace
