// Tests of the fixture builder (tests/support/fixture.h): text description
// to BUFR bytes through bufrenc, checked by decoding the bytes again.
#include <gtest/gtest.h>

#include "../support/test_messages.h"
#include "test_env.h"
#include "bufr.h"
#include "../support/fixture.h"

#include <cmath>
#include <string>
#include <vector>

using namespace vorenk::testing;
namespace fx = vorenk::fixture;

namespace {

// Every test needs the descriptor tables, because building, encoding and decoding all expand
// descriptors. A fatal failure in SetUp stops the test before its body runs.
class FixtureTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(testenv::load_tables()); }
};

// Right-pads s with blanks to exactly n characters, or cuts it to n. For example, "BEIJING"
// becomes 7 letters and 13 blanks, to fill the 20-octet text of 001015.
std::string pad(const std::string& s, size_t n) {
    std::string r = s;
    r.resize(n, ' ');
    return r;
}

// Decodes a copy, because bufrdec takes a non-const pointer; the caller's bytes stay as they were.
// A nonzero status fails the test, but the fatal assertion returns only from this helper.
void decode(const std::vector<unsigned char>& bytes, BufrMessage* m) {
    std::vector<unsigned char> copy(bytes);
    ASSERT_EQ(bufrdec(copy.data(), static_cast<int>(copy.size()), m), 0);
}

TEST_F(FixtureTest, LocalSectionMarkers) {
    std::vector<unsigned char> bytes;
    std::string error;
    ASSERT_EQ(fx::file_to_bufr(VORENK_SOURCE_DIR "/tests/data/fixture_local_sections.txt", &bytes,
                               &error),
              0)
        << error;
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "BUFR");
    // Octet 8 of Section 0 holds the edition, after "BUFR" and the three-octet total length, so
    // this checks that the fixture's edition reached the bytes.
    EXPECT_EQ(bytes[7], 4);

    OwnedMessage m;
    decode(bytes, m.get());
    // The fixture has no bulletin envelope, so the decoder leaves no heading.
    EXPECT_EQ(m->phead, nullptr);
    EXPECT_EQ(m->ksec1[2], 38);
    EXPECT_EQ(m->ksec1[7], 2);
    EXPECT_EQ(m->ksec1[9], 14);
    EXPECT_EQ(m->ksec1[10], 1);
    EXPECT_EQ(m->ksec1[11], 2024);
    EXPECT_EQ(m->ksec1[14], 12);
    EXPECT_EQ(m->sec3.subsetCount, 2);
    EXPECT_EQ(m->sec3.observe, 1);
    EXPECT_EQ(m->sec3.codeCount, 10);

    // record_walk gives one entry per reported descriptor, in order across both subsets. Each
    // entry holds its subset index, code, values and optional text.
    std::vector<WalkEntry> w;
    ASSERT_EQ(record_walk(m.get(), &w), 0);
    // Missing numbers come back as all ones in the element's width: 2^14−1, 2^16−1 and 2^12−1.
    const double miss14 = 16383, miss16 = 65535, miss12 = 4095;
    struct Want {
        int si;
        const char* code;
        double value;
        const char* text;  // NULL for numbers
    };
    const std::string name = pad("BEIJING", 20);
    // A missing text has each of its 20 octets set to 0xFF.
    const std::string missingName(20, '\xFF');
    // Subset 0 repeats 013011 three times under 101000. Subset 1 has a factor of 0, so it has no
    // 013011 entries and its part of the walk has 8 entries instead of 11.
    const Want want[] = {
        {0, "001001", 54, nullptr},     {0, "001002", 511, nullptr},
        {0, "001015", 0, name.c_str()}, {0, "002201", 1, nullptr},
        {0, "012101", 273.15, nullptr}, {0, "002201", 2, nullptr},
        {0, "101000", 3, nullptr},      {0, "013011", 0.5, nullptr},
        {0, "013011", 1.2, nullptr},    {0, "013011", miss14, nullptr},
        {0, "014194", 350, nullptr},    {1, "001001", 54, nullptr},
        {1, "001002", 401, nullptr},    {1, "001015", 0, missingName.c_str()},
        {1, "002201", 1, nullptr},      {1, "012101", miss16, nullptr},
        {1, "002201", 2, nullptr},      {1, "101000", 0, nullptr},
        {1, "014194", miss12, nullptr},
    };
    // The sizes must match before the loop indexes want by w's positions.
    ASSERT_EQ(w.size(), sizeof want / sizeof want[0]);
    for (size_t i = 0; i < w.size(); ++i) {
        SCOPED_TRACE("call " + std::to_string(i));
        EXPECT_EQ(w[i].si, want[i].si);
        EXPECT_EQ(w[i].code, want[i].code);
        if (want[i].text != nullptr) {
            ASSERT_TRUE(w[i].hasText);
            // Exactly 20 bytes are compared, so the 0xFF octets of a missing text are checked too.
            EXPECT_EQ(w[i].text, std::string(want[i].text, 20));
        } else {
            EXPECT_FALSE(w[i].hasText);
            // values.back() is the element's own value even when an associated field comes first
            // in values. The tolerance covers scaled values such as 273.15.
            EXPECT_NEAR(w[i].values.back(), want[i].value, 1e-9);
        }
    }
}

