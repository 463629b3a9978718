// Tests of the encoder: the bytes it writes, values and records that cannot
// be written, damaged records, and a round trip over the reference corpus.
#include <gtest/gtest.h>

#include "../support/test_messages.h"
#include "test_env.h"
#include "bufr.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace vorenk::testing;

namespace {

// Fixture shared by the encoder tests. Each test starts with the tables loaded and has its own
// TempDir for the files it writes.
class BufrencTest : public ::testing::Test {
protected:
    // A fatal failure inside SetUp makes gtest skip the test body, so no test runs the encoder
    // without its tables.
    void SetUp() override { ASSERT_TRUE(testenv::load_tables()); }
    TempDir tmp;
};

// The hand-checked message of the golden file (see GoldenSmallEdition4).
void build_small(BufrMessage* m) {
    // Centre 38, year 2024, then month 5, day 3, hour 12, minute 30 and second 15: the values the
    // golden bytes show as 00 26, 07 E8, 05, 03, 0C, 1E and 0F.
    set_sections_ed4(m, 38, 2024, 5, 3, 12, 30, 15);
    m->sec3.subsetCount = 1;
    m->sec3.observe = 1;
    // Six descriptors go into section 3, but only five items are built below. The delayed
    // replication factor 031001 has no item of its own. Its value sits in the item list as the
    // 8-bit width of 101000.
    set_descriptors(&m->sec3, {"001001", "001002", "205003", "101000", "031001", "012101"});
    // 205003 gets a 24-bit field, which is three octets of text. The replication item's width of 8
    // is the width its factor is written in, which is why a factor of 256 appears among the
    // unwritable cases.
    set_items(&m->sec3, {
                            {"001001", 0, 0, 7, 0, 0, "Numeric", "WMO block number"},
                            {"001002", 0, 0, 10, 0, 0, "Numeric", "WMO station number"},
                            {"205003", 0, 0, 24, 0, 0, "CCITT IA5", ""},
                            {"101000", 0, 1, 8, 0, 1, "", ""},
                            {"012101", 2, 0, 16, 0, 0, "K", "Temperature/air temperature"},
                        });
    // Six values for the one subset, in walk order. They are block 54, station 511, the text slot
    // 3 for "ABC", the replication factor 2, the temperature, and 65535, which is all ones in 16
    // bits and so written as missing. The 6 is the count of values in that subset.
    set_values(&m->sec4, {54, 511, 3, 2, 273.15, 65535}, {"ABC"}, {6});
}

// Wraps bufrenc so that each test gets a vector and a status. On failure the buffer stays null and
// the vector comes back empty.
std::vector<unsigned char> encode(BufrMessage* m, int* status) {
    unsigned char* buf = nullptr;
    int len = 0;
    *status = bufrenc(m, &buf, &len);
    std::vector<unsigned char> out;
    // Guards the copy: a failed call leaves buf null, and assigning from a null range would be
    // wrong.
    if (buf != nullptr) out.assign(buf, buf + len);
    // The buffer is released with free, so this helper relies on bufrenc handing back memory that
    // free accepts. free(nullptr) does nothing.
    free(buf);
    return out;
}

// Golden bytes, worked out by hand from the BUFR section layouts,
// independently of the encoder (the file was typed in as hex):
//   section 0: "BUFR", total length 68 = 00 00 44, edition 04.
//   section 1 (22 octets, edition-4 layout): 00 00 16 | master table 00 |
//     centre 38 = 00 26 | sub-centre 00 00 | update 00 | flags 00 |
//     category 00 | sub-category 02 | local 00 | master version 0E |
//     local version 00 | year 2024 = 0x07E8 | 05 | 03 | 0C | 1E | second 0F.
//   section 3: length 7 + 2*6 = 19 = 00 00 13, 00, subsets 00 01, flags 80
//     (observed, uncompressed), descriptors F<<6|X, Y: 001001 = 01 01,
//     001002 = 01 02, 205003 = 85 03, 101000 = 41 00, 031001 = 1F 01,
//     012101 = 0C 65.
//   section 4: the fields written as bit strings and regrouped into octets:
//     54 in 7 bits 0110110, 511 in 10 bits 0111111111, "ABC" 01000001
//     01000010 01000011, factor 2 in 8 bits 00000010, 273.15 * 10^2 = 27315
//     in 16 bits 0110101010110011, missing in 16 bits all ones, 7 zero bits
//     to the octet: 6C FF A0 A1 21 81 35 59 FF FF 80 (11 octets, 81 bits),
//     so the length is 4 + 11 = 15 = 00 00 0F, then 00.
//   section 5: "7777".
TEST_F(BufrencTest, GoldenSmallEdition4) {
    OwnedMessage m;
    build_small(m.get());
    int r = 0;
    std::vector<unsigned char> out = encode(m.get(), &r);
    EXPECT_EQ(r, 0);
    std::vector<unsigned char> golden =
        read_bytes(VORENK_SOURCE_DIR "/tests/data/golden_small_ed4.bufr");
    // Checks the size first, so that a missing or truncated golden file fails here and not as a
    // confusing byte difference. 68 = 8 + 22 + 19 + 15 + 4 octets for sections 0, 1, 3, 4 and 5.
    ASSERT_EQ(golden.size(), 68u);
    EXPECT_EQ(out, golden);
}

// bufrenc_file must write exactly the octets that the in-memory encoder produces.
TEST_F(BufrencTest, FileIsWrittenWithTheSameBytes) {
    OwnedMessage m;
    build_small(m.get());
    std::string path = tmp.file("small.bufr");
    EXPECT_EQ(bufrenc_file(m.get(), path.c_str()), 0);
    EXPECT_EQ(read_bytes(path), read_bytes(VORENK_SOURCE_DIR "/tests/data/golden_small_ed4.bufr"));
}

TEST_F(BufrencTest, EncodingChangesFlagsOfTheInput) {
    OwnedMessage m;
    build_small(m.get());
    // Bit 0x80 of the flags octet announces section 2. The encoder clears it in the record because
    // it never writes that section.
    m->ksec1[5] = 0x80;  // section 2 announced: never written
    // Asks for compression. The encoder still writes uncompressed data and resets this flag, so
    // the output equals the golden file.
    m->sec3.compress = 1;
    int r = 0;
    std::vector<unsigned char> out = encode(m.get(), &r);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(m->ksec1[5], 0);
    EXPECT_EQ(m->sec3.compress, 0);
    EXPECT_EQ(out, read_bytes(VORENK_SOURCE_DIR "/tests/data/golden_small_ed4.bufr"));
}

TEST_F(BufrencTest, EnvelopeWithoutBbb) {
    OwnedMessage m;
    build_small(m.get());
    // Format 0, sequence 1 and no BBB. These show up as "00" and "00001" in the head below.
    m->phead = make_head(0, 1, "ISMD01", "BABJ", "031200", "");
    int r = 0;
    std::vector<unsigned char> out = encode(m.get(), &r);
    EXPECT_EQ(r, 0);
    // Head of 43 octets = 8 length digits + 2 format digits + 4 + 5 sequence digits + 3 + 18
    // heading characters + 3. The 4 octets after the message are the "\r\r\n\x03" trailer.
    ASSERT_EQ(out.size(), 43u + 68u + 4u);
    // 115 octets, the length counts those after the first 10: 105.
    std::string head(out.begin(), out.begin() + 43);
    // The first ten octets are the eight-digit length and the two-digit format. The length counts
    // neither of them.
    EXPECT_EQ(head, std::string("00000105"
                                "00"
                                "\x01\r\r\n"
                                "00001"
                                "\r\r\n"
                                "ISMD01 BABJ 031200"
                                "\r\r\n"));
    // Between head and trailer sits the plain BUFR message, with the same bytes as without an
    // envelope.
    std::string bufr(out.begin() + 43, out.end() - 4);
    EXPECT_EQ(bufr, std::string(read_file(VORENK_SOURCE_DIR "/tests/data/golden_small_ed4.bufr")));
    EXPECT_EQ(std::string(out.end() - 4, out.end()), std::string("\r\r\n\x03"));
}

TEST_F(BufrencTest, EnvelopeWithBbbAndShortTtaaii) {
    OwnedMessage m;
    build_small(m.get());
    // Format 12 and sequence 345 become "12" and "00345". The BBB "RRA" adds a blank and three
    // characters, so the head grows from 43 to 47 octets and the stated length to 119 - 10 = 109.
    m->phead = make_head(12, 345, "SMD01", "BABJ", "031200", "RRA");
    int r = 0;
    std::vector<unsigned char> out = encode(m.get(), &r);
    EXPECT_EQ(r, 0);
    ASSERT_EQ(out.size(), 47u + 68u + 4u);
    std::string head(out.begin(), out.begin() + 47);
    // "%6s" right-aligns the five-character TTAAii with one blank.
    EXPECT_EQ(head, std::string("00000109"
                                "12"
                                "\x01\r\r\n"
                                "00345"
                                "\r\r\n"
                                " SMD01 BABJ 031200 RRA"
                                "\r\r\n"));
    // The message starts right after the 47-octet head.
    EXPECT_EQ(std::string(out.begin() + 47, out.begin() + 51), "BUFR");
    // The message's "7777" is followed directly by the four trailer octets.
    EXPECT_EQ(std::string(out.end() - 8, out.end()), std::string("7777\r\r\n\x03"));
}

TEST_F(BufrencTest, EditionThreeSectionOneLayout) {
    OwnedMessage m;
    build_small(m.get());
    m->ksec0[2] = 3;
    // ksec1 for edition 3, in order: length 18, master table, centre 38, sub-centre 99, update,
    // flags, category, sub-category, local sub-category 77, master version 13, local version 5,
    // year 24, then month to minute 6, 7, 8, 9, second 55 and 66. Of these, 77, 55 and 66 must not
    // appear in the output.
    int s1[18] = {18, 0, 38, 99, 1, 0, 2, 3, 77, 13, 5, 24, 6, 7, 8, 9, 55, 66};
    memcpy(m->ksec1, s1, sizeof s1);
    int r = 0;
    std::vector<unsigned char> out = encode(m.get(), &r);
    EXPECT_EQ(r, 0);
    ASSERT_GE(out.size(), 26u);
    // Octet 7 of section 0 holds the edition.
    EXPECT_EQ(out[7], 3);
    // 18 octets: length, master table, sub-centre (99), centre, update, flags,
    // category, sub-category, master and local versions, year of century,
    // month, day, hour, minute, one reserved octet. The local sub-category
    // and second have no octet in this layout.
    const unsigned char expect[18] = {0, 0, 18, 0, 99, 38, 1, 0, 2, 3, 13, 5, 24, 6, 7, 8, 9, 0};
    // Section 1 starts after the eight octets of section 0 and is 18 octets long here.
    EXPECT_EQ(std::vector<unsigned char>(out.begin() + 8, out.begin() + 26),
              std::vector<unsigned char>(expect, expect + 18));
    // Section 3 (7 + 2 x 6 descriptors = 19) and section 4 (4 + 11 = 15) get
    // a pad octet each, as edition 3 wants even section lengths.
    EXPECT_EQ(out.size(), 68u - 4u + 2u);
    const std::vector<unsigned char>& o = out;
    // Section 3 starts at 8 + 18 = 26. Its first three octets are a big-endian 24-bit length.
    const size_t s3 = 26;
    EXPECT_EQ((o[s3] << 16) | (o[s3 + 1] << 8) | o[s3 + 2], 20);
    EXPECT_EQ(o[s3 + 19], 0);  // the pad octet
    // Section 4 follows the 20-octet padded section 3, at 46.
    const size_t s4 = s3 + 20;
    EXPECT_EQ((o[s4] << 16) | (o[s4 + 1] << 8) | o[s4 + 2], 16);
    const int s4len = (o[s4] << 16) | (o[s4 + 1] << 8) | o[s4 + 2];
    EXPECT_EQ(s4len % 2, 0);
    // 46 + 16 + 4 = 66: section 4 is followed only by "7777".
    EXPECT_EQ(s4 + static_cast<size_t>(s4len) + 4, o.size());
    EXPECT_EQ(std::string(o.end() - 4, o.end()), "7777");
}

// Editions 2 and 3 want an even number of octets in sections 1 to 4; the
// messages written decode back with the same values and section 1.
TEST_F(BufrencTest, EditionsTwoAndThreeWriteEvenSectionLengths) {
    // Tries each edition with section 1 lengths of 18, 19, 22 and 23 octets.
    for (int edition : {2, 3, 4}) {
        for (int s1len : {18, 19, 22, 23}) {
            // Keeps editions 2 and 3 with 18 or 19 octets and edition 4 with 22 or 23. That gives
            // six cases, each matching its layout's minimum length.
            if ((edition == 4) != (s1len >= 22)) continue;
            SCOPED_TRACE(testing::Message() << "edition " << edition << " section 1 " << s1len);
            OwnedMessage m;
            build_small(m.get());
            m->ksec0[2] = edition;
            m->ksec1[0] = s1len;
            // The earlier layouts hold the year in one octet, which cannot hold build_small's
            // 2024, so they get the year of century.
            if (edition < 4) m->ksec1[11] = 24;  // year of century
            int r = 0;
            std::vector<unsigned char> out = encode(m.get(), &r);
            ASSERT_EQ(r, 0);
            // Walk the sections by their stated lengths, checked against the octets.
            size_t at = 8;
            for (int sec : {1, 3, 4}) {  // section 2 is never written
                // Checks that three length octets can be read before trusting them. A wrong length
                // then stops this case instead of reading past the vector.
                ASSERT_LE(at + 3, out.size());
                const size_t len = (static_cast<size_t>(out[at]) << 16) |
                                   (static_cast<size_t>(out[at + 1]) << 8) | out[at + 2];
                if (edition < 4) {
                    EXPECT_EQ(len % 2, 0u) << "section " << sec;
                }
                at += len;
            }
            // After sections 1, 3 and 4, exactly the four octets of section 5 must remain.
            ASSERT_EQ(at + 4, out.size());
            EXPECT_EQ(std::string(out.end() - 4, out.end()), "7777");
            // Octets 4 to 6 of section 0 give the total length, which must match the number of
            // octets written.
            EXPECT_EQ((static_cast<size_t>(out[4]) << 16) | (static_cast<size_t>(out[5]) << 8) | out[6],
                      out.size());
            // Decoded into a plain BufrMessage, which needs the free_bufrmsg call at the end of
            // the loop body.
            BufrMessage back;
            ASSERT_EQ(bufrdec(out.data(), static_cast<int>(out.size()), &back), 0);
            EXPECT_EQ(back.ksec0[2], edition);
            EXPECT_EQ(back.sec4.valuesCount, m->sec4.valuesCount);
            // Bounded by both counts, so a count mismatch reported just above cannot make this
            // loop read past either array.
            for (int i = 0; i < back.sec4.valuesCount && i < m->sec4.valuesCount; ++i) {
                EXPECT_EQ(back.sec4.values[i], m->sec4.values[i]) << "value " << i;
            }
            free_bufrmsg(&back);
        }
    }
}

// A decoded edition-3 message keeps its originating sub-centre when it is
// encoded again.
TEST_F(BufrencTest, EditionThreeSubCentreSurvivesARoundTrip) {
    OwnedMessage m;
    build_small(m.get());
    m->ksec0[2] = 3;
    // An 18-octet section 1 with centre 98 and sub-centre 30. In edition 3 each of these gets a
    // single octet.
    m->ksec1[0] = 18;
    m->ksec1[2] = 98;
    m->ksec1[3] = 30;
    m->ksec1[11] = 24;  // year of century
    int r = 0;
    std::vector<unsigned char> out = encode(m.get(), &r);
    ASSERT_EQ(r, 0);
    // Octet 5 of an edition-3 section 1 is the sub-centre, which sits before the centre octet.
    EXPECT_EQ(out[8 + 4], 30);  // octet 5 of section 1
    BufrMessage back;
    ASSERT_EQ(bufrdec(out.data(), static_cast<int>(out.size()), &back), 0);
    EXPECT_EQ(back.ksec1[2], 98);
    EXPECT_EQ(back.ksec1[3], 30);
    int r2 = 0;
    // Re-encoding the decoded record must give the same bytes. This can only happen if the decoder
    // put the sub-centre back into ksec1[3].
    std::vector<unsigned char> again = encode(&back, &r2);
    EXPECT_EQ(r2, 0);
    EXPECT_EQ(again, out);
    free_bufrmsg(&back);
}

TEST_F(BufrencTest, SectionOneOfTwentyFourOctets) {
    OwnedMessage m;
    build_small(m.get());
    // A section 1 of 24 octets: two octets longer than the edition-4 minimum of 22, so the message
    // grows from 68 to 70.
    m->ksec1[0] = 24;
    m->ksec1[16] = 15;  // octet 22
    m->ksec1[17] = 99;  // octet 23
    int r = 0;
    std::vector<unsigned char> out = encode(m.get(), &r);
    EXPECT_EQ(r, 0);
    ASSERT_EQ(out.size(), 70u);
    EXPECT_EQ(out[8 + 21], 15);
    EXPECT_EQ(out[8 + 22], 99);
    // Octet 24 of section 1 has no ksec1 value set here and is written as zero.
    EXPECT_EQ(out[8 + 23], 0);
    // Section 3 must begin right after the 24 octets, with its length of 19 (00 00 13).
    EXPECT_EQ(std::string(out.begin() + 8 + 24, out.begin() + 8 + 27), std::string("\0\0\x13", 3));
}

// Raw integer of `width` bits at bit `bit` of section 4's data.
int data_bits(const std::vector<unsigned char>& out, int bit, int width) {
    // Section 4 data begin after 8 + 22 + 19 + 4 octets in these messages.
    std::vector<unsigned char> copy(out);
    // The data start at 53: section 0 (8 octets), section 1 (22), section 3 (19) and section 4's
    // header (4). This holds only for messages laid out like build_small's.
    return nbits2int(copy.data() + 8 + 22 + 19 + 4, bit, width);
}

TEST_F(BufrencTest, ValueOutOfRangeIsWrittenMissingWithWarning) {
    testenv::LogCapture log;
    OwnedMessage m;
    build_small(m.get());
    // 200 does not fit the 7 bits of 001001. It is written as 127, the all-ones missing value.
    m->sec4.values[0] = 200;   // 001001 has 7 bits: at most 127
    // With a scale of 2, -1.0 becomes a raw -100. That is below zero after the reference of 0, so
    // it is also written as missing.
    m->sec4.values[4] = -1.0;  // raw -100 is below 0
    int r = 0;
    std::vector<unsigned char> out = encode(m.get(), &r);
    EXPECT_EQ(r, 0);
    ASSERT_EQ(out.size(), 68u);
    EXPECT_EQ(data_bits(out, 0, 7), 127);
    // Bit 49 = 7 (block) + 10 (station) + 24 (three text octets) + 8 (factor): the start of the
    // temperature field.
    EXPECT_EQ(data_bits(out, 7 + 10 + 24 + 8, 16), 65535);
    std::string text = log.text();
    // The warning for an unscaled value shows the value as given, 200. The one for 012101 shows
    // the raw scaled number, -100.
    EXPECT_NE(text.find("<W> ENC_DATA_OUT_OF_RANGE 0 001001 200"), std::string::npos) << text;
    EXPECT_NE(text.find("<W> ENC_DATA_OUT_OF_RANGE 0 012101 -100"), std::string::npos) << text;
}

TEST_F(BufrencTest, MissingMarkersRoundingAndReference) {
    OwnedMessage m;
    set_sections_ed4(m.get(), 38, 2024, 1, 1, 0, 0, 0);
    m->sec3.subsetCount = 1;
    m->sec3.observe = 1;
    // Five copies of one descriptor, so each value can test its own scale and reference. The items
    // below differ only in those and in their names.
    set_descriptors(&m->sec3, {"012101", "012101", "012101", "012101", "012101"});
    set_items(&m->sec3, {
                            {"012101", 2, 0, 16, 0, 0, "K", "a"},
                            {"012101", 2, 0, 16, 0, 0, "K", "b"},
                            {"012101", 0, -10, 16, 0, 0, "K", "c"},
                            {"012101", 0, -10, 16, 0, 0, "K", "d"},
                            {"012101", 1, 0, 16, 0, 0, "K", "e"},
                        });
    set_values(&m->sec4, {273.15, 2.7e27, -0.5, 0.49, 12.34}, {}, {5});
    int r = 0;
    std::vector<unsigned char> out = encode(m.get(), &r);
    EXPECT_EQ(r, 0);
    auto at = [&](int k) {
        std::vector<unsigned char> copy(out);
        // Here section 3 is 7 + 2 x 5 = 17 octets, so the data start at 8 + 22 + 17 + 4. Field k
        // then sits at bit 16k.
        return nbits2int(copy.data() + 8 + 22 + 17 + 4, 16 * k, 16);
    };
    // 273.15 x 10^2 = 27315 with reference 0.
    EXPECT_EQ(at(0), 27315);
    // 2.7e27 is treated as a missing marker on input, so all 16 bits are written as ones.
    EXPECT_EQ(at(1), 65535);  // 2.7e27 is missing
    EXPECT_EQ(at(2), 9);      // -0.5 rounds to -1, minus the reference -10
    EXPECT_EQ(at(3), 10);     // 0.49 rounds to 0
    EXPECT_EQ(at(4), 123);    // 12.34 * 10 = 123.4 rounds to 123
}

TEST_F(BufrencTest, TextLongerThanItsFieldIsCut) {
    testenv::LogCapture log;
    OwnedMessage m;
    build_small(m.get());
    // The record owns its texts, so the old string is freed before a longer one replaces it.
    free(m->sec4.cvals[0]);
    m->sec4.cvals[0] = strdup("ABCDEF");
    m->sec4.values[2] = 6;  // index 0, 6 octets, field of 3
    int r = 0;
    std::vector<unsigned char> out = encode(m.get(), &r);
    EXPECT_EQ(r, 0);
    // Only "ABC", the first three of the six octets, fit the 24-bit field. The message equals the
    // golden one, and the cut is reported as a warning.
    EXPECT_EQ(out, read_bytes(VORENK_SOURCE_DIR "/tests/data/golden_small_ed4.bufr"));
    EXPECT_NE(log.text().find("<W> ENC_DATA_OUT_OF_RANGE 0 205003"), std::string::npos);
}

TEST_F(BufrencTest, ShortTextIsPaddedWithZeroOctets) {
    OwnedMessage m;
    build_small(m.get());
    // A length of 1 keeps only the first octet of "ABC".
    m->sec4.values[2] = 1;  // only "A"
    int r = 0;
    std::vector<unsigned char> out = encode(m.get(), &r);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(data_bits(out, 17, 8), 'A');
    // The two octets the short text leaves open in its 3-octet field are zeros, 16 bits from bit
    // 25.
    EXPECT_EQ(data_bits(out, 25, 16), 0);
}

TEST_F(BufrencTest, AssociatedFieldsAndRegularReplication) {
    OwnedMessage m;
    set_sections_ed4(m.get(), 38, 2024, 1, 1, 0, 0, 0);
    m->sec3.subsetCount = 2;
    m->sec3.observe = 1;
    // 102002 repeats the next two descriptors twice. 204004 puts a 4-bit associated field in front
    // of each element that follows. Then comes 001001.
    set_descriptors(&m->sec3, {"102002", "204004", "001001"});
    set_items(&m->sec3, {
                            {"102002", 2, 1, 0, 0, 1, "", ""},  // regular: count 2 in power
                            {"001001", 0, 0, 7, 4, 0, "Numeric", "WMO block number"},
                        });
    // Per subset: two repetitions of (associated field, value).
    set_values(&m->sec4, {6, 54, 20, 1, 15, 127, 0, 0}, {}, {4, 4});
    int r = 0;
    std::vector<unsigned char> out = encode(m.get(), &r);
    EXPECT_EQ(r, 0);
    // 2 subsets x 2 x (4 + 7) bits = 44 bits = 6 octets.
    ASSERT_EQ(out.size(), 8u + 22 + 13 + 4 + 6 + 4);
    std::vector<unsigned char> copy(out);
    unsigned char* d = copy.data() + 8 + 22 + 13 + 4;
    // Each value follows its associated field: bits 0 to 3 hold the field, bits 4 to 10 the block
    // number, and the second repetition starts at bit 11.
    EXPECT_EQ(nbits2int(d, 0, 4), 6);
    EXPECT_EQ(nbits2int(d, 4, 7), 54);
    // The associated field is checked against its own 4 bits, not the 7 of 001001, so 20 becomes
    // the missing value 15.
    EXPECT_EQ(nbits2int(d, 11, 4), 15);  // 20 does not fit 4 bits: all ones
    EXPECT_EQ(nbits2int(d, 15, 7), 1);
    EXPECT_EQ(nbits2int(d, 22, 4), 15);
    EXPECT_EQ(nbits2int(d, 26, 7), 127);
    // The second subset starts at bit 22, right after the first one's two repetitions of 4 + 7
    // bits.
    EXPECT_EQ(nbits2int(d, 33, 4), 0);
    EXPECT_EQ(nbits2int(d, 37, 7), 0);
}

// ---- A record that cannot be written fails and writes no file. -------------

struct UnwritableCase {
    const char* name;
    void (*mutate)(BufrMessage*);
};

// Each case breaks a single rule. In build_small's item list, pdescriptorHead is 001001,
// next->next is 205003 and next->next->next is 101000. Only one item, 012101, follows the
// replication item, so a group of 5 runs past the list.
const UnwritableCase kUnwritableCases[] = {
    {"subset count above 16 bits", [](BufrMessage* m) { m->sec3.subsetCount = 70000; }},
    {"observed flag not 0 or 1", [](BufrMessage* m) { m->sec3.observe = 2; }},
    {"centre above 16 bits", [](BufrMessage* m) { m->ksec1[2] = 70000; }},
    {"category above 8 bits", [](BufrMessage* m) { m->ksec1[6] = 256; }},
    {"negative year", [](BufrMessage* m) { m->ksec1[11] = -1; }},
    {"section 1 shorter than its layout", [](BufrMessage* m) { m->ksec1[0] = 18; }},
    {"section 1 length above 24 bits", [](BufrMessage* m) { m->ksec1[0] = 1 << 24; }},
    {"edition above 8 bits", [](BufrMessage* m) { m->ksec0[2] = 300; }},
    {"descriptor with F 4", [](BufrMessage* m) { memcpy(m->sec3.originDescriptors, "401001", 7); }},
    {"descriptor with X 64",
     [](BufrMessage* m) { memcpy(m->sec3.originDescriptors, "064001", 7); }},
    {"descriptor that is not six digits",
     [](BufrMessage* m) { memcpy(m->sec3.originDescriptors, "01A001", 7); }},
    {"no descriptor", [](BufrMessage* m) { m->sec3.codeCount = 0; }},
    {"replication factor above its width", [](BufrMessage* m) { m->sec4.values[3] = 256; }},
    {"negative replication factor", [](BufrMessage* m) { m->sec4.values[3] = -1; }},
    {"NaN replication factor",
     [](BufrMessage* m) { m->sec4.values[3] = std::numeric_limits<double>::quiet_NaN(); }},
    {"envelope format above 99",
     [](BufrMessage* m) { m->phead = make_head(100, 1, "ISMD01", "BABJ", "031200", ""); }},
    {"envelope sequence above 99999",
     [](BufrMessage* m) { m->phead = make_head(0, 100000, "ISMD01", "BABJ", "031200", ""); }},
    {"envelope TTAAii of 7 characters",
     [](BufrMessage* m) {
         m->phead = make_head(0, 1, "ISMD01", "BABJ", "031200", "");
         // Seven characters fill the field completely, so the heading has no terminating NUL.
         memcpy(m->phead->ttaaii, "ISMD012", 7);  // no NUL inside the field
     }},
    // Records whose counts or widths do not agree with their arrays.
    {"values fewer than the walk needs", [](BufrMessage* m) { m->sec4.valuesCount = 4; }},
    {"subset values count that does not match",
     [](BufrMessage* m) { m->sec4.subsetValsCount[0] = 5; }},
    {"text index past cvals", [](BufrMessage* m) { m->sec4.values[2] = 5003; }},
    {"negative text index", [](BufrMessage* m) { m->sec4.values[2] = -3; }},
    {"no cvals array",
     [](BufrMessage* m) {
         // Frees the text and its array and zeroes the count, so the record's owner does not free
         // them a second time.
         free(m->sec4.cvals[0]);
         free(m->sec4.cvals);
         m->sec4.cvals = nullptr;
         m->sec4.cvalsCount = 0;
     }},
    {"no values array",
     [](BufrMessage* m) {
         // Left null so the owner's cleanup sees no values array. The same goes for the subset
         // counts below.
         free(m->sec4.values);
         m->sec4.values = nullptr;
     }},
    {"no subset counts",
     [](BufrMessage* m) {
         free(m->sec4.subsetValsCount);
         m->sec4.subsetValsCount = nullptr;
     }},
    {"numeric width of 40 bits", [](BufrMessage* m) { m->sec3.pdescriptorHead->width = 40; }},
    {"numeric width of 0 bits", [](BufrMessage* m) { m->sec3.pdescriptorHead->width = 0; }},
    {"negative width", [](BufrMessage* m) { m->sec3.pdescriptorHead->width = -7; }},
    {"associated field of 64 bits",
     [](BufrMessage* m) { m->sec3.pdescriptorHead->infrowidth = 64; }},
    {"text width not whole octets",
     [](BufrMessage* m) { m->sec3.pdescriptorHead->next->next->width = 20; }},
    {"replication group past the list",
     [](BufrMessage* m) { m->sec3.pdescriptorHead->next->next->next->newwidth = 5; }},
    {"negative replication group",
     [](BufrMessage* m) { m->sec3.pdescriptorHead->next->next->next->newwidth = -1; }},
    {"item code that is not six digits",
     [](BufrMessage* m) { memcpy(m->sec3.pdescriptorHead->code, "0010X1", 7); }},
    {"item unit without its NUL",
     [](BufrMessage* m) {
         // Fills the whole unit field with 'U', leaving no NUL anywhere inside it.
         memset(m->sec3.pdescriptorHead->unit, 'U', sizeof m->sec3.pdescriptorHead->unit);
     }},
};

TEST_F(BufrencTest, UnwritableRecordsFailWithoutWritingAFile) {
    for (const UnwritableCase& c : kUnwritableCases) {
        SCOPED_TRACE(c.name);
        OwnedMessage m;
        build_small(m.get());
        c.mutate(m.get());
        // The same path is reused by every case. It must still be absent after each failure, so a
        // failing record cannot leave a partial file.
        std::string path = tmp.file("unwritable.bufr");
        int r = bufrenc_file(m.get(), path.c_str());
        // Throughout these tests, a status below -5 counts as a failure; higher statuses count as
        // success.
        EXPECT_LT(r, -5);
        EXPECT_FALSE(file_exists(path));
        // Seeded with a non-null pointer and a non-zero length. The checks then prove that bufrenc
        // resets both on failure, rather than leaving them untouched.
        unsigned char* buf = reinterpret_cast<unsigned char*>(1);
        int len = 7;
        EXPECT_LT(bufrenc(m.get(), &buf, &len), -5);
        EXPECT_EQ(buf, nullptr);
        EXPECT_EQ(len, 0);
    }
}

TEST_F(BufrencTest, LoopingListIsRejected) {
    // A list whose next pointers loop would make every walk endless.
    OwnedMessage m;
    build_small(m.get());
    DescriptorItem* last = m->sec3.pdescriptorTail;
    // Points the tail back at the head, so every walk along next pointers would never end.
    last->next = m->sec3.pdescriptorHead;
    unsigned char* buf = nullptr;
    int len = 0;
    int r = bufrenc(m.get(), &buf, &len);
    last->next = nullptr;  // so that free_bufrmsg ends
    EXPECT_LT(r, -5);
    EXPECT_EQ(buf, nullptr);
}

TEST_F(BufrencTest, SectionFourLongerThan24BitsFails) {
    // 17000 texts of 999 octets: 135.8 million bits, more than a 24-bit
    // section length can hold.
    testenv::LogCapture log;
    OwnedMessage m;
    set_sections_ed4(m.get(), 38, 2024, 1, 1, 0, 0, 0);
    m->sec3.subsetCount = 1;
    m->sec3.observe = 1;
    // 101000 repeats one descriptor, 001015, a number of times given by the delayed factor 031002.
    // The item below writes that factor in 16 bits, as 17000 does not fit 8.
    set_descriptors(&m->sec3, {"101000", "031002", "001015"});
    set_items(&m->sec3, {
                            {"101000", 0, 1, 16, 0, 1, "", ""},
                            {"001015", 0, 0, 999 * 8, 0, 0, "CCITT IA5", "Station or site name"},
                        });
    // 17001 values: the factor first, then one text slot per repetition, each pointing at the
    // single 999-octet string.
    std::vector<double> values(17001, 999.0);
    values[0] = 17000;
    // 17000 x 999 octets = 16,983,000, which is more than the 16,777,215 a 24-bit length can
    // state.
    set_values(&m->sec4, values, {std::string(999, 'x')}, {17001});
    std::string path = tmp.file("long.bufr");
    int r = bufrenc_file(m.get(), path.c_str());
    EXPECT_LT(r, -5);
    EXPECT_FALSE(file_exists(path));
    // The failure must be explained by a log line about the length of section 4.
    EXPECT_NE(log.text().find("Length of sec4"), std::string::npos);
}

TEST_F(BufrencTest, NullArgumentsGiveNullPointer) {
    OwnedMessage m;
    build_small(m.get());
    unsigned char* buf = nullptr;
    int len = 0;
    // Each null argument is caught before any encoding and gives the same status.
    EXPECT_EQ(bufrenc(nullptr, &buf, &len), BUFR_E_NULL_POINTER);
    EXPECT_EQ(bufrenc(m.get(), nullptr, &len), BUFR_E_NULL_POINTER);
    EXPECT_EQ(bufrenc(m.get(), &buf, nullptr), BUFR_E_NULL_POINTER);
    EXPECT_EQ(bufrenc_file(m.get(), nullptr), BUFR_E_NULL_POINTER);
}

TEST_F(BufrencTest, OutputFileThatCannotBeOpened) {
    OwnedMessage m;
    build_small(m.get());
    // A directory that cannot exist makes the open fail, which has its own status, distinct from
    // the below -5 failures.
    EXPECT_EQ(bufrenc_file(m.get(), "/nonexistent-dir/x.bufr"), BUFR_E_OPEN_FILE_FAIL);
}

TEST_F(BufrencTest, EmptyListIsExpandedAndTheVersionClamped) {
    OwnedMessage m;
    build_small(m.get());
    // Without an item list, the encoder builds one from the descriptors. It gets five items,
    // because the delayed factor 031001 gets none.
    free_sec3_descriptor_list(&m->sec3);
    m->ksec1[9] = 30;  // clamped to 27 for the lookups, and written back
    int r = 0;
    std::vector<unsigned char> out = encode(m.get(), &r);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(m->ksec1[9], 27);
    ASSERT_NE(m->sec3.pdescriptorHead, nullptr);
    EXPECT_EQ(m->sec3.descriptorCount, 5);
    // The same bytes as the golden file but for the master version octet.
    std::vector<unsigned char> golden =
        read_bytes(VORENK_SOURCE_DIR "/tests/data/golden_small_ed4.bufr");
    ASSERT_EQ(out.size(), golden.size());
    // Octet 14 of section 1 is the master version. Build_small leaves it at 14 (0E), and the
    // encoder writes the clamped 27 back.
    golden[8 + 13] = 27;  // octet 14 of section 1
    EXPECT_EQ(out, golden);
}

// Records no decoder would read back are refused: one "<E>" line, -30,
// nothing written.
TEST_F(BufrencTest, RefusesUnsupportedEditionsAndZeroSubsets) {
    // An edition or a subset count that the encoder refuses outright, and the code its first log
    // line must carry.
    struct Case {
        const char* name;
        int edition;
        int subsets;
        const char* log;
    } cases[] = {
        {"edition 0", 0, 1, "EDITION_NOT_SUPPORTED 0"},
        {"edition 1", 1, 1, "EDITION_NOT_SUPPORTED 1"},
        {"edition 5", 5, 1, "EDITION_NOT_SUPPORTED 5"},
        {"zero subsets", 4, 0, "SUBSET_COUNT_ZERO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OwnedMessage m;
        build_small(m.get());
        m->ksec0[2] = c.edition;
        // Editions below 4 also get the 18-octet layout and a year of century. This way the only
        // fault left is the edition, not a section 1 that is too short or a year that does not
        // fit.
        if (c.edition < 4) {
            m->ksec1[0] = 18;
            m->ksec1[11] = 24;
        }
        m->sec3.subsetCount = c.subsets;
        testenv::LogCapture log;
        testenv::TempDir dir;
        const std::string path = dir.at("out.bufr");
        EXPECT_EQ(bufrenc_file(m.get(), path.c_str()), -30);
        // access returns non-zero when the file does not exist, which shows that nothing was
        // written.
        EXPECT_NE(access(path.c_str(), F_OK), 0);
        unsigned char* buf = reinterpret_cast<unsigned char*>(1);
        int len = 7;
        EXPECT_EQ(bufrenc(m.get(), &buf, &len), -30);
        EXPECT_EQ(buf, nullptr);
        EXPECT_EQ(len, 0);
        std::vector<std::string> lines = log.messages();
        ASSERT_FALSE(lines.empty());
        // The refusal must be the first message logged, marked "<E>".
        EXPECT_NE(lines[0].find(std::string("<E> ") + c.log), std::string::npos) << lines[0];
    }
}

// Records damaged at random (within their allocations) end in a status
// or in a message, never in a crash or a write outside the buffer (run under
// the sanitizer build).
TEST_F(BufrencTest, RandomlyDamagedRecordsNeverCrash) {
    // A fixed non-zero seed makes every run damage the records the same way. The xorshift steps
    // below keep a non-zero state non-zero.
    uint64_t state = 0x9E3779B97F4A7C15ull;
    auto next = [&state]() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    const double oddValues[] = {std::numeric_limits<double>::quiet_NaN(),
                                std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(),
                                1e300,
                                -1e300,
                                -1,
                                0,
                                65535,
                                2.7e27,
                                4294967295.0,
                                3e9,
                                1e5,
                                100001};
    // Widths and other integers around the edges: 0, 1, bit counts near 8, 32 and 64, text widths
    // of 999 and 1000 octets, and the int extremes.
    const int ints[] = {
        -2147483647 - 1, -1,       0,     1,         7, 8, 16, 31, 32, 33, 64, 255, 256,
        999 * 8,         1000 * 8, 65535, 2147483647};
    int failures = 0, successes = 0;
    for (int iter = 0; iter < 3000; ++iter) {
        OwnedMessage m;
        build_small(m.get());
        // Between one and three changes per record.
        int changes = 1 + static_cast<int>(next() % 3);
        for (int c = 0; c < changes; ++c) {
            // Five slots because build_small creates five items. The changes never touch next
            // pointers, so the walk always fills exactly five.
            DescriptorItem* items[5];
            int k = 0;
            for (DescriptorItem* p = m->sec3.pdescriptorHead; p != nullptr; p = p->next)
                items[k++] = p;
            DescriptorItem* p = items[next() % 5];
            int v = ints[next() % (sizeof ints / sizeof ints[0])];
            switch (next() % 10) {
                case 0:
                    p->width = v;
                    break;
                case 1:
                    p->infrowidth = v;
                    break;
                case 2:
                    p->newwidth = v;
                    break;
                case 3:
                    p->power = v;
                    break;
                case 4:
                    p->base = v;
                    break;
                case 5:
                    // The index stays below six, the number of values build_small allocates. The
                    // values can be damaged but never written outside their array.
                    m->sec4.values[next() % 6] =
                        oddValues[next() % (sizeof oddValues / sizeof oddValues[0])];
                    break;
                case 6:
                    // The counts are only lowered or kept, never raised past what was allocated.
                    // The damage stays inside the record's own memory.
                    m->sec4.valuesCount = static_cast<int>(next() % 7);
                    break;
                case 7:
                    m->sec4.cvalsCount = static_cast<int>(next() % 2);
                    break;
                case 8:
                    m->sec4.subsetValsCount[0] = v;
                    break;
                case 9:
                    m->sec3.subsetCount = static_cast<int>(next() % 2);
                    break;
            }
        }
        unsigned char* buf = nullptr;
        int len = 0;
        int r = bufrenc(m.get(), &buf, &len);
        if (r < -5) {
            EXPECT_EQ(buf, nullptr);
            EXPECT_EQ(len, 0);
            ++failures;
        } else {
            // A success must hand back a buffer framed by "BUFR" and "7777", whatever values were
            // written inside it.
            ASSERT_NE(buf, nullptr);
            EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), 4), "BUFR");
            EXPECT_EQ(std::string(reinterpret_cast<char*>(buf) + len - 4, 4), "7777");
            ++successes;
        }
        free(buf);
        m->sec4.cvalsCount = 1;  // so that free_bufrmsg frees the text
    }
    // Across 3000 records, both outcomes must occur, so the damage is neither always harmless nor
    // always rejected.
    EXPECT_GT(failures, 0);
    EXPECT_GT(successes, 0);
}

