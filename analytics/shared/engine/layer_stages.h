// The stages of a layer, listed once, and the life cycle that walks them:
// a layer sets its stages up, configures and starts them in the order of
// its list, and stops and terminates them in the reverse order. A layer's
// per-frame calls stay written out, so that they read as its stages.
#ifndef CAMSIDE_SHARED_ENGINE_LAYER_STAGES_H
#define CAMSIDE_SHARED_ENGINE_LAYER_STAGES_H

#include <cstddef>

#include "engine/pool_block.h"

namespace engine {

// One stage of a Layer record: its life-cycle calls, each given the layer.
// A null call is skipped. Terminate must accept a stage never set up (its
// record pointer null), since a set-up that fails part way is undone by the
// same walk.
template <class Layer, class Config>
struct Stage {
    bool (*initialize)(Layer &); // false when the pools cannot hold the stage
    void (*config)(Layer &, const Config *);
    bool (*start)(Layer &); // false when the stage did not start
    void (*stop)(Layer &);
    void (*terminate)(Layer &);
};

namespace stage_detail {

template <class Member>
struct MemberOf;
template <class Layer, class Part>
struct MemberOf<Part Layer::*> {
    using LayerType = Layer;
};

template <class Call>
struct ConfigOf;
template <class Part, class Config>
struct ConfigOf<void (*)(Part *, const Config *)> {
    using Type = Config;
};

// A start that reports nothing has started.
template <class Part>
bool started(void (*start)(Part *), Part *part) {
    start(part);
    return true;
}
template <class Part>
bool started(bool (*start)(Part *), Part *part) {
    return start(part);
}

// How a stage's record is reached from its layer: a pointer member, a
// record held by value, or an untyped pointer member of a known type.
template <auto Part>
struct PointerPart {
    template <class Layer>
    static auto *of(Layer &layer) {
        return layer.*Part;
    }
};
template <auto Part>
struct ValuePart {
    template <class Layer>
    static auto *of(Layer &layer) {
        return &(layer.*Part);
    }
};
template <class Record, auto Slot>
struct SlotPart {
    template <class Layer>
    static Record *of(Layer &layer) {
        return static_cast<Record *>(layer.*Slot);
    }
};

// What a stage is configured from: the whole configuration or a member.
struct WholeConfig {
    template <class Holder>
    static const Holder *of(const Holder *holder) {
        return holder;
    }
};
template <auto Member>
struct ConfigPart {
    template <class Holder>
    static const auto *of(const Holder *holder) {
        return &(holder->*Member);
    }
};

template <class Layer, class Holder, class Record, class Setting, auto Config, auto Start,
          auto Stop, auto Terminate>
constexpr Stage<Layer, Holder> calls(bool (*initialize)(Layer &)) {
    return {
        initialize,
        [](Layer &l, const Holder *h) { Config(Record::of(l), Setting::of(h)); },
        [](Layer &l) { return started(Start, Record::of(l)); },
        [](Layer &l) { Stop(Record::of(l)); },
        [](Layer &l) { Terminate(Record::of(l)); },
    };
}

} // namespace stage_detail

// The stage held in the layer's member Part (a record pointer): Initialize
// takes the layer's result and mm fields and returns the record or null;
// the other calls take the record.
template <auto Part, auto Initialize, auto Config, auto Start, auto Stop, auto Terminate>
constexpr auto stage_of() {
    using Layer = typename stage_detail::MemberOf<decltype(Part)>::LayerType;
    using Holder = typename stage_detail::ConfigOf<decltype(Config)>::Type;
    return stage_detail::calls<Layer, Holder, stage_detail::PointerPart<Part>,
                               stage_detail::WholeConfig, Config, Start, Stop, Terminate>(
        [](Layer &l) { return (l.*Part = Initialize(l.result, l.mm)) != nullptr; });
}

// The stage held by value in the layer's member Part and configured from
// the member Params of the configuration; the layer sets it up itself.
template <auto Part, auto Params, auto Config, auto Start, auto Stop, auto Terminate>
constexpr auto record_stage() {
    using Layer = typename stage_detail::MemberOf<decltype(Part)>::LayerType;
    using Holder = typename stage_detail::MemberOf<decltype(Params)>::LayerType;
    return stage_detail::calls<Layer, Holder, stage_detail::ValuePart<Part>,
                               stage_detail::ConfigPart<Params>, Config, Start, Stop, Terminate>(
        nullptr);
}

// A layer of type Record that an engine instance holds in its untyped
// member Slot; the instance sets it up and clears the slot itself.
template <class Record, auto Slot, auto Config, auto Start, auto Stop, auto Terminate>
constexpr auto slot_stage() {
    using Instance = typename stage_detail::MemberOf<decltype(Slot)>::LayerType;
    using Holder = typename stage_detail::ConfigOf<decltype(Config)>::Type;
    return stage_detail::calls<Instance, Holder, stage_detail::SlotPart<Record, Slot>,
                               stage_detail::WholeConfig, Config, Start, Stop, Terminate>(nullptr);
}

// Sets the stages up in order, up to the first that fails; false then.
template <class Layer, class Config, size_t N>
bool initialize_stages(const Stage<Layer, Config> (&stages)[N], Layer &layer) {
    for (const Stage<Layer, Config> &stage : stages) {
        if (stage.initialize != nullptr && !stage.initialize(layer)) {
            return false;
        }
    }
    return true;
}

template <class Layer, class Config, size_t N>
void config_stages(const Stage<Layer, Config> (&stages)[N], Layer &layer, const Config *config) {
    for (const Stage<Layer, Config> &stage : stages) {
        if (stage.config != nullptr) {
            stage.config(layer, config);
        }
    }
}

// Starts every stage in order; true when each of them started.
template <class Layer, class Config, size_t N>
bool start_stages(const Stage<Layer, Config> (&stages)[N], Layer &layer) {
    bool started = true;
    for (const Stage<Layer, Config> &stage : stages) {
        if (stage.start != nullptr) {
            started = stage.start(layer) && started;
        }
    }
    return started;
}

template <class Layer, class Config, size_t N>
void stop_stages(const Stage<Layer, Config> (&stages)[N], Layer &layer) {
    for (size_t i = N; i-- > 0;) {
        if (stages[i].stop != nullptr) {
            stages[i].stop(layer);
        }
    }
}

template <class Layer, class Config, size_t N>
void terminate_stages(const Stage<Layer, Config> (&stages)[N], Layer &layer) {
    for (size_t i = N; i-- > 0;) {
        if (stages[i].terminate != nullptr) {
            stages[i].terminate(layer);
        }
    }
}

// A layer record from the work pool, on result and mm (its fields of those
// names), with its stages set up; null, with everything given back, when
// the pools cannot hold it.
template <class Layer, class Config, size_t N, class Result>
Layer *initialize_layer(const Stage<Layer, Config> (&stages)[N], Result *result, MM_MANAGER *mm) {
    PoolBlock<Layer> layer(mm);
    if (!layer) {
        return nullptr;
    }
    layer->result = result;
    layer->mm = mm;
    if (!initialize_stages(stages, *layer)) {
        terminate_stages(stages, *layer);
        return nullptr;
    }
    return layer.hand_on();
}

// Terminates the stages of a layer that initialize_layer built and gives
// its record back; a null layer is skipped.
template <class Layer, class Config, size_t N>
void terminate_layer(const Stage<Layer, Config> (&stages)[N], Layer *layer) {
    if (layer != nullptr) {
        terminate_stages(stages, *layer);
        release_block(layer->mm, layer);
    }
}

} // namespace engine

#endif
