/*
 * tolvex: the report container MyBufr -- construction, value routing,
 * report assembly and debug dumps.
 */
#include "MyBufr.h"

#include <cstring>
#include <fstream>
#include <iostream>

namespace {

// Prepare counts a new section each time this code arrives right after a different code. The
// resulting m_sectionsNum is what most Fill* callbacks switch on to pick a target line.
const char* const kSectionMarker = "002201";

/* The fixed MR line of the simple hourly report. */
const std::string kFixedMinuteRainLine = "MR " + std::string(120, '0') + " \n";

}  // namespace

// All counters start at zero. Each LineOfBufr gets a prefix and a number. m_line10 and
// m_line10ForHour share the "MR" prefix but differ in that number, and only m_line10ForHour is
// filled by the hourly routing.
MyBufr::MyBufr()
    : m_sectionsNum(0),
      m_preCode(),
      m_messagesNum(0),
      m_line1("", 9),
      m_line2("PP", 8),
      m_line3("TH", 13),
      m_line4("RE", 8),
      m_line5("WI", 16),
      m_line6("DT", 19),
      m_line7("VV", 4),
      m_line8("CW", 12),
      m_line9("SP", 10),
      m_line10("MR", 1),
      m_line10ForHour("MR", 60),
      m_line11("MW", 1),
      m_sufrMinuteL1("", 9),
      m_sufrMinuteL2("PP", 8),
      m_sufrMinuteL3("TH", 13),
      m_sufrMinuteL4("RE", 8),
      m_sufrMinuteL5("WI", 16),
      m_sufrMinuteL6("DT", 19),
      m_sufrMinuteL7("VV", 4),
      m_sufrMinuteL8("CW", 12),
      m_sufrMinuteL9("SP", 10),
      m_sufrMinuteL10("MR", 1),
      m_sufrMinuteL11("MW", 1),
      m_sufr60MinuteL2("PP", 60),
      m_sufr60MinuteL3("TT", 60),
      m_sufr60MinuteL4("RH", 60),
      m_sufr60MinuteL5("WI", 60),
      m_sufr60MinuteL6("RR", 60),
      m_sufr60MinuteL7("GT", 60),
      m_sufr60MinuteL8("DT", 60),
      m_sufr60MinuteL9("D1", 60),
      m_sufr60MinuteL10("D2", 60),
      m_sufr60MinuteL11("D3", 60),
      m_sufr60MinuteL12("D4", 60),
      m_sufr60MinuteL13("D5", 60),
      m_radiLine1("", 4),
      m_radiLine2("", 28),
      m_acidRainLine1("", 5),
      m_acidRainLine2("", 28),
      m_sunLightLine1("", 4),
      m_sunLightLine2("", 26),
      m_uparLineA("", 28),
      m_uparLineB("", 78),
      m_uparLineC("", 15),
      m_uparLineD("", 15),
      m_pilotLineA("", 43),
      m_lineFirst("", 26)
{
}

// Call this before feeding each message. It restarts section counting from 0 and clears the
// previous code so the first marker is counted. m_messagesNum keeps growing across messages, and
// FillSufrMinute60Files relies on that to detect the first message.
void MyBufr::StartMessage()
{
    m_sectionsNum = 0;
    m_preCode.clear();
    ++m_messagesNum;
}

// Only lines A and C are told the message ended. B and D keep accumulating across calls.
void MyBufr::EndUparMessage()
{
    m_uparLineA.EndOfMessage();
    m_uparLineC.EndOfMessage();
}

/* ---- value routing ---------------------------------------------------------- */

