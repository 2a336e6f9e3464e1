// The classifier's two trained models, each a zlib-compressed text of
// decimal numbers in a file of its own: the window and cell layout, the
// weight-table depth, the scan step, then the weights and a bias.
#ifndef HCNT_CLASSIFIER_MODEL_FILE_H
#define HCNT_CLASSIFIER_MODEL_FILE_H

#include <cstddef>
#include <cstdint>

namespace hcnt {

constexpr int32_t kCensusCodes = 256;         // a block holds at least one entry per census code
constexpr size_t kModelFileLimit = 1u << 20;  // bytes of a file read, and of the inflate buffer
constexpr int32_t kMaxModelToken = 31;        // characters of one number
constexpr int32_t kMaxModelWeights = 1 << 24; // larger tables are no model

struct C4_MODEL {
    int32_t levels;       // entries per feature in the weight table
    int32_t weight_count; // levels x (feature_count + 1)
    int32_t *weights;     // owned, zero-filled when made
    int32_t bias;
    int32_t window_width;
    int32_t window_height;
    int32_t cells_x;
    int32_t cells_y;
    int32_t bins;          // histogram entries per 2 x 2-cell block
    int32_t feature_count; // bins x (cells_x - 1) x (cells_y - 1)
    int32_t scan_step;     // pixels
};

// Element 0 the linear model, element 1 the histogram-intersection model.
struct C4_MODEL_PAIR {
    C4_MODEL model[2];
};

// Reads the linear model and, unless use_ziz is 0, the second model. Null
// after a message when a file cannot be read or inflated or does not
// describe a usable model (cell counts below 2, fewer than 256 bins, cells
// that do not tile the window, a scan step below 1, a number longer than
// 31 characters, fewer than seven numbers, or a second model whose layout
// differs from the first). use_file and th_lin are not used.
C4_MODEL_PAIR *LoadClassifier(int32_t use_ziz, int32_t use_file, const char *path_ziz,
                              const char *path_lin, float th_lin);
void ReleaseClassifier(C4_MODEL_PAIR *pair);

// The scanner of an inflated model text, exposed for the reader's checks:
// feeds bytes in chunks; tokens carry over from one chunk to the next.
class ModelScanner {
public:
    explicit ModelScanner(C4_MODEL *model) : model_(model) {}
    bool feed(const uint8_t *bytes, size_t n); // false on a fault
    // True when the text gave at least the seven layout numbers.
    bool complete() const { return index_ >= 7; }
    bool table_refused() const { return table_refused_; }

private:
    bool store();

    C4_MODEL *model_;
    int32_t index_ = 0;
    char token_[kMaxModelToken + 1] = {};
    int32_t length_ = 0;
    bool overlong_ = false;
    bool table_refused_ = false; // the weight table could not be had
};

// True when the model's layout can be scanned and scored safely.
bool model_layout_valid(const C4_MODEL &m);

} // namespace hcnt

#endif
