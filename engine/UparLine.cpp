/*
 * tolvex: the TEMP part A line LineAOfUpar and the PILOT part A line
 * LineAOfPilot.
 */
#include "UparLine.h"

namespace {

std::string FO(const std::string& text, unsigned width)
{
    return FormatOut(text, width, '0');
}

/* Where the groups of standard level k (2 to 12) go. */
struct StandardRow {
    int wordP;        /* PPhhh */
    int wordT;        /* TTTaDD */
    int wordW;        /* dddff */
    bool blankP;      /* a blank before PPhhh */
    bool blankTW;     /* a blank before TTTa and before dd */
    bool drop60;      /* a level whose PP is "60" (600 hPa) is left out */
    bool integerRule; /* height unit by the integer rule, else by the figure rule */
    bool endAt100;    /* the level of PP "10" ends the standard levels */
    int slotA;        /* PPlll of the 62626 triple */
    int slotB;        /* lLLLL */
    int slotC;        /* stttt */
    bool blankPP;     /* a blank before PP of the triple */
    bool blankLT;     /* a blank before l and before stttt */
};

// Indexed by k - 2. Rows 2 to 6 put every group into word 6 and rows 9 to 12 into word 12, so
// several levels are concatenated in one word in arrival order and the blank flags keep them
// apart. Only row 2 uses the integer rule.
const StandardRow kStandardRows[] = {
    /* k 2, 1000 hPa */ {6, 6, 6, false, true, true, true, false, 21, 21, 21, false, true},
    /* k 3, 925 hPa */ {6, 6, 6, true, true, true, false, false, 21, 21, 21, true, true},
    /* k 4, 850 hPa */ {6, 6, 6, true, true, true, false, false, 21, 21, 21, true, true},
    /* k 5, 700 hPa */ {6, 6, 6, true, true, true, false, false, 21, 21, 21, true, true},
    /* k 6, 500 hPa */ {6, 6, 6, true, true, true, false, false, 21, 21, 21, true, true},
    /* k 7, 400 hPa */ {7, 8, 9, false, false, false, false, false, 22, 23, 24, false, false},
    /* k 8, 300 hPa */ {10, 11, 12, false, false, false, false, true, 25, 26, 27, false, false},
    /* k 9, 250 hPa */ {12, 12, 12, true, true, false, false, true, 27, 27, 27, true, true},
    /* k 10, 200 hPa */ {12, 12, 12, true, true, false, false, true, 27, 27, 27, true, true},
    /* k 11, 150 hPa */ {12, 12, 12, true, true, false, false, true, 27, 27, 27, true, true},
    /* k 12, 100 hPa */ {12, 12, 12, true, true, false, false, true, 27, 27, 27, true, true},
};

// Null for any k outside 2 to 12, so the surface (1), special-level (13) and closed (16) states
// never reach the standard-level or triple handlers.
const StandardRow* StandardRowOf(int k)
{
    return (k >= 2 && k <= 12) ? &kStandardRows[k - 2] : nullptr;
}

// The surface also writes a standard-level group when its pressure compares as 2 against one of
// these values.
const char* const kStandardPascal[] = {"100000", "92500", "85000", "70000", "50000", "40000"};

/* Last level of the standard levels, the sequence ends after it. */
const int kLastStandard = 12;
/* Level counter while block 2 is read, and once sections 3 and 4 are closed. */
const int kSpecialLevels = 13;
// No handler waits for this state, so once CloseSections sets it no later item is taken as a level
// or triple.
const int kClosed = 16;

/* Wind of one PILOT standard level k (1 to 9). */
struct PilotRow {
    int word;           /* dd and fff */
    const char* header; /* 55nP1P1 written before dd, or null */
    bool blank;         /* a blank before the header and before dd */
};

// Indexed by k - 1. Rows 4 to 9 share word 6, so the blank flag separates their groups; row 1's
// header goes to word 3 instead of its own word.
const PilotRow kPilotRows[] = {
    /* k 1, 850 hPa */ {4, "55385", false},
    /* k 2, 700 hPa */ {5, nullptr, false},
    /* k 3, 500 hPa */ {6, nullptr, false},
    /* k 4, 400 hPa */ {6, "55340", true},
    /* k 5, 300 hPa */ {6, nullptr, true},
    /* k 6, 250 hPa */ {6, nullptr, true},
    /* k 7, 200 hPa */ {6, "55320", true},
    /* k 8, 150 hPa */ {6, nullptr, true},
    /* k 9, 100 hPa */ {6, nullptr, true},
};

/* Displacement groups of one PILOT level k (2 to 11). */
struct PilotPlace {
    const char* figures; /* PP of the triple */
    int first;           /* PPlll */
    int second;          /* lLLLL */
    int time;            /* stttt */
};

// Indexed by the PILOT level counter minus 2, for counter 2 to 11; word 39 is left out because
// "63636" goes there before the last place.
const PilotPlace kPilotPlaces[] = {
    {"85", 12, 13, 14}, {"70", 15, 16, 17}, {"50", 18, 19, 20}, {"40", 21, 22, 23},
    {"30", 24, 25, 26}, {"25", 27, 28, 29}, {"20", 30, 31, 32}, {"15", 33, 34, 35},
    {"10", 36, 37, 38}, {"7/", 40, 41, 42},
};

/* Counted speeds after which the PILOT maximum wind is written. */
const int kMaxWindCount = 3470;

}  // namespace