TEST_F(FixtureTest, EnvelopedMessage) {
    std::vector<unsigned char> bytes;
    std::string error;
    ASSERT_EQ(
        fx::file_to_bufr(VORENK_SOURCE_DIR "/tests/data/fixture_enveloped.txt", &bytes, &error), 0)
        << error;
    ASSERT_GT(bytes.size(), 51u);
    const std::string head(bytes.begin(), bytes.begin() + 47);
    char len[16];
    // The eight-digit length counts every byte after the first ten (the length itself and "00").
    // For example, 120 bytes in all give "00000110".
    snprintf(len, sizeof len, "%08d", static_cast<int>(bytes.size()) - 10);
    // The 47-byte heading is the length, "00", SOH and CR CR LF, then the five-digit sequence
    // number and CR CR LF, then the heading line and CR CR LF.
    EXPECT_EQ(head, std::string(len) + "00\x01\r\r\n00123\r\r\nISMD01 BABJ 030600 RRA\r\r\n");
    EXPECT_EQ(std::string(bytes.begin() + 47, bytes.begin() + 51), "BUFR");
    // The message ends with "7777", and the envelope adds CR CR LF and ETX after it.
    EXPECT_EQ(std::string(bytes.end() - 8, bytes.end()), std::string("7777\r\r\n\x03"));

    OwnedMessage m;
    decode(bytes, m.get());
    ASSERT_NE(m->phead, nullptr);
    EXPECT_EQ(m->phead->headlen, 47);
    // The sequence number "00123" is read as the number 123.
    EXPECT_EQ(m->phead->seqnum, 123);
    EXPECT_STREQ(reinterpret_cast<char*>(m->phead->ttaaii), "ISMD01");
    EXPECT_STREQ(reinterpret_cast<char*>(m->phead->cccc), "BABJ");
    EXPECT_STREQ(reinterpret_cast<char*>(m->phead->yygg), "030600");
    EXPECT_STREQ(reinterpret_cast<char*>(m->phead->bbb), "RRA");
    EXPECT_EQ(m->ksec0[2], 3);
    EXPECT_EQ(m->ksec1[0], 18);
    EXPECT_EQ(m->ksec1[11], 24);  // year of century in edition 3
    EXPECT_EQ(m->ksec1[14], 6);

    std::vector<WalkEntry> w;
    ASSERT_EQ(record_walk(m.get(), &w), 0);
    // Each entry of this one-subset message has a single value, compared in order with these nine.
    const double want[] = {54, 511, 2024, 5, 3, 6, 0, 101320, 273.15};
    ASSERT_EQ(w.size(), 9u);
    for (size_t i = 0; i < w.size(); ++i) EXPECT_NEAR(w[i].values[0], want[i], 1e-9) << i;

    // The encoded envelope decodes and encodes again to the same bytes.
    unsigned char* again = nullptr;
    int againLen = 0;
    // bufrenc allocates the output buffer and hands it to the caller, which releases it with free.
    ASSERT_EQ(bufrenc(m.get(), &again, &againLen), 0);
    EXPECT_EQ(std::vector<unsigned char>(again, again + againLen), bytes);
    free(again);
}

// build_message fills a BufrMessage without encoding it, and the factor of 101000 is read from the
// subset line. Subset 1, "1 2 10 11", gives 001001=1, factor 2, then 001002=10 and 11: four
// values. Subset 2, with factor 3, gives five. That makes nine in all, stored one subset after
// another.
TEST_F(FixtureTest, MessageLayoutMatchesTheDecoder) {
    const std::string text =
        "edition 4\n"
        "descriptors 001001 101000 031001 001002\n"
        "subset 1 2 10 11\n"
        "subset 2 3 20 21 22\n";
    OwnedMessage m;
    std::string error;
    ASSERT_EQ(fx::build_message(text, m.get(), &error), 0) << error;
    EXPECT_EQ(m->sec3.subsetCount, 2);
    EXPECT_EQ(m->sec4.valuesCount, 9);
    EXPECT_EQ(m->sec4.kdlen, 2);
    ASSERT_NE(m->sec4.subsetValsCount, nullptr);
    EXPECT_EQ(m->sec4.subsetValsCount[0], 4);
    EXPECT_EQ(m->sec4.subsetValsCount[1], 5);
    const double want[] = {1, 2, 10, 11, 2, 3, 20, 21, 22};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(m->sec4.values[i], want[i]) << i;
}

