// Shared pieces of the public parameter-text tests: records on the heap, texts
// read and written through a library's entry points, and small fixtures.
#ifndef TESTS_SUPPORT_API_PARAM_TEXT_H
#define TESTS_SUPPORT_API_PARAM_TEXT_H

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "qcv_geometry.h"

namespace oqetest {

// Records are large: kept on the heap, zeroed so that unread slots compare.
template <class Record>
std::unique_ptr<Record> zeroed() {
    auto r = std::make_unique<Record>();
    std::memset(r.get(), 0, sizeof *r);
    return r;
}

// The text read into a copy of start (or into a zeroed record); the read
// must succeed.
template <class Record>
std::unique_ptr<Record> parsed(int32_t (*parse)(const char *, Record *), const std::string &text,
                               const Record *start = nullptr) {
    auto r = zeroed<Record>();
    if (start != nullptr) *r = *start;
    EXPECT_EQ(parse(text.c_str(), r.get()), 1) << text;
    return r;
}

template <class Record>
std::string packed(int32_t (*packet)(const Record *, char *, int32_t), const Record &r) {
    std::string text(0x40000, '\0');
    EXPECT_EQ(packet(&r, text.data(), static_cast<int32_t>(text.size())), 1);
    text.resize(std::strlen(text.c_str()));
    return text;
}

// A text of the given root holding only these <func> elements.
inline std::string with_funcs(const std::string &root, const std::string &funcs) {
    return "<" + root + "><Application><functions><funcs>" + funcs +
           "</funcs></functions></Application></" + root + ">";
}

inline std::string func(const std::string &name, const std::string &rules) {
    return "<func><name value=\"" + name + "\" /><enable value=\"1\" /><level value=\"2\" />" +
           rules + "</func>";
}

// The region of the default texts: the whole 352 x 288 frame.
inline void expect_full_frame(const QCV_POLYGON &region) {
    ASSERT_EQ(region.count, 4);
    const QPOINT corners[] = {{0, 0}, {351, 0}, {351, 287}, {0, 287}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(region.point[i].x, corners[i].x);
        EXPECT_EQ(region.point[i].y, corners[i].y);
    }
}

inline void expect_line(const QCV_LINE &l, int16_t xs, int16_t ys, int16_t xe, int16_t ye) {
    EXPECT_EQ(l.xs, xs);
    EXPECT_EQ(l.ys, ys);
    EXPECT_EQ(l.xe, xe);
    EXPECT_EQ(l.ye, ye);
}

// Every text must be refused, leaving a record of arbitrary bytes as it was.
template <class Record>
void expect_refused(int32_t (*parse)(const char *, Record *), const char *text) {
    auto r = zeroed<Record>();
    std::memset(r.get(), 0x42, sizeof *r);
    auto before = zeroed<Record>();
    std::memcpy(before.get(), r.get(), sizeof *r);
    EXPECT_EQ(parse(text, r.get()), 0) << (text != nullptr ? text : "(null)");
    EXPECT_EQ(std::memcmp(r.get(), before.get(), sizeof *r), 0) << (text ? text : "(null)");
}

} // namespace oqetest

#endif
