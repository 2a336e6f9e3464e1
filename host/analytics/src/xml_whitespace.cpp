// Layout of written XML: one element per line, two blanks per level.
#include <cstring>

#include <mxml.h>

#include "va_element.h"

namespace hostva {
namespace {

constexpr int kMaxIndent = 32; // levels; deeper elements stay at this indent

struct Blanks {
    char text[2 * kMaxIndent + 1];
};

constexpr Blanks make_blanks() {
    Blanks b{};
    for (int i = 0; i < 2 * kMaxIndent; ++i) b.text[i] = ' ';
    return b;
}

constexpr Blanks kBlanks = make_blanks();

bool is_declaration(mxml_node_t *node) {
    const char *name = mxmlGetElement(node);
    return name != nullptr && (name[0] == '?' || name[0] == '!');
}

int level(mxml_node_t *node) {
    int depth = 0;
    for (mxml_node_t *p = mxmlGetParent(node); p != nullptr; p = mxmlGetParent(p))
        if (mxmlGetType(p) == MXML_ELEMENT && !is_declaration(p)) ++depth;
    return depth < kMaxIndent ? depth : kMaxIndent;
}

bool has_child_elements(mxml_node_t *node) {
    for (mxml_node_t *c = mxmlGetFirstChild(node); c != nullptr; c = mxmlGetNextSibling(c))
        if (mxmlGetType(c) == MXML_ELEMENT) return true;
    return false;
}

// Two blanks per level, as the tail of one constant string.
const char *indent(mxml_node_t *node) { return kBlanks.text + 2 * (kMaxIndent - level(node)); }

} // namespace
} // namespace hostva

extern "C" VA_HOST_API const char *MXML_WhiteSpaceCB(mxml_node_t *node, int where) {
    using namespace hostva;
    if (node == nullptr || mxmlGetType(node) != MXML_ELEMENT) return nullptr;
    if (is_declaration(node)) return where == MXML_WS_AFTER_OPEN ? "\n" : nullptr;
    switch (where) {
        case MXML_WS_BEFORE_OPEN:
            return indent(node);
        case MXML_WS_AFTER_OPEN:
            return "\n"; // also after an empty element's " />"
        case MXML_WS_BEFORE_CLOSE:
            return has_child_elements(node) ? indent(node) : nullptr;
        case MXML_WS_AFTER_CLOSE:
            return "\n";
        default:
            return nullptr;
    }
}