/* ============================ TEMP part A ============================== */

LineAOfUpar::LineAOfUpar(const std::string& id, unsigned count) : LineOfBufr(id, count) {}

// Each item first updates the block and level counters, then the four handlers run in order until
// one returns true; only items none of them claims reach the 31313 and regional groups.
int LineAOfUpar::FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                          const char* qc)
{
    (void)qc;
    const std::string v = GetValue(num, str, 0, 0);

    // Only this code with this value opens the launch-time groups in TakeLaunch.
    if (code == "008021" && v == "18") {
        m_timeNum = 2;
    }
    if (code == "113000") {
        m_repeatNum = 1;
    }
    // Each "0" time offset counts one block; TakeSpecialLevels collects levels in block 2 and
    // closes the sections at block 3.
    if (code == "004086" && v == "0") {
        ++m_lapsNum;
        // The standard levels end with their block: a level of a later
        // block is never one of them. (A surface, right after "113000",
        // opens its own sequence.)
        if (m_lapsNum >= 2 && m_repeatNum >= 2 && m_repeatNum <= kLastStandard) {
            m_repeatNum = kSpecialLevels;
        }
    }

    // The order matters: TakeStandardLevel sets m_pressValue from a "007004" and returns false, so
    // TakeRegional writes the new figures on that same item; a speed that ends a level returns
    // true, so the triple handler never sees the advanced counter on that item.
    if (TakeLaunch(code, v) || TakeSurface(code, num, str, v) ||
        TakeStandardLevel(code, num, str, v) || TakeSpecialLevels(code, num, str, v)) {
        return 0;
    }
    Take31313(code, v);
    TakeRegional(code, num, str, v);
    return 0;
}

