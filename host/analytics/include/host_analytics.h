/* The host's analytics interface, all of it. */
#ifndef HOST_ANALYTICS_H
#define HOST_ANALYTICS_H

#include "va_element.h"
#include "va_envelope.h"
#include "va_records.h"
#include "va_runtime.h"

#endif