MyBufr::Item MyBufr::Prepare(const double* value, int n, const char* cval, int cvallen,
                             const descriptor_item* pdes, int si, bool checkSubset,
                             bool countSections)
{
    // Callbacks that pass checkSubset accept only subset 0. FillUpar and FillPilot pass false, so
    // every subset reaches their lines.
    if (checkSubset && si != 0) throw SomethingUnexpected();

    const char* const code = pdes->code;
    double chosen = value[0];
    // Each Item carries three quality-mark characters that default to '/'. Only the
    // associated-field branch below overwrites the first two, so the third mark is always '/'.
    char qc[4] = {'/', '/', '/', '\0'};
    // A code starting with '0' and more than one value is read as a pair: value[0] is the
    // associated field and value[1] is the element itself. With a single value, value[0] is used
    // as is and the marks stay "///".
    if (code[0] == '0' && n > 1) {
        /* The associated field comes first: its low and high 4-bit groups
         * give the first two marks (the first digit of the group's decimal
         * text, so 10..15 give '1'). */
        const double field = value[0];
        /* Up to 32 bits: read as an unsigned number (its missing value,
         * all ones, is above the int range); anything else gives 0. */
        const unsigned long long a =
            field >= 0.0 && field < 18446744073709551616.0 ? static_cast<unsigned long long>(field) : 0;
        // This maps a 4-bit group to one character. 0..9 give their digit and 10..15 all collapse
        // to '1'.
        auto firstDigit = [](unsigned long long group) {
            return group < 10 ? static_cast<char>('0' + group) : '1';
        };
        // The low group becomes the first mark and the next group becomes the second. For a field
        // of 43 (0x2B), the low group 11 gives '1' and the high group 2 gives '2', so qc becomes
        // "12/".
        qc[0] = firstDigit(a & 0x0F);
        qc[1] = firstDigit((a >> 4) & 0x0F);
        // In the pair case the value rendered into the line is the element, not the associated
        // field.
        chosen = value[1];
    }

    if (countSections && std::strcmp(code, kSectionMarker) == 0 && m_preCode != code) {
        ++m_sectionsNum;
    }
    // After Prepare returns, every Fill* callback passes m_preCode as the code of the current item
    // rather than reading pdes again.
    m_preCode = code;

    // The number is built from the chosen value together with the descriptor's width. The string
    // comes from cval/cvallen. The marks are copied into the item's own array, so the local qc can
    // go out of scope.
    Item item{LineOfBufr::MyNum(chosen, static_cast<double>(pdes->width)),
              LineOfBufr::MyStr(cval, cvallen),
              {qc[0], qc[1], qc[2], '\0'}};
    return item;
}

// This routes each item by the current section count. Several sections share a line: 3/4 go to
// m_line4, 6/7 to m_line6 and 12/13 to m_line9. Sections 8, 14, 15 and 17 upward, along with any
// not listed, are dropped. Some sections hand the same item to two or three lines. The return
// value is always 0.
int MyBufr::FillSufrHour(const double* value, int n, const char* cval, int cvallen,
                         const descriptor_item* pdes, int si, const void*)
{
    const Item it = Prepare(value, n, cval, cvallen, pdes, si, true, true);
    switch (m_sectionsNum) {
    case 0: m_line1.FillLine(m_preCode, it.num, it.str, it.qc); break;
    case 1: m_line2.FillLine(m_preCode, it.num, it.str, it.qc); break;
    case 2: m_line3.FillLine(m_preCode, it.num, it.str, it.qc); break;
    case 3:
    case 4: m_line4.FillLine(m_preCode, it.num, it.str, it.qc); break;
    case 5: m_line5.FillLine(m_preCode, it.num, it.str, it.qc); break;
    case 6:
    case 7: m_line6.FillLine(m_preCode, it.num, it.str, it.qc); break;
    case 9:
        m_line7.FillLine(m_preCode, it.num, it.str, it.qc);
        m_line8.FillLine(m_preCode, it.num, it.str, it.qc);
        break;
    case 10:
        m_line8.FillLine(m_preCode, it.num, it.str, it.qc);
        m_line10ForHour.FillLine(m_preCode, it.num, it.str, it.qc);
        break;
    case 11: m_line8.FillLine(m_preCode, it.num, it.str, it.qc); break;
    case 12:
    case 13: m_line9.FillLine(m_preCode, it.num, it.str, it.qc); break;
    case 16:
        m_line8.FillLine(m_preCode, it.num, it.str, it.qc);
        m_line9.FillLine(m_preCode, it.num, it.str, it.qc);
        m_line11.FillLine(m_preCode, it.num, it.str, it.qc);
        break;
    default: break;
    }
    return 0;
}