// Station groups are taken at any time, the launch time only while m_timeNum is 2, which the
// seconds end by raising it to 3. Only the minute and second return true, so day and hour still
// reach the later handlers.
bool LineAOfUpar::TakeLaunch(const std::string& code, const std::string& v)
{
    if (code == "001192") {
        AppendWord(0, "TTAA", nullptr);
    } else if (code == "001001") {
        AppendWord(2, FO(v, 2), nullptr);
    } else if (code == "001002") {
        AppendWord(2, FO(v, 3), nullptr);
    }
    if (m_timeNum != 2) {
        return false;
    }
    if (code == "004003") {
        AppendWord(1, FO(v, 2), nullptr);
    } else if (code == "004004") {
        m_hourBase = FO(v, 2);
        AppendWord(1, m_hourBase, nullptr);
        // Word 1 receives day, hour and "1" in that order.
        AppendWord(1, "1", nullptr);
    } else if (code == "004005") {
        m_minuteBase = FO(v, 2);
        // The launch hour is kept because the minute's group in word 17 repeats it.
        AppendWord(17, "8" + m_hourBase + m_minuteBase, nullptr);
        return true;
    } else if (code == "004006") {
        m_secondBase = FO(v, 2);
        m_timeNum += 1;
        // Every later relative-time group is measured against this base, so a time group built
        // before the seconds arrive uses whatever m_timeBase held.
        m_timeBase = GetTimeBase(m_minuteBase, m_secondBase);
        return true;
    }
    return false;
}

// These two figures become m_pressValue, which the handlers compare with "00", "10", "50" and
// "60".
std::string LineAOfUpar::PressureFigures(const std::string& hPa)
{
    return FormatOutLeft(GetHundredsAndTens(hPa), 2, '0');
}

std::string LineAOfUpar::HeightFigures(const MyNum& num, const MyStr& str, const std::string& v,
                                       bool decametres) const
{
    // With decametres the height is read at scale -1, otherwise the decoded value is used as it
    // stands.
    std::string h = decametres ? GetValue(num, str, -1, 0) : v;
    long long n = 0;
    // Below the sea level the 1000 hPa surface is written as 500 plus the
    // height's magnitude.
    if (m_pressValue == "00" && UparReadInt(h, n) && n < 0) {
        // For example a height of "-20" at PP "00" becomes "520" before being cut to three
        // figures.
        h = std::to_string(500 - n);
    }
    return FO(FormatOut3Len(h), 3);
}

bool LineAOfUpar::TakeSurface(const std::string& code, const MyNum& num, const MyStr& str,
                              const std::string& v)
{
    // Only between "113000" and the surface's wind speed, which moves the counter to 2.
    if (m_repeatNum != 1) {
        return false;
    }
    // m_standFlag is 1 once a surface pressure matched none of kStandardPascal; then the surface
    // writes only words 3 to 5 and each of its level items returns true.
    const bool standard = m_standFlag != 1;
    if (code == "007004") {
        m_levelDirection.clear();
        const std::string p = GetValue(num, str, -2, 0);
        AppendWord(3, "99" + FO(FormatOut3Len(p), 3), nullptr);
        bool isStandard = false;
        for (const char* pascal : kStandardPascal) {
            // A missing pressure "/" never counts as standard.
            isStandard = isStandard || (v != "/" && GetTempCompare(v, pascal) == 2);
        }
        if (isStandard) {
            m_pressValue = PressureFigures(p);
            return false;
        }
        m_standFlag = 1;
        // Returning true keeps a non-standard surface pressure away from every later handler.
        return true;
    }
    if (code == "010009") {
        if (!standard) {
            return true;
        }
        const int toFifty = GetTempCompare(m_pressValue, "50");
        // Same integer rule that row 2 of kStandardRows uses for the height unit.
        const bool decametres =
            toFifty == 2 || (toFifty == 3 && GetTempCompare(m_pressValue, "00") != 2);
        AppendWord(6, m_pressValue + HeightFigures(num, str, v, decametres), nullptr);
        return false;
    }
    if (code == "012101") {
        m_temperature = GetValue(num, str, 1, UPARK2C);
        const std::string ttt = GetUparTTT(m_temperature);
        AppendWord(4, ttt, nullptr);
        if (!standard) {
            return true;
        }
        // The leading blank separates TTT from the height group already in the shared word 6.
        AppendWord(6, " " + ttt, nullptr);
        return false;
    }
    if (code == "012103") {
        const std::string dd = GetUparDD(m_temperature, GetValue(num, str, 1, UPARK2C));
        AppendWord(4, dd, nullptr);
        if (!standard) {
            return true;
        }
        AppendWord(6, dd, nullptr);
        return false;
    }
    if (code == "011001") {
        // Kept because GetUparFFF builds the speed group from the direction too; cleared once the
        // speed has used it.
        m_levelDirection = v;
        const std::string dd = GetUparDir(v);
        AppendWord(5, dd, nullptr);
        if (!standard) {
            return true;
        }
        AppendWord(6, " " + dd, nullptr);
        return false;
    }
    if (code == "011002") {
        const std::string fff = GetUparFFF(v, m_levelDirection);
        m_levelDirection.clear();
        AppendWord(5, fff, nullptr);
        if (standard) {
            AppendWord(6, fff + " ", nullptr);
        }
        // The speed is the surface's last item: the next level items belong to standard level 2.
        m_repeatNum = 2;
        return true;
    }
    return false;
}

