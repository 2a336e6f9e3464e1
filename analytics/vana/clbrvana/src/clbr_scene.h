// The calibration scene's tree under its module element.
#ifndef CLBRVANA_SCENE_H
#define CLBRVANA_SCENE_H

#include "clbrvana.h"

namespace clbrvana {

constexpr const char *kModuleName = "QVACLBR";

// The built-in calibration: one type-0 zone over the whole 352 x 288 frame
// with four upright measuring lines, and the coefficients they fit to.
void setSceneDefaults(CLBRVANA_PARAM &p);

void readScene(mxml_node_t *module, CLBRVANA_PARAM &p);

// Out is vana::HostOut or vana::TextOut.
template <class Out>
void writeScene(const Out &module, const CLBRVANA_PARAM &p);

} // namespace clbrvana

#endif