// Only sections 0 and 3/4 are kept, using the same lines as the hourly routing.
// GetRainFallHourResult reads exactly m_line1 and m_line4.
int MyBufr::FillRainFallHour(const double* value, int n, const char* cval, int cvallen,
                             const descriptor_item* pdes, int si, const void*)
{
    const Item it = Prepare(value, n, cval, cvallen, pdes, si, true, true);
    if (m_sectionsNum == 0) {
        m_line1.FillLine(m_preCode, it.num, it.str, it.qc);
    } else if (m_sectionsNum == 3 || m_sectionsNum == 4) {
        m_line4.FillLine(m_preCode, it.num, it.str, it.qc);
    }
    return 0;
}

// Minute section numbers map differently from the hourly ones. Sections 0 and 3 go both to their
// own line and to m_sufrMinuteL10, and 5/6 share m_sufrMinuteL6.
int MyBufr::FillSufrMinute(const double* value, int n, const char* cval, int cvallen,
                           const descriptor_item* pdes, int si, const void*)
{
    const Item it = Prepare(value, n, cval, cvallen, pdes, si, true, true);
    switch (m_sectionsNum) {
    case 0:
        m_sufrMinuteL1.FillLine(m_preCode, it.num, it.str, it.qc);
        m_sufrMinuteL10.FillLine(m_preCode, it.num, it.str, it.qc);
        break;
    case 1: m_sufrMinuteL2.FillLine(m_preCode, it.num, it.str, it.qc); break;
    case 2: m_sufrMinuteL3.FillLine(m_preCode, it.num, it.str, it.qc); break;
    case 3:
        m_sufrMinuteL4.FillLine(m_preCode, it.num, it.str, it.qc);
        m_sufrMinuteL10.FillLine(m_preCode, it.num, it.str, it.qc);
        break;
    case 4: m_sufrMinuteL5.FillLine(m_preCode, it.num, it.str, it.qc); break;
    case 5:
    case 6: m_sufrMinuteL6.FillLine(m_preCode, it.num, it.str, it.qc); break;
    case 7: m_sufrMinuteL7.FillLine(m_preCode, it.num, it.str, it.qc); break;
    case 8: m_sufrMinuteL8.FillLine(m_preCode, it.num, it.str, it.qc); break;
    case 9: m_sufrMinuteL9.FillLine(m_preCode, it.num, it.str, it.qc); break;
    case 10: m_sufrMinuteL11.FillLine(m_preCode, it.num, it.str, it.qc); break;
    default: break;
    }
    return 0;
}

// This fills only m_sufrMinuteL10, from sections 0 and 3, matching what FillSufrMinute sends to
// that line.
int MyBufr::FillRainFallMinute(const double* value, int n, const char* cval, int cvallen,
                               const descriptor_item* pdes, int si, const void*)
{
    const Item it = Prepare(value, n, cval, cvallen, pdes, si, true, true);
    if (m_sectionsNum == 0 || m_sectionsNum == 3) {
        m_sufrMinuteL10.FillLine(m_preCode, it.num, it.str, it.qc);
    }
    return 0;
}