// A level's pressure only sets m_pressValue and falls through to the triple handler; its height,
// temperature, dew point and direction append to the row's words; its speed closes the level and
// moves the counter.
bool LineAOfUpar::TakeStandardLevel(const std::string& code, const MyNum& num, const MyStr& str,
                                    const std::string& v)
{
    const StandardRow* row = StandardRowOf(m_repeatNum);
    if (row == nullptr) {
        return false;
    }
    if (code == "007004") {
        m_levelDirection.clear();
        m_pressValue = PressureFigures(GetValue(num, str, -2, 0));
        return false;
    }
    const bool levelItem = code == "010009" || code == "012101" || code == "012103" ||
                           code == "011001" || code == "011002";
    if (!levelItem) {
        return false;
    }
    if (row->drop60 && m_pressValue == "60") {
        // A dropped level's items are all claimed, its speed too, so the counter does not move and
        // the next level is read with the same row.
        return true;
    }
    const std::string blankTW = row->blankTW ? " " : "";
    if (code == "010009") {
        bool decametres = false;
        if (row->integerRule) {
            const int toFifty = GetTempCompare(m_pressValue, "50");
            decametres = toFifty == 2 || (toFifty == 3 && GetTempCompare(m_pressValue, "00") != 2);
        } else {
            // Figure rule: decametres unless comparing "50" with the level's figures gives 3.
            decametres = GetTempCompare("50", m_pressValue) != 3;
        }
        AppendWord(row->wordP,
                   (row->blankP ? " " : "") + m_pressValue + HeightFigures(num, str, v, decametres),
                   nullptr);
    } else if (code == "012101") {
        m_temperature = GetValue(num, str, 1, UPARK2C);
        AppendWord(row->wordT, blankTW + GetUparTTT(m_temperature), nullptr);
    } else if (code == "012103") {
        AppendWord(row->wordT, GetUparDD(m_temperature, GetValue(num, str, 1, UPARK2C)), nullptr);
    } else if (code == "011001") {
        m_levelDirection = v;
        AppendWord(row->wordW, blankTW + GetUparDir(v), nullptr);
    } else {
        AppendWord(row->wordW, GetUparFFF(v, m_levelDirection), nullptr);
        m_levelDirection.clear();
        // Example: a row-8 level whose PP is "10" goes straight to the special levels (13) instead
        // of row 9.
        if (m_repeatNum == kLastStandard || (row->endAt100 && m_pressValue == "10")) {
            m_repeatNum = kSpecialLevels;
        } else {
            ++m_repeatNum;
        }
        return true;
    }
    return false;
}

