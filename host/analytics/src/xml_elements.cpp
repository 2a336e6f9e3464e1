// Element readers and writers on Mini-XML nodes.
#include <cmath>
#include <cstring>

#include <mxml.h>

#include "number_text.h"
#include "va_element.h"
#include "xml_tree.h"

namespace hostva {

// Looks at direct children only and returns the first match. The type is tested before the name
// because text nodes between elements have no element name.
mxml_node_t *child_element(mxml_node_t *parent, const char *name) {
    if (parent == nullptr || name == nullptr) return nullptr;
    for (mxml_node_t *n = mxmlGetFirstChild(parent); n != nullptr; n = mxmlGetNextSibling(n))
        if (mxmlGetType(n) == MXML_ELEMENT && std::strcmp(mxmlGetElement(n), name) == 0) return n;
    return nullptr;
}

// Starts behind the node itself, so feeding each result back in visits every later sibling of that
// name once.
mxml_node_t *next_element(mxml_node_t *node, const char *name) {
    if (node == nullptr || name == nullptr) return nullptr;
    for (mxml_node_t *n = mxmlGetNextSibling(node); n != nullptr; n = mxmlGetNextSibling(n))
        if (mxmlGetType(n) == MXML_ELEMENT && std::strcmp(mxmlGetElement(n), name) == 0) return n;
    return nullptr;
}

namespace {

// The element named `name` under elem, or elem itself for a null name.
mxml_node_t *target(mxml_node_t *elem, const char *name) {
    return name == nullptr ? elem : child_element(elem, name);
}

// A missing element and a missing attribute both give null, which the number readers refuse, so
// callers need no check of their own. The text belongs to the node and lives no longer than it.
const char *attribute(mxml_node_t *elem, const char *name, const char *attr) {
    mxml_node_t *e = target(elem, name);
    return e == nullptr ? nullptr : mxmlElementGetAttr(e, attr);
}

// A decimal integer in [lo, hi]; false leaves *out as it was.
bool parse_integer(const char *text, long long lo, long long hi, long long *out) {
    long long v = 0;
    // The range is tested on the wide value, before any narrowing.
    if (!read_integer(text, &v) || v < lo || v > hi) return false;
    *out = v;
    return true;
}

bool parse_float(const char *text, float *out) {
    float v = 0;
    // A value the engines could not convert back to integers is refused.
    if (!read_float(text, &v) || !std::isfinite(v)) return false;
    *out = v;
    return true;
}

// The length of the text cut to at most `limit` bytes, never inside a UTF-8
// sequence: a cut name or path stays well-formed text.
size_t utf8_prefix(const char *text, size_t limit) {
    // A continuation byte is 10xxxxxx.
    constexpr unsigned kContinuationMask = 0xC0, kContinuation = 0x80;
    // When n equals the limit, the text has at least that many bytes and text[n] can be read. With
    // "a" followed by the two bytes C3 A9 and a limit of 2, text[2] is a continuation byte, so n
    // steps back to 1 and the whole character is dropped. With a limit of 1, text[1] is a lead
    // byte and the cut stays.
    size_t n = strnlen(text, limit);
    if (n == limit && text[n] != '\0')
        while (n > 0 && (static_cast<unsigned char>(text[n]) & kContinuationMask) == kContinuation)
            --n;
    return n;
}

// The caller passes the bounds that suit Int. On failure *out keeps its value, so a default set
// beforehand survives a missing or unfit text.
template <class Int>
int32_t store_integer(const char *text, long long lo, long long hi, Int *out) {
    // Left unset because it is read only after parse_integer has succeeded and filled it.
    long long v;
    if (out == nullptr || !parse_integer(text, lo, hi, &v)) return 0;
    *out = static_cast<Int>(v);
    return 1;
}

int32_t store_float(const char *text, float *out) {
    return out != nullptr && parse_float(text, out) ? 1 : 0;
}

// Accepting a null element lets the append helpers pass on a failed creation unchecked. Mini-XML
// copies the value, so a temporary string will do.
void set_attr(mxml_node_t *e, const char *attr, const std::string &text) {
    if (e != nullptr && attr != nullptr) mxmlElementSetAttr(e, attr, text.c_str());
}

// Adds a new element on every call, even when the parent already has one of that name;
// child_element would then find the earlier one.
mxml_node_t *append_value(mxml_node_t *parent, const char *name, const std::string &text) {
    mxml_node_t *e = AppendElement(parent, name);
    set_attr(e, "value", text);
    return e;
}

// Creates no element, unlike append_value: the attribute goes on elem itself or on its first child
// of that name. Without such a child nothing is written and the result is null.
mxml_node_t *append_attr(mxml_node_t *elem, const char *name, const char *attr,
                         const std::string &text) {
    mxml_node_t *e = target(elem, name);
    set_attr(e, attr, text);
    return e;
}

// Held as long long so that they compare with the parsed value without conversion. 40000 is thus
// refused for a 16-bit field instead of wrapping to -25536.
constexpr long long kI16Min = -32768, kI16Max = 32767;
constexpr long long kI32Min = INT32_MIN, kI32Max = INT32_MAX;
constexpr long long kU32Max = UINT32_MAX;

} // namespace
} // namespace hostva