// Each array holds four bounds passed to get_A2. The test fixes the letter each box yields, and
// '\0' for a null pointer.
TEST(GetA2, Boxes) {
    const double c[4] = {30, 60, 100, 150};
    const double g[4] = {-10, 10, 100, 150};
    const double x[4] = {-60, 60, 0, 10};
    const double a[4] = {10, 20, -50, -10};
    const double t[4] = {10, 20, -100, -50};
    const double n[4] = {10, 20, -10, 10};
    const double i[4] = {-40, -10, -50, -10};
    const double s[4] = {-40, -10, -10, 10};
    const double h[4] = {-10, 10, 10, 20};
    const double e[4] = {-10, 10, -50, -10};
    EXPECT_EQ(get_A2(c), 'C');
    EXPECT_EQ(get_A2(g), 'G');
    EXPECT_EQ(get_A2(x), 'X');
    EXPECT_EQ(get_A2(a), 'A');
    EXPECT_EQ(get_A2(t), 'T');
    EXPECT_EQ(get_A2(n), 'N');
    EXPECT_EQ(get_A2(i), 'I');
    EXPECT_EQ(get_A2(s), 'S');
    EXPECT_EQ(get_A2(h), 'H');
    EXPECT_EQ(get_A2(e), 'E');
    EXPECT_EQ(get_A2(nullptr), '\0');
}