bool LineAOfUpar::TakeSpecialLevels(const std::string& code, const MyNum& num, const MyStr& str,
                                    const std::string& v)
{
    // Reached only after the standard levels ended, through row 12, a PP of "10" on a row with
    // endAt100, or a second block seen while they were read.
    if (m_repeatNum != kSpecialLevels) {
        return false;
    }
    // Block 3 of the message closes the sections; a later subset's blocks
    // (numbered on from 4) never close them again.
    if (m_lapsNum == 3) {
        // CloseSections moves the counter to kClosed, so this runs once.
        CloseSections();
        return true;
    }
    if (m_lapsNum != 2) {
        return false;
    }
    // Tells EndOfMessage that block 2 was read and the sections still need closing.
    m_sectionsDue = true;
    const bool levelItem = code == "004086" || code == "008042" || code == "007004" ||
                           code == "010009" || code == "012101" || code == "012103" ||
                           code == "011001" || code == "011002" || code == "005015" ||
                           code == "006015";
    if (!levelItem) {
        return false;
    }
    // A level opens with its time; an item after a complete level opens the
    // next one.
    if (code == "004086" && !m_levelDone && !m_level.Empty()) {
        // A new time while an unfinished level holds data finishes that level first, so a level
        // without its speed is still judged.
        FinishSpecialLevel();
    }
    // The first item after a finished level starts an empty one.
    if (m_levelDone) {
        m_level = UparLevel();
        m_levelDone = false;
    }
    if (code == "004086") {
        m_level.time = v;
    } else if (code == "008042") {
        m_level.flags = v;
    } else if (code == "007004") {
        m_level.pressure = GetValue(num, str, -2, 0);
    } else if (code == "010009") {
        m_level.height = v;
    } else if (code == "012101") {
        m_level.temp = GetValue(num, str, 1, UPARK2C);
    } else if (code == "012103") {
        m_level.dew = GetValue(num, str, 1, UPARK2C);
    } else if (code == "011001") {
        m_level.direction = v;
    } else if (code == "005015") {
        m_level.lat = GetValue(num, str, 5, 0);
    } else if (code == "006015") {
        m_level.lon = GetValue(num, str, 5, 0);
    } else {
        m_level.speed = v;
        // The speed is a level's last item and finishes it at once.
        FinishSpecialLevel();
    }
    // Level items return false so the later handlers may still look at them.
    return false;
}

std::string LineAOfUpar::SpecialTime(const UparLevel& level) const
{
    return UparTimeSign(level.time, false) + GetRelativeTime(level.time, m_timeBase);
}

void LineAOfUpar::FinishSpecialLevel()
{
    // Set before any early return, so a level left out still counts as finished.
    m_levelDone = true;
    const UparLevel& level = m_level;
    // Only part A's levels: a known pressure of 100 hPa or more.
    if (UparIsMissing(level.pressure) || GetTempCompare(level.pressure, "100") == 3) {
        return;
    }
    // Bit 15 is checked before bit 14, so a level with both flags goes to section 3 only.
    if (BitTest(level.flags, 15)) {
        // The first group of section 3 opens it (and 63636 in word 27); a
        // level flagged as maximum wind as well is read as the tropopause.
        const std::string dd = GetUparDir(level.direction);
        const std::string fff = GetUparFFF(level.speed, level.direction);
        // A second tropopause is appended to word 13 behind the first, with a leading blank.
        AppendWord(13,
                   (m_section3 ? " 88" : "88") + FormatOutLeft(level.pressure, 3, '0') + " " +
                       GetUparTTT(level.temp) + GetUparDD(level.temp, level.dew) + " " + dd + fff,
                   nullptr);
        // The triple goes to word 27 only when a longitude came; the first one opens " 63636".
        if (!level.lon.empty()) {
            AppendWord(27, (m_section3 ? std::string() : std::string(" 63636")) + " 88" +
                               GetUparLll(level.lat) + " " + GetUparL(level.lat) +
                               GetUparLLLL(level.lon) + " " + SpecialTime(level),
                       nullptr);
        }
        m_section3 = true;
        return;
    }
    if (BitTest(level.flags, 14)) {
        // A maximum wind below the tropopause leaves section 3 open for it:
        // "88999" waits for the end of block 2. The first maximum wind keeps
        // slot 1; each later one takes slot 2.
        const int slot = m_maxWindNum == 0 ? 0 : 1;
        m_maxWind[slot].level = level;
        m_maxWindNum = slot + 1;
    }
}

