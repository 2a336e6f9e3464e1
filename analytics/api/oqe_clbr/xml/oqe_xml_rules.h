// The rule lists of the public parameter texts: up to 32 <func> elements,
// each with a name, an enable and a level word and one rule element whose
// name gives the rule's type.
#ifndef OQE_XML_RULES_H
#define OQE_XML_RULES_H

#include "oqe_xml.h"

namespace oqexml {

// A rule type: its element, its type word and the fields of its block.
struct RuleKind {
    const char *element;
    int32_t type;
    FieldList fields;
};

template <class Rule>
struct RuleHead {
    // clang-format off
    static constexpr Field kFields[] = {
        value("name",   FieldKind::String, offsetof(Rule, name), sizeof(Rule::name)),
        value("enable", FieldKind::UInt,   offsetof(Rule, enable)),
        value("level",  FieldKind::UInt,   offsetof(Rule, level)),
    };
    // clang-format on
};

// Reads the <func> children of funcs into rules and returns their count. A
// func takes the first of the kinds (in table order) that it holds; a func
// with none is not counted and its slot goes to the next one.
template <class Rule, size_t N>
int32_t read_rules(mxml_node_t *funcs, Rule *rules, int32_t capacity, const RuleKind (&kinds)[N]) {
    int32_t count = 0;
    for (mxml_node_t *f = QueryElement(funcs, "func"); f != nullptr && count < capacity;
         f = FindNextElement(f, "func")) {
        Rule &rule = rules[count];
        read_fields(f, fields(RuleHead<Rule>::kFields), &rule);
        rule.type = 0;
        for (const RuleKind &kind : kinds) {
            mxml_node_t *e = QueryElement(f, kind.element);
            if (e == nullptr) continue;
            read_fields(e, kind.fields, &rule.param);
            rule.type = kind.type;
            ++count;
            break;
        }
    }
    return count;
}

// Appends a <func> per rule (at most capacity); a rule of a type outside
// the kinds gets no rule element.
template <class Rule, size_t N>
void write_rules(mxml_node_t *funcs, const Rule *rules, int32_t count, int32_t capacity,
                 const RuleKind (&kinds)[N]) {
    for (int32_t i = 0; i < clamped(count, capacity); ++i) {
        const Rule &rule = rules[i];
        mxml_node_t *f = AppendElement(funcs, "func");
        write_fields(f, fields(RuleHead<Rule>::kFields), &rule);
        for (const RuleKind &kind : kinds)
            if (kind.type == rule.type) {
                write_fields(AppendElement(f, kind.element), kind.fields, &rule.param);
                break;
            }
    }
}

} // namespace oqexml

#endif