// ---- Round trip over the reference corpus. ---------------------------------

struct ManifestRow {
    std::string file;
    std::string compressed;
    std::string expected;
};

// If the manifest cannot be opened, getline fails at once and the list comes back empty. The first
// line is always taken as the header.
std::vector<ManifestRow> read_manifest(const std::string& dir) {
    std::vector<ManifestRow> rows;
    std::ifstream in(dir + "/MANIFEST.tsv");
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        if (header) {
            header = false;
            continue;
        }
        std::vector<std::string> cols;
        std::stringstream ss(line);
        std::string col;
        while (std::getline(ss, col, '\t')) cols.push_back(col);
        // Rows with fewer than nine tab-separated columns are dropped without notice.
        if (cols.size() >= 9) rows.push_back({cols[0], cols[3], cols[8]});
    }
    return rows;
}

// The tolerance is relative, scaled by at least 1. For 273.15 it is about 2.7e-7, and below 1 it
// is an absolute 1e-9. A NaN never matches, not even another NaN.
bool same_number(double a, double b) {
    return a == b || std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(a));
}

// Strips the NUL octets at the end of a text (a compressed text column may be
// shorter than its field; the uncompressed field is padded with NULs).
std::string strip_nuls(std::string s) {
    while (!s.empty() && s.back() == '\0') s.pop_back();
    return s;
}

