/*
 * Keeps the head detector's four work images and hands out its candidate slots. Initialization
 * stores the manager and ties the slot set to the label image, so it must come before the other
 * calls. A slot's number doubles as its pixels' value in that image, and taking and freeing a slot
 * both keep next_free at the lowest free one.
 */
#include "head/head_detector.h"

#include <cstring>

#include "engine/pool_release.h"

namespace bgfg {
namespace {

constexpr uint32_t kNoFreeSlot = 63;

void lower_next_free(HeadCandidateSet *set, int32_t slot) {
    if (static_cast<uint32_t>(slot) < set->next_free) set->next_free = static_cast<uint32_t>(slot);
}

} // namespace

bool initialize_head_detector(HeadData *h, int32_t width, int32_t height, MM_MANAGER *mgr) {
    memset(h, 0, sizeof *h);
    h->mgr = mgr;
    h->width = width;
    h->height = height;
    // Each create call stands before the && so that all four images are asked for even after one
    // has failed.
    bool ok = GRAYIMAGE_create(&h->edges, width, height, mgr) != nullptr;
    ok = GRAYIMAGE2_create(&h->gradient, width, height, mgr) != nullptr && ok;
    ok = GRAYIMAGE_create(&h->labels, width, height, mgr) != nullptr && ok;
    ok = GRAYIMAGE4_create(&h->votes, width, height, mgr) != nullptr && ok;
    h->candidates.labels = &h->labels;
    h->candidates.next_free = 1;
    return ok;
}

void config_head_detector(HeadData *h, const HeadParams *params) { h->params = *params; }

void start_head_detector(HeadData *h) {
    GRAYIMAGE_clear(&h->edges);
    GRAYIMAGE2_clear(&h->gradient);
    GRAYIMAGE_clear(&h->labels);
    GRAYIMAGE4_clear(&h->votes);
}

void stop_head_detector(HeadData *) {}

void terminate_head_detector(HeadData *h) {
    engine::release_image(&h->edges, h->mgr);
    engine::release_image(&h->gradient, h->mgr);
    engine::release_image(&h->labels, h->mgr);
    engine::release_image(&h->votes, h->mgr);
    memset(h, 0, sizeof *h);
}

void free_candidate(HeadCandidateSet *set, int32_t slot) {
    set->slot[slot].flags = 0;
    --set->count;
    lower_next_free(set, slot);
}

// Only pixels inside the candidate's box are looked at, so the box must already enclose those that
// carry its label.
void remove_region_helper(HeadCandidateSet *set, int32_t slot, uint8_t value) {
    const HeadCandidate &c = set->slot[slot];
    GRAYIMAGE *labels = set->labels;
    for (int32_t y = c.y0; y <= c.y1; ++y) {
        uint8_t *row = labels->data + y * labels->width;
        for (int32_t x = c.x0; x <= c.x1; ++x) {
            if (row[x] == c.label) row[x] = value;
        }
    }
    free_candidate(set, slot);
}

int32_t alloc_candidate(HeadCandidateSet *set) {
    if (set->next_free > BGFG_MAX_REGIONS) return 0;
    const int32_t k = static_cast<int32_t>(set->next_free);
    HeadCandidate &c = set->slot[k];
    c = HeadCandidate{};
    c.flags = kHeadGrowing;
    c.label = static_cast<uint8_t>(k);
    ++set->count;
    // The slots below next_free are taken, so the search goes upward only: with 1, 2 and 4 in use,
    // 3 is handed out and next_free becomes 5.
    uint32_t n = set->next_free + 1;
    while (n <= BGFG_MAX_REGIONS && set->slot[n].flags != 0) ++n;
    set->next_free = n <= BGFG_MAX_REGIONS ? n : kNoFreeSlot;
    return k;
}

} // namespace bgfg
