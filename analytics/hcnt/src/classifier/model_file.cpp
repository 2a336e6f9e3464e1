/*
 * Loads the trained models from compressed text into a pair that the caller owns. LoadClassifier
 * runs read_model once per file; that inflates the data chunk by chunk into a ModelScanner, which
 * stores each number by its position in the text. The seven layout numbers must come first,
 * because the weight table is sized and allocated from them. A failure at any stage releases the
 * whole pair, including a table that is already partly filled.
 */
#include "classifier/model_file.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/keyvalue_scan.h"

namespace hcnt {
namespace {

// The order is that of the numbers in the text. kFirstWeight equals the 7 that
// ModelScanner::complete tests, so a new layout number changes both.
enum LayoutToken : int32_t {
    kWindowWidth = 0,
    kWindowHeight,
    kCellsX,
    kCellsY,
    kBins,
    kLevels,
    kScanStep,
    kFirstWeight,
};

// Pass this by reference: a copy would free the same two blocks again. A failed allocation leaves
// a null pointer, which LoadClassifier tests before use.
struct Buffers {
    uint8_t *in = static_cast<uint8_t *>(malloc(kModelFileLimit));
    uint8_t *out = static_cast<uint8_t *>(malloc(kModelFileLimit));
    ~Buffers() {
        free(in);
        free(out);
    }
};

// Inflates one file through the output buffer, scanning each full chunk and
// the last one.
bool read_model(const char *path, C4_MODEL *model, int32_t index, Buffers &buf) {
    FILE *f = path != nullptr ? fopen(path, "rb") : nullptr;
    if (f == nullptr) {
        printf("Failed opening input file!\n");
        return false;
    }
    // Bytes past the limit are not read. A stream cut off there runs out of input, inflate stops
    // returning Z_OK, and the model is refused.
    const size_t got = fread(buf.in, 1, kModelFileLimit, f);
    fclose(f);
    z_stream s{};
    s.next_in = buf.in;
    s.avail_in = static_cast<uInt>(got);
    s.next_out = buf.out;
    s.avail_out = static_cast<uInt>(kModelFileLimit);
    if (inflateInit(&s) != Z_OK) {
        printf("inflateInit() failed!\n");
        return false;
    }
    ModelScanner scanner(model);
    bool ok = true;
    for (;;) {
        const int status = inflate(&s, Z_SYNC_FLUSH);
        if (status == Z_STREAM_END) {
            // The last chunk is usually partial; avail_out tells how much of the buffer went
            // unused.
            ok = scanner.feed(buf.out, kModelFileLimit - s.avail_out);
            break;
        }
        if (status != Z_OK) {
            printf("inflate() failed with status %i!\n", status);
            ok = false;
            break;
        }
        // Scanning waits for a full buffer, then the buffer is reused. A number split across two
        // chunks survives because the scanner keeps its partial token.
        if (s.avail_out == 0) {
            if (!scanner.feed(buf.out, kModelFileLimit)) {
                ok = false;
                break;
            }
            s.next_out = buf.out;
            s.avail_out = static_cast<uInt>(kModelFileLimit);
        }
    }
    // Faults in the loop break out rather than return, so the inflate state is released on those
    // paths too.
    if (inflateEnd(&s) != Z_OK) {
        printf("inflateEnd() failed!\n");
        return false;
    }
    if (scanner.table_refused()) {
        printf("Failed to alloc memcpy for pModel %d!\n", index);
        return false;
    }
    // A model refused by the checks beyond the loader's own is refused
    // without a message of its own.
    if (!ok || !scanner.complete() || !model_layout_valid(*model)) return false;
    return true;
}

// Depth and scan step may differ. The compared fields fix the feature count, which lets scoring
// walk both tables with the linear model's count.
bool same_layout(const C4_MODEL &a, const C4_MODEL &b) {
    return a.window_width == b.window_width && a.window_height == b.window_height &&
           a.cells_x == b.cells_x && a.cells_y == b.cells_y && a.bins == b.bins;
}

} // namespace

bool ModelScanner::feed(const uint8_t *bytes, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        const uint8_t c = bytes[i];
        // A number is stored when its separator arrives, so the last one needs one as well. Every
        // separator advances the position, so two in a row would shift all later numbers.
        if (c == '\n' || c == ' ') {
            if (!store()) {
                return false;
            }
            continue;
        }
        if (length_ < kMaxModelToken) {
            token_[length_++] = static_cast<char>(c);
        } else {
            // The flag is remembered rather than acted on here; store refuses the token at its
            // separator.
            overlong_ = true;
        }
    }
    return true;
}

