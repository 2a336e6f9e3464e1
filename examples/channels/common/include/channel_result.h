// What the example hosts do with a channel's result: one line per target
// and per event, written to the host's result stream, and the same drawn into a picture. Written
// over the fields that every channel's result record shares (targets with id, box and trajectory;
// events with code, state, rule and target), so each host passes its own record type.
#ifndef EXAMPLES_CHANNELS_CHANNEL_RESULT_H
#define EXAMPLES_CHANNELS_CHANNEL_RESULT_H

#include <cinttypes>
#include <cstdio>
#include <string>

#include "picture.h"

namespace examples {

// Target IDs count up from a large base; pictures show the low digits.
constexpr uint32_t kShownIdDigits = 10000;

template <class Result>
void print_targets(std::FILE *out, uint32_t frame, const Result &r) {
    for (int32_t i = 0; i < r.target_count; ++i) {
        const auto &t = r.targets[i];
        std::fprintf(out, "%u target %u class %u box %d %d %d %d size %u direction %d\n", frame,
                     t.id, t.class_type, t.rect.left, t.rect.top, t.rect.right, t.rect.bottom,
                     t.size, t.direction);
    }
}

template <class Result>
void print_result(std::FILE *out, uint32_t frame, const Result &r) {
    print_targets(out, frame, r);
    for (int32_t i = 0; i < r.event_count; ++i) {
        const auto &e = r.events[i];
        std::fprintf(out, "%u event %d id %u state %u rule %d target %u data %" PRId32 "\n", frame,
                     e.code, e.id, e.state, e.rule, e.target_id, e.data[0]);
    }
}

// Boxes in green with the ID's low digits, trajectories in yellow.
template <class Result>
void draw_targets(Picture &pic, const Result &r) {
    for (int32_t i = 0; i < r.target_count; ++i) {
        const auto &t = r.targets[i];
        for (int32_t k = 1; k < t.traject_count; ++k) {
            pic.line(t.traject[k - 1].x, t.traject[k - 1].y, t.traject[k].x, t.traject[k].y,
                     colours::kTrajectory);
        }
        pic.box(t.rect.left, t.rect.top, t.rect.right, t.rect.bottom, colours::kTarget);
        pic.text(t.rect.left, t.rect.bottom + 2, std::to_string(t.id % kShownIdDigits),
                 colours::kTarget);
    }
}

// An event marks its target's box in red with the event code above it (and
// the count, for counts); an event without a target frames the picture.
template <class Result>
void draw_events(Picture &pic, const Result &r, int32_t count_code) {
    for (int32_t i = 0; i < r.event_count; ++i) {
        const auto &e = r.events[i];
        std::string label = std::to_string(e.code);
        if (e.code == count_code) label += ":" + std::to_string(e.data[0]);
        bool drawn = false;
        for (int32_t k = 0; k < r.target_count && !drawn; ++k) {
            const auto &t = r.targets[k];
            if (t.id != e.target_id) continue;
            pic.box(t.rect.left - 1, t.rect.top - 1, t.rect.right + 1, t.rect.bottom + 1,
                    colours::kEvent);
            pic.text(t.rect.left, t.rect.top - Picture::kTextLineHeight - 1, label,
                     colours::kEvent);
            drawn = true;
        }
        if (!drawn) {
            pic.box(0, 0, pic.width() - 1, pic.height() - 1, colours::kEvent);
            pic.text(2, 2 + (Picture::kTextLineHeight + 1) * i, label, colours::kEvent);
        }
    }
}

} // namespace examples

#endif