// Compares two walks; the text slot number differs between compressed and
// uncompressed layouts, so texts are compared by their contents.
void expect_same_walk(const std::vector<WalkEntry>& a, const std::vector<WalkEntry>& b,
                      const std::string& where) {
    // The ASSERTs here return only from this helper, so the calling test goes on after a mismatch.
    ASSERT_EQ(a.size(), b.size()) << where;
    for (size_t i = 0; i < a.size(); ++i) {
        const WalkEntry& x = a[i];
        const WalkEntry& y = b[i];
        ASSERT_EQ(x.si, y.si) << where << " call " << i;
        ASSERT_EQ(x.code, y.code) << where << " call " << i;
        ASSERT_EQ(x.n, y.n) << where << " call " << i << " " << x.code;
        ASSERT_EQ(x.hasText, y.hasText) << where << " call " << i << " " << x.code;
        if (x.hasText) {
            ASSERT_EQ(strip_nuls(x.text), strip_nuls(y.text))
                << where << " call " << i << " " << x.code;
            // A text entry with n of 2 also carries a number, which is compared with the same
            // tolerance.
            if (x.n == 2) {
                ASSERT_TRUE(same_number(x.values[0], y.values[0])) << where << " call " << i;
            }
        } else {
            for (int k = 0; k < x.n; ++k) {
                ASSERT_TRUE(same_number(x.values[k], y.values[k]))
                    << where << " call " << i << " " << x.code << " " << x.values[k] << " vs "
                    << y.values[k];
            }
        }
    }
}