void LineAOfUpar::EndOfMessage()
{
    // If block 3 already closed the sections this flag is false, so nothing is written twice.
    if (m_sectionsDue) {
        CloseSections();
    }
}

void LineAOfUpar::CloseSections()
{
    m_sectionsDue = false;
    // A level still open is finished first, so its flags can still reach sections 3 and 4.
    if (!m_levelDone && !m_level.Empty()) {
        FinishSpecialLevel();
    }
    m_levelDone = true;
    if (!m_section3) {
        AppendWord(13, "88999", nullptr);
        m_section3 = true;
    }
    // A maximum wind is reported above the 500 hPa surface.
    std::string section4;
    for (int i = 0; i < m_maxWindNum; ++i) {
        MaxWind& slot = m_maxWind[i];
        // shown is set here and read by the triple loop below, so the two loops must stay in this
        // order; a pressure not comparing as 3 against "500" is left out of both.
        slot.shown = GetTempCompare(slot.level.pressure, "500") == 3;
        if (slot.shown) {
            section4 += (section4.empty() ? "77" : " 77") +
                        FormatOutLeft(slot.level.pressure, 3, '0') + " " +
                        GetUparDir(slot.level.direction) +
                        GetUparFFF(slot.level.speed, slot.level.direction);
        }
    }
    AppendWord(14, section4.empty() ? std::string("77999") : section4, nullptr);

    std::string triples;
    for (int i = 0; i < m_maxWindNum; ++i) {
        const UparLevel& level = m_maxWind[i].level;
        if (m_maxWind[i].shown) {
            triples += " 77" + GetUparLll(level.lat) + " " + GetUparL(level.lat) +
                       GetUparLLLL(level.lon) + " " + SpecialTime(level);
        }
    }
    if (!triples.empty()) {
        AppendWord(27, " 64646" + triples, nullptr);
    }
    // No later item is taken as a level after this.
    m_repeatNum = kClosed;
}

void LineAOfUpar::Take31313(const std::string& code, const std::string& v)
{
    // The radiosonde figures from "002011" must come before "002013", which writes them into word
    // 16; "002014" appends two more figures to that word.
    if (code == "002013") {
        AppendWord(15, "31313", nullptr);
        AppendWord(16, FO(v, 1) + FO(m_radiosonde, 2), nullptr);
    } else if (code == "002011") {
        long long n = 0;
        // A non-numeric value is kept as decoded; numbers above 200 give "32", exactly 200 gives
        // "33", others stay as decoded.
        if (!UparReadInt(v, n)) {
            m_radiosonde = v;
        } else if (n > 200) {
            m_radiosonde = "32";
        } else if (n == 200) {
            m_radiosonde = "33";
        } else {
            m_radiosonde = v;
        }
    } else if (code == "002014") {
        AppendWord(16, FO(v, 2), nullptr);
    }
}

