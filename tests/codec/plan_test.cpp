// The one traversal of an expanded list: the fast skip of groups that hold no
// delayed replication gives what the item-by-item walk gives, over nested
// regular and delayed replication.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <deque>
#include <string>
#include <vector>

#include "plan.h"

namespace {

using vorenk::Plan;
using vorenk::PlanItem;

struct Item {
    const char* code;
    int width;
    int infrowidth;
    int count;  // regular replication: the repetition count
    int group;  // replication: items in its group
    const char* unit;
};

// A hand-built list, freed with the fixture.
class ListFixture : public ::testing::Test {
protected:
    void build(const std::vector<Item>& items) {
        for (const Item& i : items) {
            DescriptorItem* d = static_cast<DescriptorItem*>(calloc(1, sizeof(DescriptorItem)));
            snprintf(d->code, sizeof d->code, "%s", i.code);
            snprintf(d->unit, sizeof d->unit, "%s", i.unit);
            d->width = i.width;
            d->infrowidth = i.infrowidth;
            d->power = i.count;
            d->newwidth = i.group;
            insert_into_descriptor_list(d, &s3_);
        }
    }
    void TearDown() override {
        for (DescriptorItem* d = s3_.pdescriptorHead; d != nullptr;) {
            DescriptorItem* n = d->next;
            free(d);
            d = n;
        }
    }
    Section3Info s3_{};
};

// Counts what a walk would read; delayed factors come from a queue, in the
// order the walk meets them.
struct Counter {
    bool fast;
    std::deque<long long> factors;
    unsigned long long bits = 0, values = 0, texts = 0, textBytes = 0;
    int elements = 0, skips = 0;

    int element(const PlanItem& it, int) {
        ++elements;
        bits += static_cast<unsigned long long>(it.width + it.infrowidth);
        values += it.infrowidth > 0 ? 2 : 1;
        if (it.kind == vorenk::ItemKind::Text) {
            texts += 1;
            textBytes += static_cast<unsigned long long>(it.width / 8);
        }
        return 0;
    }
    int factor(const PlanItem& it, int, long long* n) {
        *n = factors.front();
        factors.pop_front();
        bits += static_cast<unsigned long long>(it.width);
        values += 1;
        return 0;
    }
    int skip_static(const PlanItem& it, long long n, int) {
        if (!fast) return 0;
        ++skips;
        const unsigned long long k = static_cast<unsigned long long>(n);
        bits += k * it.repBits;
        values += k * it.repValues;
        texts += k * it.repTexts;
        textBytes += k * it.repTextBytes;
        return 1;
    }
};

TEST_F(ListFixture, FastSkipOfStaticGroupsCountsAsTheItemWalk) {
    build({
        {"001001", 7, 0, 0, 0, "Numeric"},        // 0
        {"102002", 0, 0, 2, 3, ""},               // 1: twice items 2-4
        {"012101", 16, 0, 0, 0, "K"},             // 2
        {"101003", 0, 0, 3, 1, ""},               // 3: three times item 4
        {"001015", 24, 0, 0, 0, "CCITT IA5"},     // 4: three-octet text
        {"101000", 8, 0, 0, 5, ""},               // 5: delayed, items 6-10
        {"012101", 16, 0, 0, 0, "K"},             // 6
        {"101000", 8, 0, 0, 1, ""},               // 7: delayed, item 8
        {"001001", 7, 0, 0, 0, "Numeric"},        // 8
        {"101002", 0, 0, 2, 1, ""},               // 9: twice item 10
        {"001002", 10, 4, 0, 0, "Numeric"},       // 10: with a 4-bit associated field
        {"012101", 16, 0, 0, 0, "K"},             // 11
    });
    Plan plan;
    ASSERT_EQ(vorenk::build_plan(&s3_, &plan), 0);
    ASSERT_EQ(plan.items.size(), 12u);
    // One repetition of each static group: 16 + 3 x 24 bits; 24; 10 + 4.
    EXPECT_TRUE(plan.items[1].groupStatic);
    EXPECT_EQ(plan.items[1].repBits, 88u);
    EXPECT_EQ(plan.items[1].repValues, 4u);
    EXPECT_EQ(plan.items[3].repBits, 24u);
    EXPECT_TRUE(plan.items[9].groupStatic);
    EXPECT_EQ(plan.items[9].repValues, 2u);
    EXPECT_FALSE(plan.items[5].groupStatic);

    // Factors in walk order: item 5 twice; item 7 three times in the first
    // repetition, none in the second.
    const std::deque<long long> factors = {2, 3, 0};
    Counter slow{false, factors};
    Counter fast{true, factors};
    ASSERT_EQ(vorenk::walk_items(plan, 0, plan.items.size(), slow, 0), 0);
    ASSERT_EQ(vorenk::walk_items(plan, 0, plan.items.size(), fast, 0), 0);
    EXPECT_TRUE(slow.factors.empty());
    EXPECT_TRUE(fast.factors.empty());

    // By hand: 7; 2 x 88; factor 8 + (16 + 8 + 3 x 7 + 2 x 14) + (16 + 8 + 2 x 14); 16.
    EXPECT_EQ(slow.bits, 332u);
    // 1; 2 x 4; 1 + (1 + 1 + 3 + 4) + (1 + 1 + 4); 1.
    EXPECT_EQ(slow.values, 26u);
    EXPECT_EQ(slow.texts, 6u);
    EXPECT_EQ(slow.textBytes, 18u);
    EXPECT_EQ(fast.bits, slow.bits);
    EXPECT_EQ(fast.values, slow.values);
    EXPECT_EQ(fast.texts, slow.texts);
    EXPECT_EQ(fast.textBytes, slow.textBytes);

    // The fast walk took item 1 once, item 7 in the first delayed repetition
    // (its group holds only item 8; with a factor of 0 there is nothing to
    // skip in the second) and item 9 in each, visiting only items 0, 6 (twice) and 11.
    EXPECT_EQ(fast.skips, 4);
    EXPECT_EQ(fast.elements, 4);
    // The item walk visits every element: 1 + 2 x 4 + (1 + 3 + 2) + (1 + 2) + 1.
    EXPECT_EQ(slow.elements, 19);
}

TEST_F(ListFixture, ZeroRepetitionsVisitNothingOfTheGroup) {
    build({
        {"101000", 8, 0, 0, 2, ""},
        {"102000", 0, 0, 0, 1, ""},  // regular, count 0
        {"001001", 7, 0, 0, 0, "Numeric"},
        {"012101", 16, 0, 0, 0, "K"},
    });
    Plan plan;
    ASSERT_EQ(vorenk::build_plan(&s3_, &plan), 0);
    for (bool f : {false, true}) {
        Counter c{f, {4}};
        ASSERT_EQ(vorenk::walk_items(plan, 0, plan.items.size(), c, 0), 0);
        // The factor, then four repetitions of a group whose only group is
        // repeated no time; the fast walk takes the four at once.
        EXPECT_EQ(c.bits, 8u + 16u) << f;
        EXPECT_EQ(c.values, 2u) << f;
        EXPECT_EQ(c.elements, 1) << f;
        EXPECT_EQ(c.skips, f ? 1 : 0) << f;
    }
}

}  // namespace
