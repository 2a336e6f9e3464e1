// Template scores over the feature grid.
#pragma once

#include <cstdint>
#include "buffer.h"

#include "feature.h"
#include "templates.h"

namespace cpc2 {

struct MatchModule {
    int32_t scoreWidth = 0, scoreHeight = 0;      // feature grid less a template
    int32_t firstRow = 0, lastRow = -1;           // score rows, inclusive
    PlainBuffer<int32_t> firstColumn, lastColumn; // per score row, inclusive
    int32_t filterFlag = 0;                       // nonzero: the left-right pair
    // The pair's score is the sum of its two templates' scores; both pairs
    // are kept summed, laid out cell by cell as the features are.
    PlainBuffer<int32_t> pairLR, pairUD;
    PlainBuffer<int32_t> score; // summed score of the active pair
};

bool createMatch(MatchModule &m, const FeatureModule &f);
void configMatch(MatchModule &m, const FeatureModule &f, const Common &c);
void processMatch(MatchModule &m, const FeatureModule &f);

} // namespace cpc2