void LineAOfUpar::TakeRegional(const std::string& code, const MyNum& num, const MyStr& str,
                               const std::string& v)
{
    // The surface's time offset opens "61616" in words 18 and 19; here an offset of exactly 0
    // counts as after launch.
    if (code == "004086" && m_repeatNum == 1) {
        AppendWord(18, "61616", nullptr);
        AppendWord(19, UparTimeSign(v, true) + FO(GetRelativeTime(v, m_timeBase), 4), nullptr);
        return;
    }
    const StandardRow* row = StandardRowOf(m_repeatNum);
    if (row == nullptr) {
        return;
    }
    if (code == "004086") {
        // Stored, not written, so the time lands in slotC behind the longitude of the same level.
        m_relativeTime = UparTimeSign(v, false) + FO(GetRelativeTime(v, m_timeBase), 4);
        return;
    }
    if (code != "007004" && code != "005015" && code != "006015") {
        return;
    }
    // Same drop as the level groups, so a dropped level leaves no triple.
    if (row->drop60 && m_pressValue == "60") {
        return;
    }
    const std::string blankLT = row->blankLT ? " " : "";
    if (code == "007004") {
        // Level 2 opens "62626" in word 20 before its own triple.
        if (m_repeatNum == 2) {
            AppendWord(20, "62626", nullptr);
        }
        AppendWord(row->slotA, (row->blankPP ? " " : "") + m_pressValue, nullptr);
    } else if (code == "005015") {
        const std::string x = GetValue(num, str, 5, 0);
        // The latitude fills slotA behind PP and starts slotB; the longitude then completes slotB.
        AppendWord(row->slotA, GetUparLll(x), nullptr);
        AppendWord(row->slotB, blankLT + GetUparL(x), nullptr);
    } else {
        AppendWord(row->slotB, GetUparLLLL(GetValue(num, str, 5, 0)), nullptr);
        // Each level's own time, once: a level without one gets a missing group.
        AppendWord(row->slotC, blankLT + (m_relativeTime.empty() ? "/////" : m_relativeTime),
                   nullptr);
        m_relativeTime.clear();
    }
}

/* ============================ PILOT part A ============================= */

LineAOfPilot::LineAOfPilot(const std::string& id, unsigned count) : LineOfBufr(id, count) {}

int LineAOfPilot::FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                           const char* qc)
{
    (void)qc;
    const std::string v = GetValue(num, str, 0, 0);

    // Unlike the TEMP line, any value of "008021" opens the launch time.
    if (code == "008021") {
        m_timeNum = 2;
    } else if (code == "113000") {
        m_repeatNum = 1;
        // m_pressureNum 1 allows "61616" once; "112000" setting 2, or TakeRegional setting 0,
        // stops it.
        m_pressureNum = 1;
    } else if (code == "112000") {
        m_pressureNum = 2;
    } else if (code == "110000") {
        // Seeds the maximum-wind comparison: only a speed above 30 can become the maximum, so "25"
        // does not and "31" does.
        m_speedValue = "30";
    } else if (code == "001192") {
        AppendWord(0, "PPAA", nullptr);
    } else if (code == "002003") {
        m_deviceData = v;
    } else if (code == "001001") {
        AppendWord(2, FO(v, 2), nullptr);
    } else if (code == "001002") {
        AppendWord(2, FO(v, 3), nullptr);
    }

    if (m_timeNum == 2) {
        if (code == "004003") {
            AppendWord(1, FO(v, 2), nullptr);
        } else if (code == "004004") {
            // The hour stays in the minute's place until a minute comes.
            m_minuteBase = FO(v, 2);
            // m_deviceData must arrive before the hour to be part of word 1.
            AppendWord(1, m_minuteBase + m_deviceData, nullptr);
        } else if (code == "004005") {
            m_minuteBase = FO(v, 2);
            AppendWord(8, m_minuteBase, nullptr);
        } else if (code == "004006") {
            m_secondBase = FO(v, 2);
            m_timeBase = GetTimeBase(m_minuteBase, m_secondBase);
            // Raising m_timeNum to 4 ends the launch time, so later time items are ignored here.
            m_timeNum = 4;
        }
    }

    if (code == "010009") {
        // Remembered as the height of whichever wind's speed comes next, for the maximum wind.
        m_geopotenValueTest = v;
    }
    if (m_repeatNum >= 1 && m_repeatNum <= 9) {
        const PilotRow& row = kPilotRows[m_repeatNum - 1];
        const std::string blank = row.blank ? " " : "";
        if (code == "011001") {
            if (row.header != nullptr) {
                AppendWord(row.word == 4 ? 3 : row.word,
                           blank + row.header + (row.word == 4 ? "" : " "), nullptr);
            }
            // Rows with a header put their blank before it, so dd gets none of its own.
            AppendWord(row.word, (row.header == nullptr ? blank : "") + GetUparDir(v), nullptr);
        } else if (code == "011002") {
            AppendWord(row.word, GetUparFFF(GetValue(num, str, 1, 0), m_windDirectionTest),
                       nullptr);
            m_windDirectionTest.clear();
            m_geopotenValueTest.clear();
            // The early return keeps standard-level speeds out of TakeMaxWind and TakeRegional;
            // the direction was stored below on its own item, which is how GetUparFFF receives it
            // here.
            ++m_repeatNum;
            return 0;
        }
    }
    if (code == "011001") {
        // Every direction is kept as the candidate for the next speed, inside or outside levels 1
        // to 9.
        m_windDirectionTest = v;
    }
    TakeMaxWind(code, num, str);
    TakeRegional(code, num, str, v);
    return 0;
}