bool ModelScanner::store() {
    if (overlong_) {
        return false;
    }
    token_[length_] = 0;
    const char *end = nullptr;
    const int32_t v = engine::parse_decimal(token_, &end);
    length_ = 0;
    C4_MODEL &m = *model_;
    switch (index_) {
        case kWindowWidth:
            m.window_width = v;
            break;
        case kWindowHeight:
            m.window_height = v;
            break;
        case kCellsX:
            m.cells_x = v;
            break;
        case kCellsY:
            m.cells_y = v;
            break;
        case kBins:
            m.bins = v;
            break;
        case kLevels:
            m.levels = v;
            break;
        case kScanStep: {
            m.scan_step = v;
            // Checked before the products below, because the limit on weights is what keeps them
            // within 32 bits.
            if (!model_layout_valid(m)) {
                return false;
            }
            m.feature_count = m.bins * (m.cells_x - 1) * (m.cells_y - 1);
            // For 256 bins, 5 x 5 cells and 1 level this makes 4096 features and 4097 weights.
            // Weights the text does not supply stay 0.
            m.weight_count = m.levels * (m.feature_count + 1);
            m.weights = static_cast<int32_t *>(
                calloc(static_cast<size_t>(m.weight_count), sizeof(int32_t)));
            if (m.weights == nullptr) {
                table_refused_ = true;
                return false;
            }
            break;
        }
        default:
            // The number after the last weight is the bias; any that follow overwrite it. In the
            // example above the weights take positions 7 .. 4103 and the bias 4104.
            if (index_ - kFirstWeight < m.weight_count) {
                m.weights[index_ - kFirstWeight] = v;
            } else {
                m.bias = v;
            }
    }
    // Stopping at the maximum prevents overflow on very long texts, and later numbers still land
    // on the bias.
    if (index_ < INT32_MAX) {
        ++index_;
    }
    return true;
}

bool model_layout_valid(const C4_MODEL &m) {
    // Census codes index a block's bins directly, hence the minimum of 256. The window tests give
    // cells of whole pixels, at least one each.
    if (m.cells_x < 2 || m.cells_y < 2 || m.bins < kCensusCodes || m.levels < 1 ||
        m.scan_step < 1 || m.window_width < m.cells_x || m.window_height < m.cells_y ||
        m.window_width % m.cells_x != 0 || m.window_height % m.cells_y != 0) {
        return false;
    }
    const int64_t features = static_cast<int64_t>(m.bins) * (m.cells_x - 1) * (m.cells_y - 1);
    // The feature test comes first so that the 64-bit product after it cannot overflow. With 4096
    // features up to 4095 levels are accepted.
    return features < kMaxModelWeights &&
           static_cast<int64_t>(m.levels) * (features + 1) <= kMaxModelWeights;
}

void ReleaseClassifier(C4_MODEL_PAIR *pair) {
    if (pair == nullptr) {
        return;
    }
    free(pair->model[0].weights);
    free(pair->model[1].weights);
    free(pair);
}

C4_MODEL_PAIR *LoadClassifier(int32_t use_ziz, int32_t, const char *path_ziz, const char *path_lin,
                              float) {
    Buffers buf;
    if (buf.in == nullptr || buf.out == nullptr) {
        printf("Failed to alloc memcpy for s_inbuf!\n");
        return nullptr;
    }
    // Zero-filling leaves null weights in a second model that is not loaded; the verifier tests
    // for that, and ReleaseClassifier can free it.
    C4_MODEL_PAIR *pair = static_cast<C4_MODEL_PAIR *>(calloc(1, sizeof(C4_MODEL_PAIR)));
    if (pair == nullptr) {
        return nullptr;
    }
    bool ok = read_model(path_lin, &pair->model[0], 0, buf);
    if (ok && use_ziz != 0) {
        ok = read_model(path_ziz, &pair->model[1], 1, buf) &&
             same_layout(pair->model[0], pair->model[1]);
    }
    if (!ok) {
        ReleaseClassifier(pair);
        return nullptr;
    }
    return pair;
}

} // namespace hcnt