// 204008 adds an 8-bit associated field to each following element until 204000, but 031021 itself
// carries none. 205003 is 3 characters of text, so "AB" is padded with a blank, and "/" marks a
// missing value. Each subset gives three entries: 031021, 012101 with two values, and the text.
TEST_F(FixtureTest, AssociatedFieldsAndOperator205) {
    const std::string text =
        "edition 4\n"
        "descriptors 204008 031021 012101 204000 205003\n"
        "subset 1 7 273.15 \"AB\"   # 031021 has no associated field\n"
        "subset 1 / / /\n";
    std::vector<unsigned char> bytes;
    std::string error;
    ASSERT_EQ(fx::to_bufr(text, &bytes, &error), 0) << error;
    OwnedMessage m;
    decode(bytes, m.get());
    std::vector<WalkEntry> w;
    ASSERT_EQ(record_walk(m.get(), &w), 0);
    ASSERT_EQ(w.size(), 6u);
    EXPECT_EQ(w[0].code, "031021");
    // 031021 carries no associated field, so it reports a single value. 012101 reports the
    // associated field first, then the element.
    EXPECT_EQ(w[0].n, 1);
    EXPECT_EQ(w[1].code, "012101");
    EXPECT_EQ(w[1].n, 2);
    EXPECT_EQ(w[1].values[0], 7);
    EXPECT_NEAR(w[1].values[1], 273.15, 1e-9);
    EXPECT_EQ(w[2].code, "205003");
    EXPECT_EQ(w[2].text, "AB ");
    EXPECT_EQ(w[4].values[0], 255);    // missing associated field: all ones
    EXPECT_EQ(w[4].values[1], 65535);  // missing temperature
    EXPECT_EQ(w[5].text, std::string(3, '\xFF'));
}

// Each malformed description yields BUFR_E_MALFORMED, an error text naming the problem (and, in
// most cases, its line) and no bytes.
TEST_F(FixtureTest, DescriptionErrorsNameTheLine) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"descriptors 001001\nsubset 1\n", "'edition' is missing"},
        {"edition 4\nsubset 1\n", "'descriptors' is missing"},
        {"edition 4\ncolour 3\n", "line 2: unknown keyword 'colour'"},
        {"edition 5\n", "line 1: edition must be 2, 3 or 4"},
        {"edition 4\ndescriptors 1001\n", "line 2: a descriptor is six digits"},
        {"edition 4\ndescriptors 001001\n12\n", "line 3: values before the first 'subset'"},
        {"edition 4\ndescriptors 001001 001002\nsubset 1\n", "ends before the value of 001002"},
        {"edition 4\ndescriptors 001001\nsubset 1 2\n", "line 3: subset 1 has 1 values too many"},
        {"edition 4\ndescriptors 001001\nsubset \"A\"\n", "line 3: 001001 takes a number"},
        {"edition 4\ndescriptors 001015\nsubset 12\n", "line 3: 001015 takes a quoted text"},
        {"edition 4\ndescriptors 001015\nsubset \"ABCDEFGHIJKLMNOPQRSTU\"\n",
         "line 3: text longer than the 20 octets of 001015"},
        {"edition 4\ndescriptors 001015\nsubset \"AB\n", "line 3: text without its closing"},
        {"edition 4\ndescriptors 101000 031001 001001\nsubset 1.5 1\n",
         "line 3: replication factor of 101000 must be a whole number"},
        {"edition 4\nenvelope ISMD011 BABJ 030600\n", "line 2: envelope heading"},
        {"edition 4\ndate 2024/05/03 12:00\n", "line 2: date is YYYY-MM-DD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<unsigned char> bytes;
        std::string error;
        EXPECT_EQ(fx::to_bufr(c.text, &bytes, &error), BUFR_E_MALFORMED);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // Nothing is written to bytes when the description is rejected.
        EXPECT_TRUE(bytes.empty());
    }
}

// Failures after parsing return the codec's own status rather than BUFR_E_MALFORMED, and a fixture
// file that cannot be opened gives BUFR_E_OPEN_FILE_FAIL.
TEST_F(FixtureTest, ExpansionAndEncodingFailuresGiveTheCodecStatus) {
    std::vector<unsigned char> bytes;
    std::string error;
    // 001250 is in no table.
    EXPECT_EQ(fx::to_bufr("edition 4\ndescriptors 001250\nsubset 1\n", &bytes, &error),
              BUFR_E_ELEDES_NOT_FOUND);
    // Sub-centre 70000 does not fit its 16 bits: the encoder refuses it.
    EXPECT_LT(
        fx::to_bufr("edition 4\nsubcentre 70000\ndescriptors 001001\nsubset 1\n", &bytes, &error),
        -5);
    // The bytes are still empty after both failing calls.
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(fx::file_to_bufr("/nonexistent/fixture.txt", &bytes, &error), BUFR_E_OPEN_FILE_FAIL);
}

}  // namespace
