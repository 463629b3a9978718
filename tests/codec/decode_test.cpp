// Message decoding: envelope, sections 0 to 4, section-4 values and the walk.
#include <gtest/gtest.h>
#include <math.h>

#include <string>
#include <vector>

#include "bufr.h"
#include "bufrdec.h"
#include "test_env.h"

using testenv::envelope;
using testenv::LogCapture;
using testenv::make_message;
using testenv::pack_bits;

namespace {

using Bytes = std::vector<unsigned char>;

struct Decoded {
    BufrMessage m;
    int status;
    explicit Decoded(Bytes bytes) : buf(std::move(bytes)) {
        testenv::load_tables();
        status = bufrdec(buf.data(), static_cast<int>(buf.size()), &m);
    }
    ~Decoded() { free_bufrmsg(&m); }
    Bytes buf;
};

// One subset of 001001 (7 bits) = 10 and 012001 (12 bits, scale 1) = 273.1.
Bytes simple_message(int edition = 4) {
    return make_message({1001, 12001}, pack_bits({{10, 7}, {2731, 12}}), 1, 0x80, edition);
}

struct Call {
    std::string code;
    int n;
    std::vector<double> v;
    std::string text;
    int si;
};

struct Recorder {
    std::vector<Call> calls;
    int stopAt = -1;       // call index whose result is `stopResult`
    int stopResult = 0;