// Sections are not counted here, so m_sectionsNum stays at its StartMessage value. Routing is by
// descriptor code instead. m_sufr60MinuteL5 receives every item whatever its code, and codes
// 101000 or 012061 feed all seven lines L7–L13.
int MyBufr::FillSufrMinute60Files(const double* value, int n, const char* cval, int cvallen,
                                  const descriptor_item* pdes, int si, const void*)
{
    const Item it = Prepare(value, n, cval, cvallen, pdes, si, true, false);
    /* The station header is that of the first minute file. */
    if (m_messagesNum <= 1) m_sufrMinuteL1.FillLine(m_preCode, it.num, it.str, it.qc);
    if (m_preCode == "010004") m_sufr60MinuteL2.FillLine(m_preCode, it.num, it.str, it.qc);
    if (m_preCode == "012001") m_sufr60MinuteL3.FillLine(m_preCode, it.num, it.str, it.qc);
    if (m_preCode == "013003") m_sufr60MinuteL4.FillLine(m_preCode, it.num, it.str, it.qc);
    m_sufr60MinuteL5.FillLine(m_preCode, it.num, it.str, it.qc);
    if (m_preCode == "013011") m_sufr60MinuteL6.FillLine(m_preCode, it.num, it.str, it.qc);
    if (m_preCode == "101000" || m_preCode == "012061") {
        m_sufr60MinuteL7.FillLine(m_preCode, it.num, it.str, it.qc);
        m_sufr60MinuteL8.FillLine(m_preCode, it.num, it.str, it.qc);
        m_sufr60MinuteL9.FillLine(m_preCode, it.num, it.str, it.qc);
        m_sufr60MinuteL10.FillLine(m_preCode, it.num, it.str, it.qc);
        m_sufr60MinuteL11.FillLine(m_preCode, it.num, it.str, it.qc);
        m_sufr60MinuteL12.FillLine(m_preCode, it.num, it.str, it.qc);
        m_sufr60MinuteL13.FillLine(m_preCode, it.num, it.str, it.qc);
    }
    return 0;
}

// Only sections 0 and 9 are kept; every other section is ignored.
int MyBufr::FillRadi(const double* value, int n, const char* cval, int cvallen,
                     const descriptor_item* pdes, int si, const void*)
{
    const Item it = Prepare(value, n, cval, cvallen, pdes, si, true, true);
    if (m_sectionsNum == 0) {
        m_radiLine1.FillLine(m_preCode, it.num, it.str, it.qc);
    } else if (m_sectionsNum == 9) {
        m_radiLine2.FillLine(m_preCode, it.num, it.str, it.qc);
    }
    return 0;
}

// Only section 0 is kept, and each of its items goes to both acid-rain lines.
int MyBufr::FillAcidRain(const double* value, int n, const char* cval, int cvallen,
                         const descriptor_item* pdes, int si, const void*)
{
    const Item it = Prepare(value, n, cval, cvallen, pdes, si, true, true);
    if (m_sectionsNum == 0) {
        m_acidRainLine1.FillLine(m_preCode, it.num, it.str, it.qc);
        m_acidRainLine2.FillLine(m_preCode, it.num, it.str, it.qc);
    }
    return 0;
}

int MyBufr::FillSunLight(const double* value, int n, const char* cval, int cvallen,
                         const descriptor_item* pdes, int si, const void*)
{
    const Item it = Prepare(value, n, cval, cvallen, pdes, si, true, true);
    // Every item is echoed to standard output before routing, including items from sections that
    // are then ignored.
    std::cout << "m_sectionsNum is: " << m_sectionsNum << ",code:" << m_preCode
              << ",the value:" << it.num.m_value << std::endl;
    // Section 0 feeds the first sunlight line and section 17 the second; others are dropped.
    if (m_sectionsNum == 0) {
        m_sunLightLine1.FillLine(m_preCode, it.num, it.str, it.qc);
    } else if (m_sectionsNum == 17) {
        m_sunLightLine2.FillLine(m_preCode, it.num, it.str, it.qc);
    }
    return 0;
}

int MyBufr::FillUpar(const double* value, int n, const char* cval, int cvallen,
                     const descriptor_item* pdes, int si, const void*)
{
    // Subset checking is off, so items from any subset in section 0 go to all four upper-air
    // lines.
    const Item it = Prepare(value, n, cval, cvallen, pdes, si, false, true);
    if (m_sectionsNum == 0) {
        m_uparLineA.FillLine(m_preCode, it.num, it.str, it.qc);
        m_uparLineB.FillLine(m_preCode, it.num, it.str, it.qc);
        m_uparLineC.FillLine(m_preCode, it.num, it.str, it.qc);
        m_uparLineD.FillLine(m_preCode, it.num, it.str, it.qc);
    }
    return 0;
}

