// Writing a file as a whole: the old content stays until the new one is
// complete and flushed.
#ifndef QCV_FILE_REPLACE_H
#define QCV_FILE_REPLACE_H

#include <cstddef>
#include <cstdint>

namespace qcv {

// Writes n bytes to a temporary file in the target's folder, flushes it to
// the device and renames it over path. False, with the target unchanged and
// no temporary left, when any step fails.
bool replace_file(const char *path, const uint8_t *data, size_t n);

} // namespace qcv

#endif
