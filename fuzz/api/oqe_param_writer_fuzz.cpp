// The writers of the public parameter texts fed arbitrary records (not only
// records that a reader made): a text they write must read back, names and
// paths byte for byte, and write out again to the same text; a record whose
// texts are all printable ASCII is never refused.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "oqe_dtca_param.h"
#include "oqe_hcnt_param.h"
#include "round_trip.h"

namespace {

// A text field as the writer takes it: at most size - 1 bytes, and a cut
// never ends inside a UTF-8 sequence.
std::string field_text(const char *field, size_t size) {
    size_t n = strnlen(field, size - 1);
    if (n == size - 1 && field[n] != '\0')
        while (n > 0 && (static_cast<uint8_t>(field[n]) & 0xC0) == 0x80) --n;
    return std::string(field, n);
}

bool printable_ascii(const std::string &text) {
    for (const char c : text)
        if (c < 0x20 || c > 0x7E) return false;
    return true;
}

struct TextField {
    const char *field;
    size_t size;
};

int32_t written_rules(int32_t count) { return count < 0 ? 0 : count > 32 ? 32 : count; }

// A rule of no known type is written without its rule element, so that it
// does not read back.
bool read_back(const OQE_DTCA_RULE &r) {
    return r.type == OQE_DTCA_PERIMETER || r.type == OQE_DTCA_LOITER ||
           r.type == OQE_DTCA_CONVERSE || r.type == OQE_DTCA_TRIPWIRE ||
           r.type == OQE_DTCA_MTRIPWIRE;
}

bool read_back(const OQE_HCNT_RULE &r) {
    return r.type == OQE_HCNT_PERIMETER || r.type == OQE_HCNT_HUMANCOUNT;
}

template <class Record>
std::vector<TextField> rule_names(const Record &p) {
    std::vector<TextField> texts;
    for (int32_t i = 0; i < written_rules(p.rule_count); ++i)
        if (read_back(p.rules[i])) texts.push_back({p.rules[i].name, sizeof p.rules[i].name});
    return texts;
}

std::vector<TextField> texts_of(const OQE_DTCA_PARAM &p) { return rule_names(p); }

std::vector<TextField> texts_of(const OQE_HCNT_PARAM &p) {
    std::vector<TextField> texts = rule_names(p);
    texts.push_back({p.advance.c4mdl_path_lin, sizeof p.advance.c4mdl_path_lin});
    texts.push_back({p.advance.c4mdl_path_ziz, sizeof p.advance.c4mdl_path_ziz});
    texts.push_back({p.advance.hogmdl_path, sizeof p.advance.hogmdl_path});
    return texts;
}

// Every text the writer takes (also the names of rules that do not read
// back) is printable ASCII.
template <class Record>
bool plain_texts(const Record &r) {
    auto all = std::make_unique<Record>(r);
    for (int32_t i = 0; i < written_rules(all->rule_count); ++i) all->rules[i].type = 1;
    for (const TextField &t : texts_of(*all))
        if (!printable_ascii(field_text(t.field, t.size))) return false;
    return true;
}

template <class Record>
void check_writer(const uint8_t *data, size_t size, int32_t (*parse)(const char *, Record *),
                  int32_t (*packet)(const Record *, char *, int32_t)) {
    auto record = oqefuzz::zeroed<Record>();
    std::memcpy(record.get(), data, size < sizeof(Record) ? size : sizeof(Record));
    std::string text(0x40000, '\0');
    if (packet(record.get(), text.data(), static_cast<int32_t>(text.size())) != 1) {
        if (plain_texts(*record)) std::abort(); // refused a record of plain texts
        return;
    }
    text.resize(std::strlen(text.c_str()));
    auto back = oqefuzz::zeroed<Record>();
    if (parse(text.c_str(), back.get()) != 1) std::abort(); // wrote what it cannot read
    const std::vector<TextField> sent = texts_of(*record);
    const std::vector<TextField> got = texts_of(*back);
    if (sent.size() != got.size()) std::abort();
    for (size_t i = 0; i < sent.size(); ++i)
        if (field_text(sent[i].field, sent[i].size) != got[i].field) std::abort();
    // Rules of no known type are dropped by the first reading; from then on
    // the text stays the same.
    const std::string again = oqefuzz::packed(*back, packet);
    auto second = oqefuzz::zeroed<Record>();
    if (parse(again.c_str(), second.get()) != 1) std::abort();
    if (oqefuzz::packed(*second, packet) != again) std::abort();
}

} // namespace

// The first byte picks the writer, the rest are the record's bytes (zeros
// past the input).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0) return 0;
    if (data[0] % 2 == 0)
        check_writer(data + 1, size - 1, OQE_DTCA_ParseParamString, OQE_DTCA_PacketParamString);
    else
        check_writer(data + 1, size - 1, OQE_HCNT_ParseParamString, OQE_HCNT_PacketParamString);
    return 0;
}
