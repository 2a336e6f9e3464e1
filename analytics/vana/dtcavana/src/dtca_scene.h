// The behaviour-analysis scene's tree under its module element.
#ifndef DTCAVANA_SCENE_H
#define DTCAVANA_SCENE_H

#include "dtcavana.h"
#include "vana/fields.h"

namespace dtcavana {

constexpr const char *kModuleName = "QVADTCA";

// A rule type: its type word, its element and its parameter block.
struct RuleType {
    int32_t type;
    const char *element;
    const vana::FieldTable *table;
};

// The rule types in the order a "func" element is searched for them; null
// for a type word that has none.
const RuleType *ruleType(int32_t type);

void setSceneDefaults(DTCAVANA_PARAM &p);
// Every advanced number, the embedded detector scene's too, :=
// DTCAVANA_NOT_GIVEN (the enables stay).
void markAdvanceNotGiven(DTCAVANA_PARAM &p);
void readScene(mxml_node_t *module, DTCAVANA_PARAM &p);
// Out is vana::HostOut or vana::TextOut. Rule lines are written in scene
// coordinates.
template <class Out>
void writeScene(const Out &module, const DTCAVANA_PARAM &p);

// Calls f(line, held) for every line slot of a tripwire or double-tripwire
// rule whose valid word is not 0 (the held line is its scene coordinates).
template <class Param, class Hold, class F>
void forEachValidLine(int32_t type, Param &param, Hold &held, F f) {
    if (type == DTCAVANA_TYPE_TRIPWIRE) {
        for (int j = 0; j < DTCAVANA_TRIPWIRE_LINES; ++j)
            if (param.tripwire.Twline[j].valid) f(param.tripwire.Twline[j].line, held[j]);
    } else if (type == DTCAVANA_TYPE_MTRIPWIRE) {
        for (int k = 0; k < DTCAVANA_MTRIPWIRE_PAIRS; ++k) {
            if (param.mtripwire.Twline[k].valid) {
                f(param.mtripwire.Twline[k].line1, held[2 * k]);
                f(param.mtripwire.Twline[k].line2, held[2 * k + 1]);
            }
        }
    }
}

} // namespace dtcavana

#endif