    static int cb(double* value, int n, char* cval, int cvallen, DescriptorItem* pdes, int si,
                  void* pother) {
        Recorder* r = static_cast<Recorder*>(pother);
        Call c{pdes->code, n, std::vector<double>(value, value + n),
               cval ? std::string(cval, static_cast<size_t>(cvallen)) : std::string(), si};
        r->calls.push_back(c);
        return static_cast<int>(r->calls.size()) - 1 == r->stopAt ? r->stopResult : 0;
    }
};

// ---- envelope and sections ---------------------------------------------------------------

TEST(Decode, BareMessageHasNoHeadAndLogsIt) {
    LogCapture log;
    Decoded d(simple_message());
    ASSERT_EQ(d.status, 0);
    EXPECT_EQ(d.m.phead, nullptr);
    EXPECT_TRUE(log.contains("<W> No head information\n"));
    EXPECT_EQ(d.m.ksec0[0], 8);
    EXPECT_EQ(d.m.ksec0[1], static_cast<int>(d.buf.size()));
    EXPECT_EQ(d.m.ksec0[2], 4);
    ASSERT_EQ(d.m.sec4.valuesCount, 2);
    EXPECT_DOUBLE_EQ(d.m.sec4.values[0], 10);
    EXPECT_DOUBLE_EQ(d.m.sec4.values[1], 273.1);
}

TEST(Decode, EnvelopeHeadingFields) {
    struct Case {
        const char* heading;
        const char* ttaaii;
        const char* cccc;
        const char* yygg;
        const char* bbb;
    } cases[] = {
        {"ISMD01 EDZW 031200", "ISMD01", "EDZW", "031200", ""},
        {"ISMD01 EDZW 031200 RRA", "ISMD01", "EDZW", "031200", "RRA"},
        {"ISMD01X EDZWX 0312001 RRAX", "ISMD01", "EDZW", "031200", "RRA"},  // cut to size
        {"ISMD01 EDZW", "", "", "", ""},                                    // two fields
        {"A B C D E", "", "", "", ""},                                      // five fields
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        Bytes msg = simple_message();
        Decoded d(envelope(c.heading, msg, "00042"));
        ASSERT_EQ(d.status, 0);
        ASSERT_NE(d.m.phead, nullptr);
        EXPECT_EQ(d.m.phead->headlen, static_cast<int>(d.buf.size() - msg.size() - 4));
        EXPECT_EQ(d.m.phead->msglen, static_cast<int>(d.buf.size() - 10));
        EXPECT_EQ(d.m.phead->format, 0);
        EXPECT_EQ(d.m.phead->seqnum, 42);
        EXPECT_STREQ(reinterpret_cast<char*>(d.m.phead->ttaaii), c.ttaaii);
        EXPECT_STREQ(reinterpret_cast<char*>(d.m.phead->cccc), c.cccc);
        EXPECT_STREQ(reinterpret_cast<char*>(d.m.phead->yygg), c.yygg);
        EXPECT_STREQ(reinterpret_cast<char*>(d.m.phead->bbb), c.bbb);
        EXPECT_DOUBLE_EQ(d.m.sec4.values[1], 273.1);
    }
}

TEST(Decode, MalformedEnvelopeFailsWithoutLogging) {
    Bytes msg = simple_message();
    std::vector<Bytes> inputs;
    // A sequence line of 50 bytes.
    inputs.push_back(envelope("ISMD01 EDZW 031200", msg, std::string(50, '1')));
    // The head ends before the heading line's terminator.
    std::string head = "0000000000\x01\r\r\n001\r\r\nISMD01 EDZW 031200";
    Bytes cut(head.begin(), head.end());
    cut.insert(cut.end(), msg.begin(), msg.end());
    inputs.push_back(cut);
    // A head shorter than 10 bytes.
    Bytes tiny = {'1', '2', '3'};
    tiny.insert(tiny.end(), msg.begin(), msg.end());
    inputs.push_back(tiny);
    for (size_t i = 0; i < inputs.size(); ++i) {
        SCOPED_TRACE(i);
        LogCapture log;
        Decoded d(inputs[i]);
        EXPECT_EQ(d.status, -30);
        EXPECT_EQ(log.text(), "");
    }
}

TEST(Decode, SectionOneLayoutFollowsEdition) {
    // Section 1 bodies after the 3 length octets; octet numbers are 1-based.
    struct Case {
        int edition;
        std::vector<unsigned char> s1;  // whole section 1
        int status;
        int centre, subcentre, localSub, year, s16, s17;
    } cases[] = {
        // 18 octets, edition 3: octet 5 is the sub-centre (7), kept so that a
        // re-encoded message carries it; the centre comes from octet 6.
        {3, {0, 0, 18, 0, 7, 38, 0, 0, 2, 1, 13, 0, 24, 5, 6, 7, 8, 0}, 0, 38, 7, 0, 24, 0, 0},
        // Edition 3 with a longer section 1: same layout, the rest skipped.
        {3, {0, 0, 20, 0, 7, 38, 0, 0, 2, 1, 13, 0, 24, 5, 6, 7, 8, 0, 99, 99}, 0, 38, 7, 0, 24, 0, 0},
        // Edition 2 uses the 18-octet layout too; its octet 5 is the high
        // octet of the centre, not a sub-centre.
        {2, {0, 0, 18, 0, 7, 38, 0, 0, 2, 1, 13, 0, 24, 5, 6, 7, 8, 0}, 0, 38, 0, 0, 24, 0, 0},
        // 22 octets, edition 4: the second (octet 22, 30) goes to index 17.
        {4, {0, 0, 22, 0, 0, 98, 0, 3, 0, 0, 2, 1, 4, 13, 0, 0x07, 0xE8, 5, 6, 7, 8, 30}, 0, 98, 3, 4, 2024, 0, 30},
        // 24 octets, edition 4: octet 22 to index 16, octet 23 to index 17.
        {4, {0, 0, 24, 0, 0, 98, 0, 3, 0, 0, 2, 1, 4, 13, 0, 0x07, 0xE8, 5, 6, 7, 8, 30, 77, 0}, 0, 98, 3, 4, 2024, 30, 77},
        // Edition 4 with an 18-octet section 1 is too short for its layout.
        {4, {0, 0, 18, 0, 0, 98, 0, 0, 0, 0, 0, 0, 0, 13, 0, 0x07, 0xE8, 5}, -28, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "edition " << c.edition << " length " << c.s1.size());
        Bytes m = make_message({1001, 12001}, pack_bits({{10, 7}, {2731, 12}}), 1, 0x80, c.edition);
        // Section 1 starts at offset 8 and its length ends at offset 10; only that low octet is
        // read, which is enough for these short sections.
        size_t oldLen = m[10];
        // The old section 1 is cut out and the case's bytes are put in its place.
        m.erase(m.begin() + 8, m.begin() + 8 + static_cast<long>(oldLen));
        m.insert(m.begin() + 8, c.s1.begin(), c.s1.end());
        // Octets 4 to 6 hold the 24-bit big-endian total length, rewritten to match the new
        // section 1.
        m[4] = static_cast<unsigned char>(m.size() >> 16);
        m[5] = static_cast<unsigned char>(m.size() >> 8);
        m[6] = static_cast<unsigned char>(m.size());
        Decoded d(m);
        ASSERT_EQ(d.status, c.status);
        // A refused layout is checked only by its status.
        if (c.status != 0) continue;
        EXPECT_EQ(d.m.ksec1[0], static_cast<int>(c.s1.size()));
        EXPECT_EQ(d.m.ksec1[2], c.centre);
        EXPECT_EQ(d.m.ksec1[3], c.subcentre);
        EXPECT_EQ(d.m.ksec1[8], c.localSub);
        // Every case puts 13 where its edition keeps this field: octet 11 in editions 2 and 3,
        // octet 14 in edition 4. The year is octet 13 (24) in the old layout and octets 16-17
        // (0x07E8 = 2024) in edition 4.
        EXPECT_EQ(d.m.ksec1[9], 13);
        EXPECT_EQ(d.m.ksec1[11], c.year);
        EXPECT_EQ(d.m.ksec1[16], c.s16);
        EXPECT_EQ(d.m.ksec1[17], c.s17);
        EXPECT_DOUBLE_EQ(d.m.sec4.values[1], 273.1);
    }
}

TEST(Decode, SectionTwoIsSkippedWhenFlagged) {
    Bytes m = simple_message();
    // Flag octet 10 of the 22-octet section 1, then a 5-octet section 2.
    m[8 + 9] = 0x80;
    // Section 2 goes right after the 22-octet section 1; the total length grows by 5 in its low
    // octet only, which does not carry for this short message.
    Bytes s2 = {0, 0, 5, 0, 0xAB};
    m.insert(m.begin() + 8 + 22, s2.begin(), s2.end());
    m[6] = static_cast<unsigned char>(m[6] + 5);
    Decoded d(m);
    ASSERT_EQ(d.status, 0);
    // ksec1[5] keeps the flag octet as read.
    EXPECT_EQ(d.m.ksec1[5], 0x80);
    EXPECT_DOUBLE_EQ(d.m.sec4.values[0], 10);
}

TEST(Decode, MissingEndMarkerIsOnlyAWarning) {
    Bytes m = simple_message();
    // Overwriting the last byte spoils the closing 7777, yet decoding still returns 0.
    m[m.size() - 1] = 'X';
    LogCapture log;
    Decoded d(m);
    EXPECT_EQ(d.status, 0);
    EXPECT_TRUE(log.contains("<W> END_NOT_FOUND\n"));
    EXPECT_DOUBLE_EQ(d.m.sec4.values[1], 273.1);
}

TEST(Decode, NotObservedDataIsDecodedWithAWarning) {
    LogCapture log;
    // Flag octet 0x00 clears the observed bit, which draws only a warning.
    Decoded d(make_message({1001}, pack_bits({{10, 7}}), 1, 0x00));
    EXPECT_EQ(d.status, 0);
    EXPECT_EQ(d.m.sec3.observe, 0);
    EXPECT_TRUE(log.contains("<W> NOT_OBSERVE_DATA\n"));
}

// Offsets of the length fields in a message made by make_message (edition 4).
constexpr size_t kS1 = 8, kS3 = 8 + 22;

// Each case breaks one length or marker in a fresh simple_message, where section 1 starts at kS1 =
// 8 after section 0 and section 3 at kS3 = 30 after the 22-octet section 1. Zero lengths give -14
// and lengths running past the bytes give -28.
TEST(Decode, SectionLengthFailures) {
    struct Case {
        const char* name;
        void (*mutate)(Bytes&);
        int status;
        const char* logged;
    } cases[] = {
        {"total length 0", [](Bytes& m) { m[4] = m[5] = m[6] = 0; }, -14, "<E> SECLEN_LE0 ksec0[1]:0\n"},
        {"total past input", [](Bytes& m) { m[5] = 0x10; }, -28, "MSGLEN_TOO_SHORT 0 ksec0[1]:"},
        {"section 1 length 0", [](Bytes& m) { m[kS1 + 2] = 0; }, -14, "<E> SECLEN_LE0 pm->ksec1[0]:0\n"},
        {"section 1 past input", [](Bytes& m) { m[kS1 + 1] = 0x10; }, -28, "Length of sec1:"},
        {"section 3 length 0", [](Bytes& m) { m[kS3 + 2] = 0; }, -14, "<E> SECLEN_LE0 (pm->sec3).length:0\n"},
        {"section 3 below 7", [](Bytes& m) { m[kS3 + 2] = 6; }, -28, "Length of sec3:6+3"},
        {"section 3 past input", [](Bytes& m) { m[kS3 + 1] = 0x10; }, -28, "Length of sec3:"},
        {"section 4 length 0",
         [](Bytes& m) {
             // Section 4 starts where section 3 ends, found from section 3's low length octet.
             size_t s4 = kS3 + m[kS3 + 2];
             m[s4 + 2] = 0;
         },
         -14, "<E> SECLEN_LE0 (pm->sec4).length:0\n"},
        {"section 4 past input",
         [](Bytes& m) {
             size_t s4 = kS3 + m[kS3 + 2];
             m[s4 + 1] = 0x10;
         },
         -28, "Length of sec4:"},
        {"shorter than section 0", [](Bytes& m) { m.resize(10); }, -28, "MSGLEN_TOO_SHORT 0 Length of sec0:8+3\n"},
        {"no BUFR", [](Bytes& m) { m[0] = 'X'; }, -27, "<E> BUFR_NOT_FOUND\n"},
        {"edition 1", [](Bytes& m) { m[7] = 1; }, -30, "EDITION_NOT_SUPPORTED 1"},
    };
    // Setting a middle length octet to 0x10 makes that length at least 4096, far past this short
    // input.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes m = simple_message();
        c.mutate(m);
        LogCapture log;
        Decoded d(m);
        EXPECT_EQ(d.status, c.status);
        EXPECT_TRUE(log.contains(c.logged)) << log.text();
    }
}

