// The detector scene's tree under its module element, shared with the
// behaviour-analysis module, which embeds a detector scene.
#ifndef BGFGVANA_SCENE_H
#define BGFGVANA_SCENE_H

#include "bgfgvana.h"

namespace bgfgvana {

constexpr const char *kModuleName = "QVABGFG";

// Every field := its built-in default.
void setSceneDefaults(BGFGVANA_PARAM &p);

// Every advanced number := BGFGVANA_NOT_GIVEN (enable stays).
void markAdvanceNotGiven(BGFGVANA_PARAM &p);

// Reads "Application" and "Advance" of the module element into the record.
void readScene(mxml_node_t *module, BGFGVANA_PARAM &p);

// Writes the same tree; Out is vana::HostOut or vana::TextOut.
template <class Out>
void writeScene(const Out &module, const BGFGVANA_PARAM &p);

} // namespace bgfgvana

#endif
