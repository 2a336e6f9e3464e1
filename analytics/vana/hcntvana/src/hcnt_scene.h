// The head-counting scene's tree under its module element.
#ifndef HCNTVANA_SCENE_H
#define HCNTVANA_SCENE_H

#include "hcntvana.h"

namespace hcntvana {

constexpr const char *kModuleName = "QVAHCNT";

void setSceneDefaults(HCNTVANA_PARAM &p);
// Every advanced number := HCNTVANA_NOT_GIVEN (enable and texts stay).
void markAdvanceNotGiven(HCNTVANA_PARAM &p);
void readScene(mxml_node_t *module, HCNTVANA_PARAM &p);
// Out is vana::HostOut or vana::TextOut. Counting lines are written in
// scene coordinates.
template <class Out>
void writeScene(const Out &module, const HCNTVANA_PARAM &p);

} // namespace hcntvana

#endif