void LineAOfPilot::TakeMaxWind(const std::string& code, const MyNum& num, const MyStr& str)
{
    // Each speed outside levels 1 to 9 counts in m_speedNum; a winning speed keeps the height and
    // direction recorded since the previous speed.
    if (code == "011002") {
        const std::string sp = GetValue(num, str, 1, 0);
        long long speed = 0;
        long long best = 0;
        // Speeds compare as numbers; a missing speed is never the maximum.
        const bool beats = UparReadInt(sp, speed) &&
                           (!UparReadInt(m_speedValue, best) || speed > best);
        if (beats) {
            m_geopotenValue = m_geopotenValueTest;
            m_windDirection = m_windDirectionTest;
            m_speedValue = sp;
            m_maxWindFlag = 1;
        }
        m_windDirectionTest.clear();
        m_geopotenValueTest.clear();
        ++m_speedNum;
    }
    // Tested on every item though the count changes only on a speed; the increment below moves it
    // past the mark, so words 7 and 8 are written once.
    if (m_speedNum == kMaxWindCount) {
        if (m_maxWindFlag == 1) {
            AppendWord(7, "7" + FO(m_geopotenValue, 4), nullptr);
            AppendWord(8, GetUparDir(m_windDirection) + GetUparFFF(m_speedValue, m_windDirection),
                       nullptr);
        } else {
            AppendWord(7, "77999", nullptr);
        }
        ++m_speedNum;
    }
}

std::string LineAOfPilot::TimeGroup(const std::string& v) const
{
    return UparTimeSign(v, false) + FO(GetRelativeTime(v, m_timeBase), 4);
}

bool LineAOfPilot::TakeRegional(const std::string& code, const MyNum& num, const MyStr& str,
                                const std::string& v)
{
    if (code == "004086" && m_pressureNum == 1) {
        AppendWord(9, "61616", nullptr);
        AppendWord(10, TimeGroup(v), nullptr);
        // Setting 0 keeps "61616" to a single time group.
        m_pressureNum = 0;
    }
    if (m_repeatNum < 2 || m_repeatNum > 11) {
        return false;
    }
    // The counter is already one past the level whose wind just ended: after level 1 (850 hPa) it
    // is 2, and that place's PP is "85".
    const PilotPlace& place = kPilotPlaces[m_repeatNum - 2];
    if (code == "004086") {
        AppendWord(place.time, TimeGroup(v), nullptr);
    } else if (code == "005015") {
        // "62626" opens before the first place and "63636" before the last.
        if (m_repeatNum == 2) {
            AppendWord(11, "62626", nullptr);
        } else if (m_repeatNum == 11) {
            AppendWord(39, "63636", nullptr);
        }
        const std::string d = GetValue(num, str, 5, 0);
        AppendWord(place.first, place.figures + GetUparLll(d), nullptr);
        AppendWord(place.second, GetUparL(d), nullptr);
    } else if (code == "006015") {
        AppendWord(place.second, GetUparLLLL(GetValue(num, str, 5, 0)), nullptr);
        // The level's winds move the counter at the standard places; only the
        // two places after them are moved on by the displacement.
        if (m_repeatNum >= 10) {
            ++m_repeatNum;
            return true;
        }
    }
    return false;
}