TEST(Decode, DataRunningPastSectionFourFails) {
    // Section 4 holds 2 octets but the two values need 19 bits... give it one.
    Bytes m = make_message({1001, 12001}, pack_bits({{10, 7}}), 1);
    LogCapture log;
    Decoded d(m);
    EXPECT_EQ(d.status, -28);
    // The log names the descriptor at which the data ran out, 012001.
    EXPECT_TRUE(log.contains("MSGLEN_TOO_SHORT 13")) << log.text();
    EXPECT_TRUE(log.contains(" 012001\n")) << log.text();
}

TEST(Decode, NullRecordAndFreeTwiceAfterFailure) {
    testenv::load_tables();
    Bytes m = simple_message();
    // A null record is refused with -11.
    EXPECT_EQ(bufrdec(m.data(), static_cast<int>(m.size()), nullptr), -11);
    // Fails in expansion, after section 3's descriptors were allocated.
    Bytes bad = make_message({1001, 63255}, pack_bits({{10, 7}}), 1);
    BufrMessage msg;
    EXPECT_EQ(bufrdec(bad.data(), static_cast<int>(bad.size()), &msg), -19);
    EXPECT_NE(msg.sec3.originDescriptors, nullptr);
    // free_bufrmsg sets the freed pointers to null, so a second call on the same record and a call
    // with null do nothing.
    free_bufrmsg(&msg);
    EXPECT_EQ(msg.sec3.originDescriptors, nullptr);
    EXPECT_EQ(msg.sec3.pdescriptorHead, nullptr);
    free_bufrmsg(&msg);  // nothing left to free
    free_bufrmsg(nullptr);
}

TEST(Decode, ZeroSubsetsWithDataFails) {
    LogCapture log;
    // A subset count of zero with data present is refused with -30.
    Decoded d(make_message({1001}, pack_bits({{10, 7}}), 0));
    EXPECT_EQ(d.status, -30);
    EXPECT_TRUE(log.contains("SUBSET_COUNT_ZERO"));
}

TEST(Decode, ThirtyTwoBitValuesAreUnsigned) {
    // 201148 widens 012001 from 12 to 32 bits; a value above 2^31 stays positive.
    Decoded d(make_message({201148, 12001, 201000}, pack_bits({{3000000000ULL, 32}}), 1));
    ASSERT_EQ(d.status, 0);
    // 3000000000 at scale 1 gives 300000000.0; read as signed 32 bits the same field would be
    // negative.
    EXPECT_DOUBLE_EQ(d.m.sec4.values[0], 300000000.0);
}

// ---- section 4: uncompressed ---------------------------------------------------------------

