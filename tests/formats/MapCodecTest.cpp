// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <random>

#include "formats/MapCodec.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Words = std::vector<std::uint16_t>;

// Checks the two-layer packing of a map plane, 4096 words to bytes and back. The inner layer,
// RLEW, starts with the plane's byte length 8192 and writes runs as tag 0xABCD, count, value; the
// outer layer starts with the byte length of the RLEW data and may replace words by references to
// earlier ones. FromWords and Wrap build streams by hand, low byte first, which CompressPlane must
// match exactly and ExpandPlane must undo. Streams with references or broken data are given to
// ExpandPlane alone, which always has to return a whole plane.
Bytes FromWords(const Words& words) {
    Bytes b;
    for (std::uint16_t w : words) {
        b.push_back(w & 0xFF);
        b.push_back(w >> 8);
    }
    return b;
}

// Outer layer around RLEW words, without any reference.
Bytes Wrap(const Words& rlew) {
    // The length counts the bytes after itself, so three RLEW words give 6. Words are not escaped
    // here, so rlew must not hold one with a high byte of 0xA7 or 0xA8.
    Bytes out = FromWords({static_cast<std::uint16_t>(2 * rlew.size())});
    const Bytes body = FromWords(rlew);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

Plane Expand(const Bytes& b) { return ExpandPlane(b.data(), b.size()); }

Plane Filled(std::uint16_t v) {
    Plane p;
    p.fill(v);
    return p;
}

TEST(CompressPlane, WorkedExampleOfFirstRowOnes) {
    Plane p = Filled(0);
    for (int x = 0; x < 64; ++x)
        p[x] = 1;
    // Seven words follow the length, hence 14. 64 ones and 4032 zeros add up to the 4096 cells.
    const Bytes expected = FromWords({14, 8192, 0xABCD, 64, 1, 0xABCD, 4032, 0});
    EXPECT_EQ(CompressPlane(p), expected);
    EXPECT_EQ(Expand(expected), p);
}

TEST(CompressPlane, WholePlaneOfOneValueIsOneTriple) {
    const Bytes b = CompressPlane(Filled(7));
    EXPECT_EQ(b, FromWords({8, 8192, 0xABCD, 4096, 7}));
    EXPECT_EQ(b.size(), 10u);
}

// A triple takes three words, so it only saves room from a run of 4 on. The tag value is the
// exception: as a literal it would be read as the start of a triple, so even a single one is
// written as a triple.
TEST(CompressPlane, RunRules) {
    struct Case {
        const char* what;
        Words head;      // plane starts with these values, rest 0xFFFF... then zeros
        Words expected;  // RLEW words produced for the head
    };
    // Each head is followed by value 9 so that the run ends; the tail is a run of zeros.
    const Case cases[] = {
        {"run of 3 stays literal", {5, 5, 5}, {5, 5, 5}},
        {"run of 4 becomes a triple", {5, 5, 5, 5}, {0xABCD, 4, 5}},
        {"single tag value is a triple of count 1", {0xABCD}, {0xABCD, 1, 0xABCD}},
        {"two tag values are one triple", {0xABCD, 0xABCD}, {0xABCD, 2, 0xABCD}},
        {"run of 1 and 2", {3, 4, 4}, {3, 4, 4}},
    };
    for (const Case& c : cases) {
        Plane p = Filled(0);
        std::size_t i = 0;
        for (std::uint16_t v : c.head)
            p[i++] = v;
        // Ends the head's run. After this i counts the head and the 9, so a head of 3 leaves a
        // tail of 4096 - 4 = 4092 zeros.
        p[i++] = 9;
        Words rlew = {8192};
        rlew.insert(rlew.end(), c.expected.begin(), c.expected.end());
        rlew.push_back(9);
        rlew.insert(rlew.end(), {0xABCD, static_cast<std::uint16_t>(4096 - i), 0});
        EXPECT_EQ(CompressPlane(p), Wrap(rlew)) << c.what;
        EXPECT_EQ(Expand(CompressPlane(p)), p) << c.what;
    }
}

TEST(CompressPlane, RunsCrossRowEnds) {
    Plane p = Filled(0);
    // Cells 60 to 69 lie on both sides of the row end at 64, yet they must give one run of 10.
    for (int i = 60; i < 70; ++i)
        p[i] = 2;
    const Words rlew = {8192, 0xABCD, 60, 0, 0xABCD, 10, 2, 0xABCD, 4096 - 70, 0};
    EXPECT_EQ(CompressPlane(p), Wrap(rlew));
}

TEST(CompressPlane, EscapesWordsThatLookLikeReferences) {
    Plane p = Filled(0);
    p[0] = 0xA7FF;
    p[1] = 0xA800;
    p[2] = 0xA805;
    const Bytes b = CompressPlane(p);
    // Outer length counts the RLEW bytes, not the escape bytes.
    ASSERT_GE(b.size(), 2u);
    // Seven words make an outer length of 14, though three escape bytes bring the data after it to
    // 17.
    const Words rlew = {8192, 0xA7FF, 0xA800, 0xA805, 0xABCD, 4093, 0};
    EXPECT_EQ(b[0] | (b[1] << 8), 2 * rlew.size());
    // After 8192, each escaped word is a count of 0, its high byte, then its low byte: 0xA7FF
    // becomes 00 A7 FF.
    const Bytes head = {0x00, 0x20, 0x00, 0xA7, 0xFF, 0x00, 0xA8, 0x00, 0x00, 0xA8, 0x05};
    EXPECT_TRUE(std::equal(head.begin(), head.end(), b.begin() + 2));
    EXPECT_EQ(Expand(b), p);
}

TEST(CompressPlane, RoundTripsEveryValueAndRunLength) {
    // The fixed seed gives the same planes on each run, so a failing round can be repeated.
    std::mt19937 rng(1234);
    // Mixes ordinary codes with the RLEW tag and words that look like references, so that both
    // kinds of escape meet runs.
    const std::uint16_t palette[] = {0, 1, 90, 106, 0xABCD, 0xA700, 0xA7A7, 0xA8FF, 0xA8A8, 0xFFFF};
    for (int round = 0; round < 50; ++round) {
        Plane p;
        for (std::size_t i = 0; i < p.size();) {
            const std::uint16_t v = palette[rng() % std::size(palette)];
            // Odd rounds use runs of up to 700 values, even rounds runs of 1 to 6, around the
            // limit of 4 where triples begin.
            std::size_t run = 1 + rng() % (round % 2 ? 700 : 6);
            for (; run > 0 && i < p.size(); --run)
                p[i++] = v;
        }
        ASSERT_EQ(Expand(CompressPlane(p)), p) << "round " << round;
    }
}

// Carmack references as another tool writes them.
TEST(ExpandPlane, NearAndFarReferencesIncludingOverlap) {
    // RLEW data: 8192, 1, 2, 3, 1, 2, 3, 5 x 6, 2, 3, then a run of zeros to the end.
    Bytes in = FromWords({0, 8192, 1, 2, 3});
    // The leading length is still 0 here and is filled in once the number of words is known.
    in.insert(in.end(), {0x03, 0xA7, 0x03});  // near: 3 words from 3 back
    const Bytes five = FromWords({5});
    in.insert(in.end(), five.begin(), five.end());
    // The source is the single word just written, so the copy must go forward one word at a time,
    // each new five feeding the next.
    in.insert(in.end(), {0x05, 0xA7, 0x01});        // near overlapping its output: 5 more fives
    // The position counts from the start of the RLEW data with 8192 as word 0, so word 2 is the
    // value 2 and the copy gives 2, 3.
    in.insert(in.end(), {0x02, 0xA8, 0x02, 0x00});  // far: 2 words from word 2
    const int values = 3 + 3 + 6 + 2;
    const Bytes tail = FromWords({0xABCD, static_cast<std::uint16_t>(4096 - values), 0});
    in.insert(in.end(), tail.begin(), tail.end());
    // One length word, 14 values and the final triple make 18 words, so the outer length is 36.
    const std::uint16_t rlewWords = 1 + values + 3;
    in[0] = (2 * rlewWords) & 0xFF;
    in[1] = (2 * rlewWords) >> 8;

    const Plane p = Expand(in);
    const Words expected = {1, 2, 3, 1, 2, 3, 5, 5, 5, 5, 5, 5, 2, 3};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(p[i], expected[i]) << "value " << i;
    for (std::size_t i = expected.size(); i < p.size(); ++i)
        ASSERT_EQ(p[i], 0) << "value " << i;
}

TEST(ExpandPlane, CountZeroFormIsALiteral) {
    // The length promises four words but only three follow; the cells without data stay 0.
    Bytes in = FromWords({8, 8192});
    in.insert(in.end(), {0x00, 0xA7, 0x42, 0x00, 0xA8, 0x17});
    const Plane p = Expand(in);
    EXPECT_EQ(p[0], 0xA742);
    EXPECT_EQ(p[1], 0xA817);
    EXPECT_EQ(p[2], 0);
}

// Whatever was decoded before the fault is kept and the rest of the plane is 0. For example, a
// count of 255 with room for one more word copies one 6 and stops, and an odd length of 5 gives
// two whole words, 8192 and 3.
TEST(ExpandPlane, MalformedInputStaysInsideItsBuffers) {
    struct Case {
        const char* what;
        Bytes input;
        Words prefix;  // first values expected; the rest of the plane is 0
    };
    const Case cases[] = {
        {"empty input", {}, {}},
        {"one byte", {0x10}, {}},
        {"length word only", FromWords({64}), {}},
        {"outer length far beyond the data", FromWords({65534, 8192, 4, 4}), {4, 4}},
        {"odd outer length", FromWords({5, 8192, 3, 3}), {3}},
        {"near reference before the start", Bytes{0x08, 0x00, 0x00, 0x20, 0x06, 0x00, 0x02, 0xA7, 0x05}, {6}},
        {"far reference past the output", Bytes{0x10, 0x00, 0x00, 0x20, 0x06, 0x00, 0x04, 0xA8, 0x00, 0x40}, {6}},
        {"reference count past the output", Bytes{0x06, 0x00, 0x00, 0x20, 0x06, 0x00, 0xFF, 0xA7, 0x01}, {6, 6}},
        {"input ends inside a near reference", Bytes{0x08, 0x00, 0x00, 0x20, 0x06, 0x00, 0x02, 0xA7}, {6}},
        {"input ends inside a far reference", Bytes{0x08, 0x00, 0x00, 0x20, 0x06, 0x00, 0x02, 0xA8, 0x01}, {6}},
        {"input ends inside a literal", Bytes{0x08, 0x00, 0x00, 0x20, 0x06}, {}},
        {"count-0 form without its byte", Bytes{0x08, 0x00, 0x00, 0x20, 0x00, 0xA7}, {}},
        {"RLEW run past 4096 is cut", Wrap({8192, 0xABCD, 9000, 3}), Words(4096, 3)},
        {"RLEW tag without count and value", Wrap({8192, 1, 0xABCD}), {1}},
        {"RLEW tag without value", Wrap({8192, 1, 0xABCD, 5}), {1}},
        {"RLEW data longer than a plane",
         [&] {
             // 5000 literals after the length word, of which the plane can take only the first
             // 4096.
             Words w = {8192};
             w.insert(w.end(), 5000, 2);
             return Wrap(w);
         }(),
         Words(4096, 2)},
        {"complete fill for reference", Wrap({8192, 0xABCD, 4096, 7}), Words(4096, 7)},
    };
    for (const Case& c : cases) {
        const Plane p = Expand(c.input);
        // Compares all 4096 cells, so a stray value behind the expected prefix fails as well.
        Plane expected = Filled(0);
        std::copy(c.prefix.begin(), c.prefix.end(), expected.begin());
        EXPECT_EQ(p, expected) << c.what;
    }
}

}  // namespace
