// The built-in default calibration text: four upright lines in a 352 x 288
// frame and the coefficients that the field-depth fit gives for them.
#include "oqe_clbr.h"

namespace {

// One line feed only, at the end; tags indented with tabs by depth.
constexpr char kDefaultText[] =
    "<?xml version=\"1.0\" encoding=\"gb2312\" ?>"
    "<Module-OQECLBR>"
    "\t<Application>"
    "\t\t<dim_w value=\"352\" />"
    "\t\t<dim_h value=\"288\" />"
    "\t\t<fdlines>"
    "\t\t\t<line type=\"1\" length=\"200\" xs=\"160\" ys=\"30\" xe=\"160\" ye=\"50\" />"
    "\t\t\t<line type=\"1\" length=\"100\" xs=\"160\" ys=\"130\" xe=\"160\" ye=\"150\" />"
    "\t\t\t<line type=\"1\" length=\"200\" xs=\"40\" ys=\"30\" xe=\"40\" ye=\"50\" />"
    "\t\t\t<line type=\"1\" length=\"67\" xs=\"40\" ys=\"230\" xe=\"40\" ye=\"250\" />"
    "\t\t</fdlines>"
    "\t\t<fdcoef cx=\"0\" cy=\"0.000993216\" cf=\"0.0504749\" />"
    "\t</Application>"
    "</Module-OQECLBR>\n";

} // namespace

extern "C" {

OQE_CLBR_API const char *par_oqedata_clbr = kDefaultText;

OQE_CLBR_API const char *OQE_CLBR_GetParamString(void) { return kDefaultText; }

} // extern "C"