TEST(Decode, DelayedReplicationIsCountedPerSubset) {
    // [012001, 101000 031001 001001]: subset 0 repeats twice, subset 1 three times.
    Bytes data = pack_bits({{2731, 12}, {2, 8}, {10, 7}, {11, 7},
                            {2800, 12}, {3, 8}, {1, 7}, {2, 7}, {3, 7}});
    // The factor itself is stored as a value, so subset 0 holds 4 values (273.1, 2, 10, 11) and
    // subset 1 holds 5.
    Decoded d(make_message({12001, 101000, 31001, 1001}, data, 2));
    ASSERT_EQ(d.status, 0);
    EXPECT_EQ(d.m.sec4.kdlen, 2);
    ASSERT_EQ(d.m.sec4.valuesCount, 9);
    EXPECT_EQ(d.m.sec4.subsetValsCount[0], 4);
    EXPECT_EQ(d.m.sec4.subsetValsCount[1], 5);
    const double want[] = {273.1, 2, 10, 11, 280.0, 3, 1, 2, 3};
    for (int i = 0; i < 9; ++i) EXPECT_DOUBLE_EQ(d.m.sec4.values[i], want[i]) << i;

    Recorder rec;
    // The walk delivers 101000 with its factor as value, then each repetition; 031001 gets no call
    // of its own, so calls[5] is subset 1's 101000 carrying 3.
    ASSERT_EQ(process_bufrsec4(&d.m.sec4, &d.m.sec3, Recorder::cb, &rec), 0);
    std::vector<std::string> codes;
    for (const Call& c : rec.calls) codes.push_back(c.code + "/" + std::to_string(c.si));
    std::vector<std::string> wantCodes = {"012001/0", "101000/0", "001001/0", "001001/0",
                                          "012001/1", "101000/1", "001001/1", "001001/1",
                                          "001001/1"};
    EXPECT_EQ(codes, wantCodes);
    EXPECT_DOUBLE_EQ(rec.calls[5].v[0], 3);
}

TEST(Decode, FactorZeroSkipsTheGroup) {
    Bytes data = pack_bits({{0, 8}, {2731, 12}});
    // Factor 0 is still stored as a value and the replicated 001001 is skipped, so 012001 reads
    // the very next 12 bits.
    Decoded d(make_message({101000, 31001, 1001, 12001}, data, 1));
    ASSERT_EQ(d.status, 0);
    ASSERT_EQ(d.m.sec4.valuesCount, 2);
    EXPECT_DOUBLE_EQ(d.m.sec4.values[0], 0);
    EXPECT_DOUBLE_EQ(d.m.sec4.values[1], 273.1);
}

TEST(Decode, MissingValuesAndCodeTables) {
    // 012001 all ones is missing (delivered as 4095); a code table delivers its raw number.
    Bytes data = pack_bits({{4095, 12}, {15, 4}, {9, 4}});
    Decoded d(make_message({12001, 20011, 20011}, data, 1));
    ASSERT_EQ(d.status, 0);
    // Missing is not turned into a special value: all ones in 12 bits comes back as 4095,
    // unscaled.
    EXPECT_DOUBLE_EQ(d.m.sec4.values[0], 4095);
    EXPECT_DOUBLE_EQ(d.m.sec4.values[1], 15);
    EXPECT_DOUBLE_EQ(d.m.sec4.values[2], 9);
}

TEST(Decode, TextValuesAndAssociatedFields) {
    // 001015 (20 octets), then 204002 031021 012001 204000: the significance
    // carries no associated field, the temperature a 2-bit one.
    std::vector<std::pair<unsigned long long, int>> f;
    const char* name = "HELGOLAND";
    // The station name is padded with spaces to the 20 octets of 001015.
    for (int i = 0; i < 20; ++i) f.push_back({i < 9 ? static_cast<unsigned char>(name[i]) : ' ', 8});
    f.push_back({21, 6});
    f.push_back({2, 2});
    f.push_back({2731, 12});
    Decoded d(make_message({1015, 204002, 31021, 12001, 204000}, pack_bits(f), 1));
    ASSERT_EQ(d.status, 0);
    // Four values: the text's slot, 031021 as 21, the associated field 2 and 273.1; 204002 and
    // 204000 store none.
    ASSERT_EQ(d.m.sec4.valuesCount, 4);
    ASSERT_EQ(d.m.sec4.cvalsCount, 1);
    EXPECT_DOUBLE_EQ(d.m.sec4.values[0], 20);  // slot 0 of cvals, 20 octets
    EXPECT_EQ(std::string(d.m.sec4.cvals[0]), "HELGOLAND           ");
    EXPECT_DOUBLE_EQ(d.m.sec4.values[1], 21);
    EXPECT_DOUBLE_EQ(d.m.sec4.values[2], 2);
    EXPECT_DOUBLE_EQ(d.m.sec4.values[3], 273.1);

    Recorder rec;
    ASSERT_EQ(process_bufrsec4(&d.m.sec4, &d.m.sec3, Recorder::cb, &rec), 0);
    // Three calls: the text, 031021 alone with n 1, and 012001 with n 2, its associated field
    // first.
    ASSERT_EQ(rec.calls.size(), 3u);
    EXPECT_EQ(rec.calls[0].text, "HELGOLAND           ");
    EXPECT_EQ(rec.calls[1].n, 1);
    EXPECT_EQ(rec.calls[2].n, 2);
    EXPECT_DOUBLE_EQ(rec.calls[2].v[0], 2);
    EXPECT_DOUBLE_EQ(rec.calls[2].v[1], 273.1);
}

TEST(Decode, OperatorTwoZeroFiveFieldIsText) {
    Bytes data = pack_bits({{'A', 8}, {'B', 8}, {'C', 8}, {10, 7}});
    Decoded d(make_message({205003, 1001}, data, 1));
    ASSERT_EQ(d.status, 0);
    Recorder rec;
    // 205003 takes 3 octets of text and is delivered under its own code, ahead of 001001.
    ASSERT_EQ(process_bufrsec4(&d.m.sec4, &d.m.sec3, Recorder::cb, &rec), 0);
    ASSERT_EQ(rec.calls.size(), 2u);
    EXPECT_EQ(rec.calls[0].code, "205003");
    EXPECT_EQ(rec.calls[0].text, "ABC");
    EXPECT_DOUBLE_EQ(rec.calls[1].v[0], 10);
}

