// Template scores: each template is laid on 4x4 feature cells.
#include "match.h"

#include <algorithm>

namespace cpc2 {
namespace {

// Scores the feature cells against one of two weight sets, each the sum of a template pair.
// Creation builds both sets and sizes the score grid; configuration picks the set and the range of
// positions from the working area. Each frame clears the grid and scores that range, so positions
// outside it read 0. The matching step of the feature module must run before each step here.
constexpr int32_t kTemplateSide = 4;
// Feature cell n reads image cells n to n + 2. With a last cell of 20 the last position is 15: its
// template takes feature cells 15 to 18, and cell 18 reads up to 20.
constexpr int32_t kTemplateMargin = kTemplateSide + 1; // score grid = cells - 5

// Both templates of a pair, summed, reordered to [cell][channel].
bool summedPair(const int16_t (&pair)[2][kTemplateSize], PlainBuffer<int32_t> &out) {
    if (!out.assign(static_cast<size_t>(kTemplateCells) * kFeatureStride, 0)) return false;
    // Scoring is linear, so one pass with summed weights replaces two. Channel 2 of cell 3 lands
    // at 3 * 32 + 2 = 98, the layout of the features.
    for (int32_t channel = 0; channel < kFeatureChannels; ++channel)
        for (int32_t cell = 0; cell < kTemplateCells; ++cell)
            out[cell * kFeatureStride + channel] =
                pair[0][channel * kTemplateCells + cell] + pair[1][channel * kTemplateCells + cell];
    return true;
}

// Scores wrap in 32 bits, as sums of signed 32-bit products do on the target.
int32_t scoreAt(const FeatureModule &f, const int32_t *weights, int32_t x, int32_t y) {
    uint32_t sum = 0;
    for (int32_t dy = 0; dy < kTemplateSide; ++dy) {
        for (int32_t dx = 0; dx < kTemplateSide; ++dx) {
            const int32_t at = (y + dy) * f.featureWidth + (x + dx);
            if (!f.hasFeature[at]) continue; // features of still cells are 0
            const int32_t *feature = &f.features[at * kFeatureStride];
            const int32_t *w = weights + (dy * kTemplateSide + dx) * kFeatureStride;
            for (int32_t ch = 0; ch < kFeatureChannels; ++ch)
                sum += static_cast<uint32_t>(w[ch] * feature[ch]);
        }
    }
    return static_cast<int32_t>(sum);
}

} // namespace

bool createMatch(MatchModule &m, const FeatureModule &f) {
    // Four cells fit at n - 3 positions: 10 feature columns give 7.
    m.scoreWidth = std::max(f.featureWidth - 3, 0);
    m.scoreHeight = std::max(f.featureHeight - 3, 0);
    return summedPair(kFilterLR, m.pairLR) && summedPair(kFilterUD, m.pairUD) &&
           m.firstColumn.assign(f.area.horFeatureB.size(), 0) &&
           m.lastColumn.assign(f.area.horFeatureB.size(), 0) &&
           m.score.assign(static_cast<size_t>(m.scoreWidth) * m.scoreHeight, 0);
}

void configMatch(MatchModule &m, const FeatureModule &f, const Common &c) {
    m.filterFlag = c.walkDirectFlag;
    m.firstRow = f.area.verFeatureB;
    // An area under 6 cell rows leaves lastRow below firstRow, and the loops then do nothing.
    m.lastRow = std::min(f.area.verFeatureE - kTemplateMargin, m.scoreHeight - 1);
    for (int32_t y = m.firstRow; y <= m.lastRow; ++y) {
        m.firstColumn[y] = f.area.horFeatureB[y];
        m.lastColumn[y] = std::min(f.area.horFeatureE[y] - kTemplateMargin, m.scoreWidth - 1);
    }
}

void processMatch(MatchModule &m, const FeatureModule &f) {
    // Without this, positions scored under an earlier configuration would keep their old values.
    std::fill(m.score.begin(), m.score.end(), 0);
    const int32_t *weights = m.filterFlag ? m.pairLR.data() : m.pairUD.data();
    for (int32_t y = m.firstRow; y <= m.lastRow; ++y)
        for (int32_t x = m.firstColumn[y]; x <= m.lastColumn[y]; ++x)
            m.score[y * m.scoreWidth + x] = scoreAt(f, weights, x, y);
}

} // namespace cpc2