TEST_F(BufrencTest, CorpusRoundTrip) {
    const std::string dir = VORENK_CORPUS_DIR;
    // Without the corpus the test is skipped rather than failed.
    if (!file_exists(dir + "/MANIFEST.tsv")) GTEST_SKIP() << "corpus not found at " << dir;
    int messages = 0, compressed = 0;
    for (const ManifestRow& row : read_manifest(dir)) {
        // Only rows whose expected column reads "match" take part.
        if (row.expected != "match") continue;
        std::vector<unsigned char> file = read_bytes(dir + "/" + row.file);
        int offset = 0;
        int index = 0;
        for (;;) {
            int rest = static_cast<int>(file.size()) - offset;
            // Fewer than 8 octets cannot hold a section 0, so the scan stops.
            if (rest < 8) break;
            int p = find_bufr(file.data() + offset, rest);
            if (p < 0) break;
            offset += p;
            rest -= p;
            const unsigned char* b = file.data() + offset;
            // The total length from octets 4 to 6 of section 0 decides where the next search
            // starts.
            int total = (b[4] << 16) | (b[5] << 8) | b[6];
            ++index;
            const std::string where = row.file + " message " + std::to_string(index);

            OwnedMessage first;
            int r = bufrdec(file.data() + offset, rest, first.get());
            EXPECT_GE(r, -5) << where << ": decode failed";
            // The offset moves on before a failed decode is skipped. A stated length of 0 still
            // moves it past "BUFR", so the loop cannot find the same message again forever.
            offset += total > 0 ? total : 4;
            if (r < -5) continue;
            std::vector<WalkEntry> walk1;
            ASSERT_EQ(record_walk(first.get(), &walk1), 0) << where;
            // Read before encoding, because the encoder clears the compression flag in the record
            // it is given.
            const bool wasCompressed = first->sec3.compress != 0;

            int er = 0;
            std::vector<unsigned char> encoded = encode(first.get(), &er);
            ASSERT_EQ(er, 0) << where << ": encode failed";
            OwnedMessage second;
            ASSERT_EQ(bufrdec(encoded.data(), static_cast<int>(encoded.size()), second.get()), 0)
                << where << ": decode of the encoded message failed";
            // Compressed input must come out uncompressed, with the same number of subsets.
            EXPECT_EQ(second->sec3.compress, 0) << where;
            EXPECT_EQ(second->sec3.subsetCount, first->sec3.subsetCount) << where;
            std::vector<WalkEntry> walk2;
            ASSERT_EQ(record_walk(second.get(), &walk2), 0) << where;
            expect_same_walk(walk1, walk2, where);
            // Encoding the decoded encoding gives the same bytes again.
            int er2 = 0;
            std::vector<unsigned char> again = encode(second.get(), &er2);
            ASSERT_EQ(er2, 0) << where;
            // Encoding the decoded encoding must give the same octets, so a second pass changes
            // nothing.
            EXPECT_TRUE(again == encoded) << where << ": second encoding differs";
            if (!wasCompressed) {
                // Uncompressed: the walk is the same, call for call.
                for (size_t i = 0; i < walk1.size() && i < walk2.size(); ++i) {
                    // For uncompressed input the texts must match exactly, NUL padding included,
                    // not only after stripping.
                    if (walk1[i].hasText) {
                        EXPECT_EQ(walk1[i].text, walk2[i].text) << where << " call " << i;
                    }
                }
            } else {
                ++compressed;
            }
            ++messages;
        }
    }
    EXPECT_GT(messages, 0);
    // The corpus must contain compressed messages, or the compressed round trip would not be
    // tested at all.
    EXPECT_GT(compressed, 0);
    std::printf("round trip: %d messages, %d of them compressed\n", messages, compressed);
}