// ---- section 4: compressed ---------------------------------------------------------------

TEST(Decode, CompressedNumbers) {
    // Three subsets. Column 1 (012001): R0 1000, NBINC 2, increments 0, 1, 3
    // (the last all ones: missing). Column 2: R0 all ones, NBINC 0: all missing.
    // Column 3: R0 4090, NBINC 3, increments 0, 5, 1: 4090 + 5 is all ones.
    Bytes data = pack_bits({{1000, 12}, {2, 6}, {0, 2}, {1, 2}, {3, 2},
                            {4095, 12}, {0, 6},
                            {4090, 12}, {3, 6}, {0, 3}, {5, 3}, {1, 3}});
    // Flags 0xC0 mark the data compressed. Values are laid out subset by subset as values[s * 3 +
    // k]: column 1 gives 1000 = 100.0, 1001 = 100.1 and missing; column 3 gives 4090 = 409.0, 4095
    // as missing, and 4091 = 409.1.
    Decoded d(make_message({12001, 12001, 12001}, data, 3, 0xC0));
    ASSERT_EQ(d.status, 0);
    ASSERT_EQ(d.m.sec4.valuesCount, 9);
    for (int s = 0; s < 3; ++s) EXPECT_EQ(d.m.sec4.subsetValsCount[s], 3);
    const double want[3][3] = {{100.0, 4095, 409.0}, {100.1, 4095, 4095}, {4095, 4095, 409.1}};
    for (int s = 0; s < 3; ++s) {
        for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(d.m.sec4.values[s * 3 + k], want[s][k]) << s << "," << k;
    }
}

TEST(Decode, CompressedTextWithAndWithoutIncrements) {
    // 001015 (20 octets): first with NBINC 0 (both subsets get R0's text),
    // then with NBINC 20 (a text per subset).
    std::vector<std::pair<unsigned long long, int>> f;
    auto text = [&f](const std::string& s) {
        for (int i = 0; i < 20; ++i) f.push_back({i < static_cast<int>(s.size()) ? static_cast<unsigned char>(s[i]) : ' ', 8});
    };
    text("EU0253");
    f.push_back({0, 6});
    text("");
    f.push_back({20, 6});
    text("FIRST");
    text("SECOND");
    Decoded d(make_message({1015, 1015}, pack_bits(f), 2, 0xC0));
    ASSERT_EQ(d.status, 0);
    // Each column gives one text per subset, four in all, even where NBINC is 0.
    ASSERT_EQ(d.m.sec4.cvalsCount, 4);
    Recorder rec;
    // Calls run subset by subset with columns in order, so subset 1's first text repeats R0's
    // EU0253.
    ASSERT_EQ(process_bufrsec4(&d.m.sec4, &d.m.sec3, Recorder::cb, &rec), 0);
    ASSERT_EQ(rec.calls.size(), 4u);
    EXPECT_EQ(rec.calls[0].text, "EU0253              ");
    EXPECT_EQ(rec.calls[1].text, "FIRST               ");
    EXPECT_EQ(rec.calls[2].text, "EU0253              ");
    EXPECT_EQ(rec.calls[3].text, "SECOND              ");
    EXPECT_EQ(rec.calls[2].si, 1);
}

TEST(Decode, CompressedDelayedReplicationAndAssociatedField) {
    // Two subsets: 101000 031001 012001 with factor R0 2 (NBINC 0), then
    // 204004 012001 204000: the associated field is a block of its own first.
    Bytes data = pack_bits({{2, 8}, {0, 6},
                            {1000, 12}, {2, 6}, {0, 2}, {1, 2},
                            {2000, 12}, {0, 6},
                            {5, 4}, {1, 6}, {0, 1}, {1, 1},
                            {3000, 12}, {0, 6}});
    Decoded d(make_message({101000, 31001, 12001, 204004, 12001, 204000}, data, 2, 0xC0));
    ASSERT_EQ(d.status, 0);
    // Each subset holds the factor, two temperatures, the associated field and one more
    // temperature: 5 values.
    ASSERT_EQ(d.m.sec4.subsetValsCount[0], 5);
    Recorder rec;
    ASSERT_EQ(process_bufrsec4(&d.m.sec4, &d.m.sec3, Recorder::cb, &rec), 0);
    // Per subset: the factor, two 012001 calls, and 012001 with its associated field (n 2), 4
    // calls, with none for 204004 or 204000. Subset 1 takes increment 1: 100.1 and associated
    // field 5 + 1 = 6.
    ASSERT_EQ(rec.calls.size(), 8u);
    EXPECT_DOUBLE_EQ(rec.calls[0].v[0], 2);
    EXPECT_DOUBLE_EQ(rec.calls[1].v[0], 100.0);
    EXPECT_DOUBLE_EQ(rec.calls[2].v[0], 200.0);
    EXPECT_EQ(rec.calls[3].n, 2);
    EXPECT_DOUBLE_EQ(rec.calls[3].v[0], 5);
    EXPECT_DOUBLE_EQ(rec.calls[3].v[1], 300.0);
    EXPECT_DOUBLE_EQ(rec.calls[5].v[0], 100.1);
    EXPECT_DOUBLE_EQ(rec.calls[7].v[0], 6);
}

TEST(Decode, CompressedIncrementWiderThanAFieldFails) {
    Bytes data = pack_bits({{1000, 12}, {40, 6}});
    // NBINC 40 is wider than 012001's 12-bit field, so decoding fails with -30.
    Decoded d(make_message({12001}, data, 1, 0xC0));
    EXPECT_EQ(d.status, -30);
}