int MyBufr::FillPilot(const double* value, int n, const char* cval, int cvallen,
                      const descriptor_item* pdes, int si, const void*)
{
    const Item it = Prepare(value, n, cval, cvallen, pdes, si, false, true);
    // Section 0 items from any subset go to the single pilot line.
    if (m_sectionsNum == 0) m_pilotLineA.FillLine(m_preCode, it.num, it.str, it.qc);
    return 0;
}

int MyBufr::FillSufrHourTac(const double* value, int n, const char* cval, int cvallen,
                            const descriptor_item* pdes, int si, const void*)
{
    // No section counting and no routing are done; every item goes to m_lineFirst, which later
    // gives both the text and the time.
    const Item it = Prepare(value, n, cval, cvallen, pdes, si, true, false);
    m_lineFirst.FillLine(m_preCode, it.num, it.str, it.qc);
    return 0;
}

/* ---- surface report assembly ------------------------------------------------- */

std::string MyBufr::QcBlock(const LineOfBufr* const lines[8], const std::string ninth[3]) const
{
    // The result is "QC\n" followed by rows Q1, Q2 and Q3. Each row holds the matching mark string
    // of the eight lines, each followed by a space, then the ninth column. Only the Q3 row ends
    // with "=".
    std::string text = "QC\n";
    const char* const labels[3] = {"Q1 ", "Q2 ", "Q3 "};
    for (int k = 0; k < 3; ++k) {
        text += labels[k];
        for (int i = 0; i < 8; ++i) {
            // The row index picks which getter is read from every line.
            text += k == 0 ? lines[i]->GetQ1() : k == 1 ? lines[i]->GetQ2() : lines[i]->GetQ3();
            text += ' ';
        }
        text += ninth[k];
        text += k == 2 ? "=\n" : "\n";
    }
    return text;
}

namespace {

/* The hourly report around its MR line. */
std::string HourReport(const LineOfBufr& line1, const LineOfBufr* const lines[8],
                       const std::string& mrLine, const LineOfBufr& line11,
                       const std::string& qcBlock)
{
    std::string text = line1.GetResult(" ", false);
    for (int i = 0; i < 8; ++i) text += lines[i]->GetResult(" ", false);
    text += mrLine;
    text += line11.GetResult(" ", false);
    text += qcBlock;
    text += "NNNN";
    return text;
}

}  // namespace

// The simple hourly report does not use minute data and always prints the fixed MR line of 120
// zeros. Its ninth QC column still comes from m_line10ForHour's marks.
std::string MyBufr::GetSurfHourSimpleResult() const
{
    const LineOfBufr* const lines[8] = {&m_line2, &m_line3, &m_line4, &m_line5,
                                        &m_line6, &m_line7, &m_line8, &m_line9};
    const std::string ninth[3] = {m_line10ForHour.GetQ1(), m_line10ForHour.GetQ2(),
                                  m_line10ForHour.GetQ3()};
    return HourReport(m_line1, lines, kFixedMinuteRainLine, m_line11, QcBlock(lines, ninth));
}

// The MR line is taken from the minute rainfall line rendered without separators. Its first three
// characters are replaced by "MR ", and at most 179 characters follow. If that text has three
// characters or fewer, the line is just "MR ".
std::string MyBufr::GetSurfHourMinResult() const
{
    const std::string m = GetRainFallMinuteInHorResult();
    const LineOfBufr* const lines[8] = {&m_line2, &m_line3, &m_line4, &m_line5,
                                        &m_line6, &m_line7, &m_line8, &m_line9};
    const std::string ninth[3] = {m_line10ForHour.GetQ1(), m_line10ForHour.GetQ2(),
                                  m_line10ForHour.GetQ3()};
    const std::string mrLine = "MR " + (m.size() > 3 ? m.substr(3, 179) : std::string());
    return HourReport(m_line1, lines, mrLine, m_line11, QcBlock(lines, ninth));
}

