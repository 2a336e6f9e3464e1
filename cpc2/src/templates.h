// The trained head templates: per pair 2 templates x 31 channels x 4x4 cells,
// indexed [template][channel * 16 + cellRow * 4 + cellColumn].
#pragma once

#include <cstdint>

namespace cpc2 {

constexpr int32_t kTemplateCells = 16;
constexpr int32_t kTemplateSize = 31 * kTemplateCells;

extern const int16_t kFilterLR[2][kTemplateSize]; // people walking left-right
extern const int16_t kFilterUD[2][kTemplateSize]; // people walking up-down

} // namespace cpc2