TEST(Decode, CompressedColumnsThatWouldExhaustMemoryFail) {
    // 65535 subsets and 10000 constant columns (13 bits each in the data)
    // would need 655 million values, 5 GB, from a 16 kB message.
    std::vector<std::pair<unsigned long long, int>> f = {{10000, 16}, {0, 6}};
    for (int i = 0; i < 10000; ++i) {
        f.push_back({1, 7});
        f.push_back({0, 6});
    }
    LogCapture log;
    Decoded d(make_message({101000, 31002, 1001}, pack_bits(f), 65535, 0xC0));
    // The count 65535 × (1 + 10000) = 655415535 is refused before any allocation, so values stays
    // null.
    EXPECT_EQ(d.status, -23);
    EXPECT_TRUE(log.contains("<E> VALUES_TOO_MANY 655415535\n")) << log.text();
    EXPECT_EQ(d.m.sec4.values, nullptr);
}

// ---- walk ------------------------------------------------------------------------------------

TEST(Walk, StopSubsetAndStopWalk) {
    // Two subsets of two 001001 each: subset 0 holds 1 and 2, subset 1 holds 3 and 4. The same
    // decoded record is walked once per case with a fresh Recorder.
    Bytes data = pack_bits({{1, 7}, {2, 7}, {3, 7}, {4, 7}});
    Decoded d(make_message({1001, 1001}, data, 2));
    ASSERT_EQ(d.status, 0);
    struct Case {
        int stopAt, result, status;
        std::vector<double> seen;
    } cases[] = {
        {1, -999, 0, {1, 2, 3, 4}},  // -999 on the 2nd call ends subset 0 there
        {0, -999, 0, {1, 3, 4}},     // ... on the 1st: subset 1 starts at its own values
        {0, -6, -6, {1}},            // below -5 ends the walk
        {0, -5, 0, {1, 2, 3, 4}},    // -5 and -4 go on
        {0, -4, 0, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stopAt << " " << c.result);
        Recorder rec;
        rec.stopAt = c.stopAt;
        rec.stopResult = c.result;
        EXPECT_EQ(process_bufrsec4(&d.m.sec4, &d.m.sec3, Recorder::cb, &rec), c.status);
        std::vector<double> seen;
        for (const Call& call : rec.calls) seen.push_back(call.v[0]);
        EXPECT_EQ(seen, c.seen);
    }
}

TEST(Walk, RegularReplicationAndMissingInput) {
    Bytes data = pack_bits({{1, 7}, {2, 7}, {3, 7}, {4, 7}, {5, 7}, {6, 7}});
    // 103002 repeats the next three descriptors twice: six values and six calls, none for 103002
    // itself.
    Decoded d(make_message({103002, 1001, 1001, 1001}, data, 1));
    ASSERT_EQ(d.status, 0);
    Recorder rec;
    ASSERT_EQ(process_bufrsec4(&d.m.sec4, &d.m.sec3, Recorder::cb, &rec), 0);
    ASSERT_EQ(rec.calls.size(), 6u);
    EXPECT_DOUBLE_EQ(rec.calls[5].v[0], 6);
    // A null sec4 or sec3 returns -11.
    EXPECT_EQ(process_bufrsec4(nullptr, &d.m.sec3, Recorder::cb, &rec), -11);
    EXPECT_EQ(process_bufrsec4(&d.m.sec4, nullptr, Recorder::cb, &rec), -11);

    // Zero subsets: no call and 0, even without values.
    Section3Info s3 = d.m.sec3;
    // With subsetCount 0 the walk reads nothing, so a zeroed Section4Info is enough.
    s3.subsetCount = 0;
    Section4Info s4 = {};
    Recorder none;
    EXPECT_EQ(process_bufrsec4(&s4, &s3, Recorder::cb, &none), 0);
    EXPECT_TRUE(none.calls.empty());
}

TEST(Walk, IndexChecksStopBeforeReadingOutside) {
    Bytes data = pack_bits({{1, 7}, {2, 7}});
    Decoded d(make_message({1001, 1001}, data, 1));
    ASSERT_EQ(d.status, 0);
    Section4Info s4 = d.m.sec4;
    s4.valuesCount = 1;  // one slot fewer than the list needs
    Recorder rec;
    LogCapture log;
    // The walk delivers slot 0, then returns -13 and logs instead of reading slot 1.
    EXPECT_EQ(process_bufrsec4(&s4, &d.m.sec3, Recorder::cb, &rec), -13);
    EXPECT_EQ(rec.calls.size(), 1u);
    EXPECT_TRUE(log.contains("<E> OUT_OF_ARRAY_INDEX values 0 001001\n"));
}

// ---- several messages, files, lifecycle -----------------------------------------------------