using namespace hostva;

extern "C" {

VA_HOST_API mxml_node_t *QueryElement(mxml_node_t *parent, const char *name) {
    return child_element(parent, name);
}

VA_HOST_API mxml_node_t *FindNextElement(mxml_node_t *elem, const char *name) {
    return next_element(elem, name);
}

VA_HOST_API int32_t QueryElemWithValueInteger(mxml_node_t *elem, const char *name, int32_t *out) {
    return store_integer(attribute(elem, name, "value"), kI32Min, kI32Max, out);
}

// The cast in store_integer turns -1 into 4294967295; anything below -2147483648 or above
// 4294967295 is refused.
VA_HOST_API int32_t QueryElemWithValueUInteger(mxml_node_t *elem, const char *name, uint32_t *out) {
    // Negative 32-bit values are taken in two's complement (-1 is all bits).
    return store_integer(attribute(elem, name, "value"), kI32Min, kU32Max, out);
}

VA_HOST_API int32_t QueryElemWithValueFloat(mxml_node_t *elem, const char *name, float *out) {
    return store_float(attribute(elem, name, "value"), out);
}

// size counts the terminator. A text that is too long is cut and still returns 1, so the result
// does not tell whether all of it fitted.
VA_HOST_API int32_t QueryElemWithValueString(mxml_node_t *elem, const char *name, char *out,
                                             int32_t size) {
    const char *text = attribute(elem, name, "value");
    if (text == nullptr || out == nullptr || size <= 0) return 0;
    // One byte is held back for the terminator; a size of 1 therefore yields an empty text.
    const size_t n = utf8_prefix(text, static_cast<size_t>(size) - 1);
    std::memcpy(out, text, n);
    out[n] = '\0';
    return 1;
}

VA_HOST_API int32_t QueryElemWithAttrShort(mxml_node_t *elem, const char *name, const char *attr,
                                           int16_t *out) {
    return store_integer(attribute(elem, name, attr), kI16Min, kI16Max, out);
}

VA_HOST_API int32_t QueryElemWithAttrInteger(mxml_node_t *elem, const char *name, const char *attr,
                                             int32_t *out) {
    return store_integer(attribute(elem, name, attr), kI32Min, kI32Max, out);
}

VA_HOST_API int32_t QueryElemWithAttrFloat(mxml_node_t *elem, const char *name, const char *attr,
                                           float *out) {
    return store_float(attribute(elem, name, attr), out);
}

// Returns 1 once the element is there, whatever its attributes hold. A coordinate that is missing
// or outside 16 bits keeps its earlier value, so the caller should fill the line with defaults
// first.
VA_HOST_API int32_t QueryElementLine(mxml_node_t *parent, const char *name, QCV_LINE *line) {
    mxml_node_t *e = child_element(parent, name);
    if (e == nullptr || line == nullptr) return 0;
    // The null name makes e itself the target rather than a child of it.
    QueryElemWithAttrShort(e, nullptr, "xs", &line->xs);
    QueryElemWithAttrShort(e, nullptr, "ys", &line->ys);
    QueryElemWithAttrShort(e, nullptr, "xe", &line->xe);
    QueryElemWithAttrShort(e, nullptr, "ye", &line->ye);
    return 1;
}

// An element without points gives a count of 0 and still returns 1. Points beyond
// QCV_POLYGON_MAX_POINTS are ignored.
VA_HOST_API int32_t QueryElementPolygon(mxml_node_t *parent, const char *name, QCV_POLYGON *poly) {
    mxml_node_t *e = child_element(parent, name);
    if (e == nullptr || poly == nullptr) return 0;
    int32_t count = 0;
    for (mxml_node_t *p = child_element(e, "point"); p != nullptr && count < QCV_POLYGON_MAX_POINTS;
         p = next_element(p, "point")) {
        // A point with an unfit or missing coordinate is counted all the same and keeps what the
        // array held there.
        QueryElemWithAttrShort(p, nullptr, "x", &poly->point[count].x);
        QueryElemWithAttrShort(p, nullptr, "y", &poly->point[count].y);
        ++count;
    }
    poly->count = count;
    return 1;
}

// A null parent is refused because Mini-XML would take it as "no parent" and make a loose node
// that no tree frees. Otherwise the new node belongs to the parent's tree.
VA_HOST_API mxml_node_t *AppendElement(mxml_node_t *parent, const char *name) {
    return parent == nullptr || name == nullptr ? nullptr : mxmlNewElement(parent, name);
}

VA_HOST_API mxml_node_t *AppendElemWithValueInteger(mxml_node_t *parent, const char *name,
                                                    int32_t value) {
    return append_value(parent, name, decimal_text(value));
}

VA_HOST_API mxml_node_t *AppendElemWithValueUInteger(mxml_node_t *parent, const char *name,
                                                     uint32_t value) {
    // The value widens to long long, so 4294967295 is written as such and not as -1.
    return append_value(parent, name, decimal_text(value));
}

VA_HOST_API mxml_node_t *AppendElemWithValueFloat(mxml_node_t *parent, const char *name,
                                                  float value) {
    // float_text picks digits that read back as the same float, so writing and reading again does
    // not make a value drift.
    return append_value(parent, name, float_text(value));
}

VA_HOST_API mxml_node_t *AppendElemWithValueString(mxml_node_t *parent, const char *name,
                                                   const char *value) {
    // A std::string must not be built from a null pointer, so a null value is written as an empty
    // one.
    return append_value(parent, name, value != nullptr ? value : "");
}

VA_HOST_API mxml_node_t *AppendElemWithAttrShort(mxml_node_t *elem, const char *name,
                                                 const char *attr, int16_t value) {
    return append_attr(elem, name, attr, decimal_text(value));
}

VA_HOST_API mxml_node_t *AppendElemWithAttrInteger(mxml_node_t *elem, const char *name,
                                                   const char *attr, int32_t value) {
    return append_attr(elem, name, attr, decimal_text(value));
}

VA_HOST_API mxml_node_t *AppendElemWithAttrFloat(mxml_node_t *elem, const char *name,
                                                 const char *attr, float value) {
    return append_attr(elem, name, attr, float_text(value));
}

// With a null line the element is still created and returned, only without coordinates.
VA_HOST_API mxml_node_t *AppendElementLine(mxml_node_t *parent, const char *name,
                                           const QCV_LINE *line) {
    mxml_node_t *e = AppendElement(parent, name);
    if (e == nullptr || line == nullptr) return e;
    AppendElemWithAttrShort(e, nullptr, "xs", line->xs);
    AppendElemWithAttrShort(e, nullptr, "ys", line->ys);
    AppendElemWithAttrShort(e, nullptr, "xe", line->xe);
    AppendElemWithAttrShort(e, nullptr, "ye", line->ye);
    return e;
}

VA_HOST_API mxml_node_t *AppendElementPolygon(mxml_node_t *parent, const char *name,
                                              const QCV_POLYGON *poly) {
    mxml_node_t *e = AppendElement(parent, name);
    if (e == nullptr || poly == nullptr) return e;
    // Caps the count at the size the reader accepts, which also keeps the loop inside the point
    // array. A negative count passes through and simply writes no points.
    const int32_t count =
        poly->count < QCV_POLYGON_MAX_POINTS ? poly->count : QCV_POLYGON_MAX_POINTS;
    for (int32_t i = 0; i < count; ++i) {
        mxml_node_t *p = AppendElement(e, "point");
        AppendElemWithAttrShort(p, nullptr, "x", poly->point[i].x);
        AppendElemWithAttrShort(p, nullptr, "y", poly->point[i].y);
    }
    return e;
}

} // extern "C"
