/*
 * libvorenk: the layouts of section 1, read by the decoder and written by the
 * encoder.
 *
 * ksec1[0] is the 3-octet length; ksec1[1..17] follow in a fixed order whose
 * octet widths depend on the edition and the stated length:
 * - editions 2 and 3: 18 octets. Octet 5 is not in index order: in edition 3
 *   it is the originating sub-centre (ksec1[3]), in edition 2 the high octet
 *   of the centre, read and written as 0. The centre is octet 6 (ksec1[2]).
 *   Octet 18 and any further octet are local and skipped.
 * - edition 4, 22 octets: octet 22 (the second) goes to ksec1[17].
 * - edition 4, any other length (23 or more): the 23-octet order, octet 22 in
 *   ksec1[16] and octet 23 in ksec1[17].
 */
#ifndef VORENK_SECTION1_H
#define VORENK_SECTION1_H

namespace vorenk {

struct Sec1Layout {
    /* Octet widths of ksec1[0..17] in reading order (0: not in the layout). */
    const int* widths;
    /* Octets that the fields occupy: the shortest section 1 that can be read. */
    int fieldOctets;
    /* Octets of the layout: the shortest section 1 that is written. */
    int size;
    /* The 18-octet layout: one octet follows field 1 (see above). */
    bool octet5;
};

inline Sec1Layout sec1_layout(int edition, int length)
{
    static const int k18[18] = {3, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 0, 0};
    static const int k22[18] = {3, 1, 2, 2, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 0, 1};
    static const int k23[18] = {3, 1, 2, 2, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1};
    if (edition <= 3) {
        return Sec1Layout{k18, 17, 18, true};
    }
    if (length == 22) {
        return Sec1Layout{k22, 22, 22, false};
    }
    return Sec1Layout{k23, 23, 23, false};
}

/* Edition 3 keeps its originating sub-centre in octet 5. */
inline bool sec1_has_subcentre_octet(int edition) { return edition == 3; }

}  // namespace vorenk

#endif /* VORENK_SECTION1_H */