TEST(Decode, SeveralMessagesBareAndEnveloped) {
    // bufrdecs allocates msgs and errs with one entry per message and returns the count;
    // free_bufrmsgs releases both. The first case separates two bare messages with CR CR LF, the
    // second joins two envelopes.
    testenv::load_tables();
    Bytes one = simple_message();
    Bytes two = make_message({1001}, pack_bits({{99, 7}}), 1);
    struct Case {
        Bytes buf;
        int n;
    } cases[] = {{{}, 2}, {{}, 2}};
    cases[0].buf = one;
    cases[0].buf.insert(cases[0].buf.end(), {'\r', '\r', '\n'});
    cases[0].buf.insert(cases[0].buf.end(), two.begin(), two.end());
    Bytes e1 = envelope("ISMD01 EDZW 031200", one), e2 = envelope("ISMD02 EDZW 031200 CCA", two);
    cases[1].buf = e1;
    cases[1].buf.insert(cases[1].buf.end(), e2.begin(), e2.end());
    for (Case& c : cases) {
        BufrMessage* msgs = nullptr;
        int* errs = nullptr;
        int n = bufrdecs(c.buf.data(), static_cast<int>(c.buf.size()), &msgs, &errs);
        ASSERT_EQ(n, c.n);
        EXPECT_EQ(errs[0], 0);
        EXPECT_EQ(errs[1], 0);
        EXPECT_DOUBLE_EQ(msgs[0].sec4.values[1], 273.1);
        EXPECT_DOUBLE_EQ(msgs[1].sec4.values[0], 99);
        free_bufrmsgs(msgs, errs, n);
    }
    // An envelope whose length is not digits ends the scan with -12.
    Bytes bad = e1;
    Bytes e3 = e2;
    // A non-digit in the second envelope's length field stops bufrdecs with -12, yet bufrmsg_num
    // still counts both markers.
    e3[0] = 'x';
    bad.insert(bad.end(), e3.begin(), e3.end());
    BufrMessage* msgs = nullptr;
    int* errs = nullptr;
    LogCapture log;
    EXPECT_EQ(bufrdecs(bad.data(), static_cast<int>(bad.size()), &msgs, &errs), -12);
    EXPECT_TRUE(log.contains("<W> the first 8 bytes of head is not numeric\n"));
    free_bufrmsgs(msgs, errs, 2);
    EXPECT_EQ(bufrmsg_num(bad.data(), static_cast<int>(bad.size())), 2);
}

