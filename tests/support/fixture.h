/*
 * BUFR fixtures: a small text description turned into BUFR bytes through the
 * codec's encoder (bufrenc). Used by the tests and by tools/bufr_fixture.
 *
 * The tables must be loaded first (bufr_init with the source directory), since
 * the descriptors are expanded with parse_code2.
 *
 * FORMAT
 *
 * One statement per line. '#' starts a comment (outside a quoted text); blank
 * lines are ignored. A statement is a keyword followed by its arguments:
 *
 *   edition 4                  BUFR edition 2, 3 or 4 (required)
 *   mastertable 0              BUFR master table               ksec1[1]   default 0
 *   centre 38                  originating centre              ksec1[2]   default 0
 *   subcentre 0                originating sub-centre          ksec1[3]   default 0 (edition 4)
 *   update 0                   update sequence number          ksec1[4]   default 0
 *   category 0                 data category (BUFR Table A)    ksec1[6]   default 0
 *   subcategory 0              international sub-category      ksec1[7]   default 0
 *   localsubcategory 0         local sub-category              ksec1[8]   default 0 (edition 4)
 *   masterversion 14           master table version            ksec1[9]   default 14
 *   localversion 0             local tables version            ksec1[10]  default 0
 *   date 2024-05-03 12:30[:15] year, month, day, hour, minute[, second]  ksec1[11..15], [17]
 *                              (editions 2 and 3 store the year of century, 2000 as 100,
 *                              and no second)
 *   observed 1                 section-3 "observed data" flag            default 1
 *   envelope TTAAii CCCC YYGGgg [BBB]
 *                              wraps the message in the WMO bulletin envelope
 *   envelope-format 0          the envelope's 2-digit format indicator   default 0
 *   envelope-sequence 1        the envelope's transmission sequence no.  default 1
 *   descriptors 301001 012101  section-3 descriptors FXXYYY (several lines append)
 *   subset v v v ...           starts a data subset and gives its first values
 *
 * A line that begins with a value (and not with a keyword) continues the
 * values of the subset above it, so a long subset may span several lines.
 *
 * Values are given in the order of the section-4 walk: for every element of
 * the expanded descriptor list its value (after its associated field when a
 * 204YYY operator is in force), for every 205YYY item its text, and for every
 * delayed replication its factor (a whole number) followed by the values of
 * the repeated group, repetition after repetition. A value is
 *
 *   12  -3.5  273.15  1e3      a number in the element's unit (scale and
 *                              reference are applied by the encoder; code and
 *                              flag tables take their code figure)
 *   "BEIJING"                  a text for a CCITT IA5 element, padded with
 *                              blanks to the field; escapes \" \\ \xHH
 *   /                          missing (all bits set)
 *
 * Example (edition 3, one subset, the local section marker 002201):
 *
 *   edition 3
 *   centre 38
 *   masterversion 14
 *   date 2024-05-03 12:00
 *   descriptors 001001 001002 002201 012101
 *   subset 54 511 1 273.15
 *
 * Errors in the description give BUFR_E_MALFORMED (-30) and a message naming
 * the line; failures of expansion or encoding give the codec's status.
 */
#ifndef VORENK_TEST_SUPPORT_FIXTURE_H
#define VORENK_TEST_SUPPORT_FIXTURE_H

#include "bufr.h"

#include <string>
#include <vector>

namespace vorenk {
namespace fixture {

/* Fills *msg (which it zeroes first) from the description: section 0, 1, the
 * envelope, section 3 with its expanded list, and the values of section 4 in
 * the layout of the decoder. The caller releases it with free_bufrmsg, also
 * after a failure. Returns 0 or a status below -5; *error (when not NULL)
 * receives a message on failure. */
int build_message(const std::string& text, BufrMessage* msg, std::string* error);

/* build_message, then bufrenc: *out receives the encoded bytes. */
int to_bufr(const std::string& text, std::vector<unsigned char>* out, std::string* error);

/* to_bufr on the contents of a description file. */
int file_to_bufr(const std::string& path, std::vector<unsigned char>* out, std::string* error);

}  // namespace fixture
}  // namespace vorenk

#endif