// All eleven minute lines are printed first. The QC block then uses L2–L9, and its ninth column is
// m_sufrMinuteL10's marks passed through FormatOut with 60 and fill characters '0', '0' and '9'.
std::string MyBufr::GetSurfMinuteResult() const
{
    const LineOfBufr* const all[11] = {
        &m_sufrMinuteL1, &m_sufrMinuteL2, &m_sufrMinuteL3, &m_sufrMinuteL4,
        &m_sufrMinuteL5, &m_sufrMinuteL6, &m_sufrMinuteL7, &m_sufrMinuteL8,
        &m_sufrMinuteL9, &m_sufrMinuteL10, &m_sufrMinuteL11};
    std::string text;
    for (const LineOfBufr* line : all) text += line->GetResult(" ", false);
    const LineOfBufr* const lines[8] = {&m_sufrMinuteL2, &m_sufrMinuteL3, &m_sufrMinuteL4,
                                        &m_sufrMinuteL5, &m_sufrMinuteL6, &m_sufrMinuteL7,
                                        &m_sufrMinuteL8, &m_sufrMinuteL9};
    const std::string ninth[3] = {FormatOut(m_sufrMinuteL10.GetQ1(), 60, '0'),
                                  FormatOut(m_sufrMinuteL10.GetQ2(), 60, '0'),
                                  FormatOut(m_sufrMinuteL10.GetQ3(), 60, '9')};
    text += QcBlock(lines, ninth);
    text += "NNNN";
    return text;
}

// The header comes from the minute header line filled on the first message. Only the final line
// L13 is rendered with the true flag, as the final line of the other reports is.
std::string MyBufr::GetSurf60MinuteResult() const
{
    const LineOfBufr* const lines[11] = {
        &m_sufr60MinuteL2, &m_sufr60MinuteL3, &m_sufr60MinuteL4,  &m_sufr60MinuteL5,
        &m_sufr60MinuteL6, &m_sufr60MinuteL7, &m_sufr60MinuteL8,  &m_sufr60MinuteL9,
        &m_sufr60MinuteL10, &m_sufr60MinuteL11, &m_sufr60MinuteL12};
    std::string text = m_sufrMinuteL1.GetResult(" ", false);
    for (const LineOfBufr* line : lines) text += line->GetResult(" ", false);
    text += m_sufr60MinuteL13.GetResult(" ", true);
    text += "NNNN";
    return text;
}

std::string MyBufr::GetRainFallHourResult() const
{
    // The header and the rainfall line are rendered and followed directly by "NNNN".
    return m_line1.GetResult(" ", false) + m_line4.GetResult(" ", true) + "NNNN";
}

// The same line rendered with a " " separator forms the standalone minute rainfall text.
std::string MyBufr::GetRainFallMinuteResult() const
{
    return m_sufrMinuteL10.GetResult(" ", false);
}

// The separator is empty here, and this text feeds the MR line of GetSurfHourMinResult.
std::string MyBufr::GetRainFallMinuteInHorResult() const
{
    return m_sufrMinuteL10.GetResult("", false);
}

// The result comes directly from m_lineFirst, which FillSufrHourTac fills.
std::string MyBufr::GetSufrHourTacResult()
{
    return m_lineFirst.GetHorResult();
}

// The time text likewise comes from m_lineFirst, so it needs FillSufrHourTac to have run first.
std::string MyBufr::GetSufrHorTacTime()
{
    return m_lineFirst.GetYYGGTime();
}

/* ---- bulletins and special reports ----------------------------------------- */

std::string MyBufr::GetPilotResult() const
{
    // The pilot bulletin ends with "NNNN \n", unlike the surface reports, which end with a bare
    // "NNNN".
    return m_pilotLineA.GetResult(" ", false) + "NNNN \n";
}

// Each upper-air section is rendered separately from its own line and ends with "NNNN" and a blank
// line.
std::string MyBufr::GetUparResultSecA() const
{
    return m_uparLineA.GetResult(" ", true) + "NNNN \n\n";
}

std::string MyBufr::GetUparResultSecB() const
{
    return m_uparLineB.GetResult(" ", true) + "NNNN \n\n";
}

std::string MyBufr::GetUparResultSecC() const
{
    return m_uparLineC.GetResult(" ", true) + "NNNN \n\n";
}