TEST(Decode, ScanGivesTheUnitsOfSeveralMessages) {
    // Each case: a buffer and the units (offset, length) the scan gives, in
    // order; after them it gives end (0) or the failure status.
    Bytes one = simple_message();
    Bytes two = make_message({1001}, pack_bits({{99, 7}}), 1);
    const int n1 = static_cast<int>(one.size()), n2 = static_cast<int>(two.size());
    Bytes bare = one;
    bare.insert(bare.end(), {'\r', '\r', '\n'});
    bare.insert(bare.end(), two.begin(), two.end());
    // The trailing xBU holds no full marker, so the scan ends with 0 after two units.
    bare.insert(bare.end(), {'x', 'B', 'U'});
    Bytes e1 = envelope("ISMD01 EDZW 031200", one), e2 = envelope("ISMD02 EDZW 031200", two);
    const int ne1 = static_cast<int>(e1.size()), ne2 = static_cast<int>(e2.size());
    Bytes enveloped = e1;
    enveloped.insert(enveloped.end(), e2.begin(), e2.end());
    Bytes broken = e1;
    broken.insert(broken.end(), e2.begin(), e2.end());
    // Spoils a digit of the second envelope's length field.
    broken[ne1 + 3] = 'x';
    // Stated lengths of 0, then a message that says it is longer than the
    // bytes left: each unit moves on by at least 4 bytes and stays inside.
    Bytes zero = {'B', 'U', 'F', 'R', 0, 0, 0, 4, 'B', 'U', 'F', 'R', 0, 0, 0, 4};
    // past states length 256 (octets 0, 1, 0) but only 10 bytes remain from its marker at offset
    // 2, so its unit is cut to those 10.
    Bytes past = {'.', '.', 'B', 'U', 'F', 'R', 0, 1, 0, 4, '7', '7'};
    struct Case {
        const char* name;
        const Bytes* buf;
        int enveloped;
        std::vector<std::pair<int, int>> units;
        int end;
    } cases[] = {
        {"bare, bytes between and after", &bare, 0, {{0, n1}, {n1 + 3, n2}}, 0},
        {"enveloped", &enveloped, 1, {{0, ne1}, {ne1, ne2}}, 0},
        {"second envelope not digits", &broken, 1, {{0, ne1}}, -12},
        {"stated length 0", &zero, 0, {{0, 4}, {8, 4}}, 0},
        {"stated length past the end", &past, 0, {{2, 10}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BufrMsgScan scan;
        bufrmsg_scan_start(&scan, c.buf->data(), static_cast<int>(c.buf->size()));
        EXPECT_EQ(scan.enveloped, c.enveloped);
        std::vector<std::pair<int, int>> got;
        int unit = 0;
        // At most 10 units are taken, so a scan that never ends cannot hang the test.
        for (int k = 0; k < 10; ++k) {
            int start = -1;
            unit = bufrmsg_scan_next(&scan, &start);
            if (unit <= 0) break;
            // Each unit is its start offset and its byte count.
            got.emplace_back(start, unit);
        }
        EXPECT_EQ(got, c.units);
        // unit holds what ended the loop: 0 at the end or the failure status.
        EXPECT_EQ(unit, c.end);
    }
    BufrMsgScan none;
    // A null buffer yields end at once and leaves start untouched.
    bufrmsg_scan_start(&none, nullptr, 10);
    int start = -1;
    EXPECT_EQ(bufrmsg_scan_next(&none, &start), 0);
    EXPECT_EQ(start, -1);
}

TEST(Decode, ScannersStopOnZeroLengths) {
    Bytes b = {'B', 'U', 'F', 'R', 0, 0, 0, 4, 'B', 'U', 'F', 'R', 0, 0, 0, 4};
    // Zero stated lengths still count as two messages.
    EXPECT_EQ(bufrmsg_num(b.data(), static_cast<int>(b.size())), 2);
    // Three bytes cannot hold BUFR, giving -1; from offset 1 the second marker lies 7 bytes on.
    EXPECT_EQ(find_bufr(b.data(), 3), -1);
    EXPECT_EQ(find_bufr(b.data() + 1, 11), 7);
    Bytes end = {'x', '7', '7', '7', '7'};
    // check_bufr_msg looks at the last four of the given length: 5 bytes end in 7777 and give 0, 4
    // bytes end in x777 and give -2.
    EXPECT_EQ(check_bufr_msg(5, end.data()), 0);
    EXPECT_EQ(check_bufr_msg(4, end.data()), -2);
}

TEST(Decode, FilesThatCannotBeReadFail) {
    testenv::load_tables();
    BufrMessage m;
    LogCapture log;
    // An unreadable file gives -7, logs both errors and leaves phead and values null.
    EXPECT_EQ(bufrdec_file("no/such/file.bin", &m), -7);
    EXPECT_TRUE(log.contains("<E> OPEN_FILE_FAIL no/such/file.bin\n"));
    EXPECT_TRUE(log.contains("Load source file fail\n"));
    EXPECT_EQ(m.phead, nullptr);
    EXPECT_EQ(m.sec4.values, nullptr);
    BufrMessage* msgs = nullptr;
    int* errs = nullptr;
    EXPECT_EQ(bufrdecs_file("no/such/file.bin", &msgs, &errs), -7);

    // A readable file decodes with 0 and logs an info line naming it.
    ASSERT_TRUE(testenv::write_file("one.bufr", simple_message()));
    LogCapture ok;
    EXPECT_EQ(bufrdec_file("one.bufr", &m), 0);
    EXPECT_TRUE(ok.contains("<I> DEC_FILE 0 one.bufr\n"));
    free_bufrmsg(&m);
}

TEST(Lifecycle, InitEndInitLoadsTablesAgain) {
    ASSERT_TRUE(testenv::load_tables());
    Bytes m = simple_message();
    // bufr_end drops the tables, so the same message fails in expansion with -19 until bufr_init
    // loads them again.
    bufr_end();
    BufrMessage msg;
    // Without tables, expansion finds nothing.
    EXPECT_EQ(bufrdec(m.data(), static_cast<int>(m.size()), &msg), -19);
    free_bufrmsg(&msg);
    ASSERT_EQ(bufr_init(testenv::source_dir()), 0);
    // The log path is set back to log/BUFR_, the value the other tests use.
    set_log_path("log/BUFR_");
    EXPECT_EQ(bufrdec(m.data(), static_cast<int>(m.size()), &msg), 0);
    free_bufrmsg(&msg);
}

TEST(Lifecycle, BaseWithoutLogDirectoryLogsToStandardOutput) {
    ASSERT_TRUE(testenv::load_tables());
    // With the log directory missing, the open failure is printed to standard output and decoding
    // still succeeds.
    set_log_path("no-such-dir/BUFR_");
    testing::internal::CaptureStdout();
    Bytes m = simple_message();
    BufrMessage msg;
    int r = bufrdec(m.data(), static_cast<int>(m.size()), &msg);
    std::string out = testing::internal::GetCapturedStdout();
    // The path is restored before any check, so later tests log to the usual place.
    set_log_path("log/BUFR_");
    EXPECT_EQ(r, 0);
    EXPECT_NE(out.find("<E> OPEN_FILE_FAIL no-such-dir/BUFR_"), std::string::npos) << out;
    EXPECT_DOUBLE_EQ(msg.sec4.values[1], 273.1);
    free_bufrmsg(&msg);
}

}  // namespace

namespace {

// The two passes on their own, with records the decoder would never make.
struct Passes {
    Bytes buf;
    BufrMessage m{};
    ParseInfo pi{};
    // Runs only get_message_info and parse_code, leaving count and parse_data to each test so it
    // can alter the descriptor list between the passes.
    explicit Passes(Bytes bytes) : buf(std::move(bytes)) {
        testenv::load_tables();
        pi.pmsg = buf.data();
        pi.msglen = static_cast<int>(buf.size());
        EXPECT_GE(get_message_info(&m, &pi), -5);
        EXPECT_EQ(parse_code(&m, &pi), 0);
    }
    ~Passes() { free_bufrmsg(&m); }
};

TEST(DecodePasses, FactorAboveTheLimitFails) {
    // A 20-bit factor field (not one that expansion makes) holding 100001.
    Passes p(make_message({101000, 31002, 1001}, pack_bits({{100001, 20}, {1, 7}}), 1));
    // Widening the factor descriptor to 20 bits lets the data hold 100001, which count refuses
    // with -20.
    p.m.sec3.pdescriptorHead->width = 20;
    LogCapture log;
    EXPECT_EQ(count(&p.m, &p.pi), -20);
    EXPECT_TRUE(log.contains("<E> DELAY_REP_FACTOR_TOO_BIG 101000\n")) << log.text();
}

TEST(DecodePasses, TooFewSlotsEndInOutOfArrayIndex) {
    Passes p(make_message({1001, 1015}, pack_bits({{10, 7}, {'A', 8}}), 1));
    // count sizes the arrays from the widths, giving two value slots here.
    p.m.sec3.pdescriptorTail->width = 8;  // a one-octet text
    ASSERT_EQ(count(&p.m, &p.pi), 0);
    ASSERT_EQ(p.m.sec4.valuesCount, 2);
    struct Case {
        int values, texts;
        const char* logged;
    } cases[] = {{1, 1, "<E> OUT_OF_ARRAY_INDEX values 0 001015\n"},
                 {2, 0, "<E> OUT_OF_ARRAY_INDEX cvals 0 001015\n"}};
    for (const Case& c : cases) {
        // Each case frees the arrays of the previous pass and sets one count short of what
        // parse_data needs: values in the first case, texts in the second.
        free(p.m.sec4.values);
        p.m.sec4.values = nullptr;
        free(p.m.sec4.cvals);
        p.m.sec4.cvals = nullptr;
        p.m.sec4.valuesCount = c.values;
        p.m.sec4.cvalsCount = c.texts;
        LogCapture log;
        // parse_data returns -13 and logs which array ran out at 001015.
        EXPECT_EQ(parse_data(&p.m, &p.pi), -13);
        EXPECT_TRUE(log.contains(c.logged)) << log.text();
    }
}

}  // namespace
