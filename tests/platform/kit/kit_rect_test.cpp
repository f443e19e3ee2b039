/*
 * Checks rectangle and point arithmetic by value, without a screen or a port. The expected numbers
 * rest on one convention: right and bottom belong to the rectangle, so two rectangles that share
 * an edge still meet, and an empty result needs a right edge left of its left edge. The tests
 * share nothing but the field-by-field comparison in Same.
 */
#include <gtest/gtest.h>

#include "platform/kit/rect.h"

namespace {

bool Same(const Rect& a, const Rect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(Rect, SetRectOrdersCorners) {
  Rect r;
  // The axes are sorted separately: the second call has x in order already and swaps y alone.
  SetRect(&r, 100, 50, 20, 10);
  EXPECT_TRUE(Same(r, Rect{20, 10, 100, 50}));
  SetRect(&r, 5, 60, 30, 7);
  EXPECT_TRUE(Same(r, Rect{5, 7, 30, 60}));
}

TEST(Rect, SectRect) {
  struct Case {
    const char* name;
    Rect a, b;
    int met;
    Rect out;
  } cases[] = {
      {"overlap", {0, 0, 10, 10}, {5, 5, 20, 20}, 1, {5, 5, 10, 10}},
      {"inside", {0, 0, 100, 100}, {10, 20, 30, 40}, 1, {10, 20, 30, 40}},
      {"touching edge", {0, 0, 10, 10}, {10, 0, 20, 10}, 1, {10, 0, 10, 10}},
      {"apart", {0, 0, 10, 10}, {11, 0, 20, 10}, 0, {0, 0, -1, -1}},
      {"inverted", {10, 10, 0, 0}, {0, 0, 10, 10}, 0, {0, 0, -1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts with values no case expects, so a SectRect that left the result unwritten when
    // nothing meets would fail.
    Rect out{1, 2, 3, 4};
    EXPECT_EQ(SectRect(&c.a, &c.b, &out), c.met);
    EXPECT_TRUE(Same(out, c.out));
  }
  Rect a{0, 0, 10, 10};
  Rect b{5, 5, 20, 20};
  EXPECT_EQ(SectRect(&a, &b, &a), 1);  // the result may replace an input
  EXPECT_TRUE(Same(a, Rect{5, 5, 10, 10}));
}

TEST(Rect, PtInRectIncludesEveryEdge) {
  Rect r{10, 20, 30, 40};
  struct Case {
    int16_t x, y;
    bool in;
  } cases[] = {{10, 20, true}, {30, 40, true},  {10, 40, true},  {30, 20, true}, {20, 30, true},
               {9, 30, false}, {31, 30, false}, {20, 19, false}, {20, 41, false}};
  for (const Case& c : cases) {
    Point p{c.x, c.y};
    EXPECT_EQ(PtInRect(&p, &r), c.in) << c.x << "," << c.y;
  }
}

TEST(Rect, InsetOffsetAndDup) {
  Rect r{10, 10, 20, 20};
  // A positive inset moves each edge inwards, so the width shrinks by twice the amount, from 12 to
  // 18 here; a negative one undoes it.
  InsetRect(&r, 2, 3);
  EXPECT_TRUE(Same(r, Rect{12, 13, 18, 17}));
  InsetRect(&r, -2, -3);
  EXPECT_TRUE(Same(r, Rect{10, 10, 20, 20}));
  OffsetRect(&r, -15, 5);
  EXPECT_TRUE(Same(r, Rect{-5, 15, 5, 25}));
  // 32760 + 100 is past the int16_t limit of 32767. Both edges stop there, so the width is lost as
  // well.
  Rect far{32760, 0, 32767, 0};
  OffsetRect(&far, 100, 0);  // saturates instead of wrapping to the far left
  EXPECT_TRUE(Same(far, Rect{32767, 0, 32767, 0}));
  Rect copy;
  DupRect(&r, &copy);
  EXPECT_TRUE(Same(copy, r));
  Point p;
  SetPt(&p, 7, -9);
  EXPECT_EQ(p.x, 7);
  EXPECT_EQ(p.y, -9);
}

}  // namespace