std::string MyBufr::GetUparResultSecD() const
{
    return m_uparLineD.GetResult(" ", true) + "NNNN \n\n";
}

std::string MyBufr::GetSunLightResult() const
{
    // The QC line here holds only the second line's Q2 marks.
    return m_sunLightLine1.GetResult(" ", false) + m_sunLightLine2.GetResult(" ", false) +
           "QC " + m_sunLightLine2.GetQ2() + "=\n" + "NNNN";
}

std::string MyBufr::GetAcidRainResult()
{
    // The drop flag of the second line picks its rendering: GetResult when set,
    // GetQormSpecialResult otherwise.
    const bool drop = m_acidRainLine2.GetDropFlag();
    std::string text = m_acidRainLine1.GetResult(" ", false);
    text += drop ? m_acidRainLine2.GetResult(" ", true)
                 : m_acidRainLine2.GetQormSpecialResult(" ", true);
    text += "NNNN";
    return text;
}

std::string MyBufr::GetRadiResult() const
{
    // The first radiation line uses its special rendering and the second the normal one.
    return m_radiLine1.GetRadiSpecialResult(" ", false) + m_radiLine2.GetResult(" ", true) +
           "NNNN";
}

/* ---- debug dumps ------------------------------------------------------------ */

int MyBufr::Attachments(const std::string& filename)
{
    // m_line1 gets the file name, but the returned status is m_line8's result.
    m_line1.Attachment(filename);
    return m_line8.Attachment();
}

void MyBufr::DebugSunLight()
{
    m_sunLightLine1.PrintResult("sunLight", " ", false);
    m_sunLightLine2.PrintResult("sunLight", " ", true);
}

void MyBufr::DebugAcidRain()
{
    m_acidRainLine1.PrintResult("acidrain", " ", false);
    m_acidRainLine2.PrintResult("acidrain", " ", true);
}

void MyBufr::DebugSufrMinute()
{
    // This prints m_line10, which none of the Fill* callbacks shown here fill, rather than
    // m_sufrMinuteL10.
    m_line10.PrintResult("sufrMinute", "", true);
}

void MyBufr::DebugRainFallHour()
{
    // The same two lines and order as GetRainFallHourResult, printed under the "rainFallHour" tag.
    m_line1.PrintResult("rainFallHour", " ", false);
    m_line4.PrintResult("rainFallHour", " ", true);
}

void MyBufr::DebugRadi()
{
    // The radiation header is printed through its special printer, the second line normally.
    m_radiLine1.printRadiSpecialResult(" ");
    m_radiLine2.PrintResult("radi", " ", true);
}

void MyBufr::DebugSectionOne()
{
    const LineOfBufr* const first[9] = {&m_line1, &m_line2, &m_line3, &m_line4, &m_line5,
                                        &m_line6, &m_line7, &m_line8, &m_line9};
    for (const LineOfBufr* line : first) line->PrintResult("allBufr", " ", false);
    {
        std::ofstream out("allBufr.txt", std::ios::app);
        if (out) out << "MR" << FormatOut("0", 120, '/') << "\n";
    }
    m_line11.PrintResult("allBufr", " ", false);

    // Unlike QcBlock, each row here has nine space-separated columns after the label, the last
    // being m_line10ForHour.
    const LineOfBufr* const marked[9] = {&m_line2, &m_line3, &m_line4, &m_line5, &m_line6,
                                         &m_line7, &m_line8, &m_line9, &m_line10ForHour};
    std::ofstream out("allBufr.txt", std::ios::app);
    // If the file cannot be opened, the QC rows and the closing "NNNN" are skipped without any
    // report.
    if (!out) return;
    std::string q1 = "Q1", q2 = "Q2", q3 = "Q3";
    for (const LineOfBufr* line : marked) {
        q1 += " " + line->GetQ1();
        q2 += " " + line->GetQ2();
        q3 += " " + line->GetQ3();
    }
    out << "QC\n" << q1 << "\n" << q2 << "\n" << q3 << "=\n" << "NNNN\n";
}
