// The life cycle of a layer's stages: set up, configured and started in the
// list's order, stopped and terminated in reverse; a set-up that fails
// stops there.
#include <gtest/gtest.h>

#include <string>

#include "engine/layer_stages.h"

namespace {

struct Log {
    std::string calls;
    char refuses = 0; // the stage whose set-up fails
};

template <char Name>
constexpr engine::Stage<Log, int> logged() {
    return {[](Log &l) {
                l.calls += std::string("i") + Name;
                return l.refuses != Name;
            },
            [](Log &l, const int *) { l.calls += std::string("c") + Name; },
            [](Log &l) {
                l.calls += std::string("s") + Name;
                return Name != 'b';
            },
            [](Log &l) { l.calls += std::string("p") + Name; },
            [](Log &l) { l.calls += std::string("t") + Name; }};
}

constexpr engine::Stage<Log, int> kStages[] = {logged<'a'>(), logged<'b'>(), logged<'c'>()};

TEST(LayerStages, ForwardUpAndReverseDown) {
    Log log;
    const int config = 0;
    EXPECT_TRUE(engine::initialize_stages(kStages, log));
    engine::config_stages(kStages, log, &config);
    EXPECT_FALSE(engine::start_stages(kStages, log)) << "b does not start";
    engine::stop_stages(kStages, log);
    engine::terminate_stages(kStages, log);
    EXPECT_EQ(log.calls, "iaibiccacbccsasbscpcpbpatctbta");
}

TEST(LayerStages, SetUpStopsAtTheFirstRefusal) {
    Log log;
    log.refuses = 'b';
    EXPECT_FALSE(engine::initialize_stages(kStages, log));
    EXPECT_EQ(log.calls, "iaib");
}

} // namespace