TEST_F(BufrencTest, CorpusEnvelopeRoundTrip) {
    const std::string path = std::string(VORENK_CORPUS_DIR) + "/gts-envelope-1.bufr";
    if (!file_exists(path)) GTEST_SKIP() << "corpus not found";
    OwnedMessage first;
    ASSERT_EQ(bufrdec_file(path.c_str(), first.get()), 0);
    ASSERT_NE(first->phead, nullptr);
    std::vector<WalkEntry> walk1;
    ASSERT_EQ(record_walk(first.get(), &walk1), 0);
    int r = 0;
    std::vector<unsigned char> encoded = encode(first.get(), &r);
    ASSERT_EQ(r, 0);
    // The corpus heading "ISMD01 EDZW 031200" has no BBB: a 43-octet head.
    EXPECT_EQ(std::string(encoded.begin() + 10, encoded.begin() + 43),
              std::string("\x01\r\r\n00001\r\r\nISMD01 EDZW 031200\r\r\n"));
    OwnedMessage second;
    ASSERT_EQ(bufrdec(encoded.data(), static_cast<int>(encoded.size()), second.get()), 0);
    ASSERT_NE(second->phead, nullptr);
    // The decoder must find the 43-octet head again, and a length that leaves out the first ten
    // octets.
    EXPECT_EQ(second->phead->headlen, 43);
    EXPECT_EQ(second->phead->msglen, static_cast<int>(encoded.size()) - 10);
    EXPECT_EQ(second->phead->seqnum, first->phead->seqnum);
    EXPECT_STREQ(reinterpret_cast<char*>(second->phead->ttaaii), "ISMD01");
    EXPECT_STREQ(reinterpret_cast<char*>(second->phead->cccc), "EDZW");
    EXPECT_STREQ(reinterpret_cast<char*>(second->phead->yygg), "031200");
    EXPECT_STREQ(reinterpret_cast<char*>(second->phead->bbb), "");
    std::vector<WalkEntry> walk2;
    ASSERT_EQ(record_walk(second.get(), &walk2), 0);
    expect_same_walk(walk1, walk2, "gts-envelope-1");
}

}  // namespace
