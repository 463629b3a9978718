/*
 * tolvex: LineCOfUpar, the TEMP part C line.
 *
 * Standard surfaces: the 70 hPa level of block 1 opens twelve positions,
 * one per following level of the block; a level is written when its
 * pressure is one of the surfaces its position accepts, and skipped (its
 * position used up) otherwise. The chain ends after position 12 or when
 * block 1 ends, whichever comes first.
 *
 * Block 2: every level flagged as tropopause below 100.0 hPa gives a 88 group
 * (and its 63636 displacement group); levels flagged as maximum wind below
 * 100 hPa in whole hPa fill two slots, the first one and the last one. The
 * first item of block 3 writes "88999" when no tropopause was found and the
 * maximum winds ("77999" for none), the faster first, with their 64646
 * groups.
 */
#include "UparLineC.h"

#include <string>
#include <utility>

namespace {

enum Word {
    kTtcc = 0,
    kDate = 1,
    kStation = 2,
    k70Height = 3,
    k70Temp = 4,
    kStandard = 5,
    kTropopause = 6,
    kMaxWind = 7,
    k31313 = 8,
    kSonde = 9,
    kLaunch = 10,
    k61616 = 11,
    kLaunchTime = 12,
    k62626 = 13,
    kDisplacement = 14,
};

const int kLastPosition = 12;
const int kSearch = 20;
const int kDone = 23;

/* Bits of the 18-bit vertical significance (008042), bit 0 the last. */
const int kTropopauseBit = 15;
const int kMaxWindBit = 14;

/* Surfaces (Pa) accepted at a standard position. */
const char* const kHigh[] = {"7000", "5000", "3000", "2000", "1000", nullptr};
const char* const kTurn[] = {"1000", "700", "500", "300", "200", "100", nullptr};
const char* const kTop[] = {"700", "500", "300", "200", "100", nullptr};

const char* const* Accepted(int position)
{
    if (position <= 7) {
        return kHigh;
    }
    return position == 8 ? kTurn : kTop;
}

}  // namespace

LineCOfUpar::LineCOfUpar(const std::string& id, unsigned count)
    : LineOfBufr(id, count),
      m_timeNum(0),
      m_repeatNum(0),
      m_lapsNum(0),
      m_indicateFlag(0),
      m_indicateSign("0"),
      m_minuteBase("0"),
      m_secondBase("0"),
      m_timeBase("0"),
      m_tropopauseNum(0),
      m_maxWindNum(0)
{
}

int LineCOfUpar::FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                          const char* /*qc*/)
{
    Step s(*this, code, num, str, nullptr);
    Frame(s);
    TakeLevelItem(s);
    return 0;
}

/* Heading, launch time, block counter and the 31313 section. */
void LineCOfUpar::Frame(Step& s)
{
    const std::string v = s.t();
    if (s.Is("008021") && v != "/" && GetTempCompare(v, "18") == 2) {
        m_timeNum = 2;
    }
    if (s.Is("004086") && v != "/" && GetTempCompare(v, "0") == 2) {
        OpenBlock();
    }
    if (s.Is("001192")) {
        s.Append(kTtcc, "TTCC");
    }
    const bool launch = m_timeNum == 2;
    s.Put("004003", Keep(), 2, kDate, launch);
    if (s.Is("004004") && launch) {
        m_hourBase = FormatOut(v, 2, '0');
        s.Append(kDate, m_hourBase);
    }
    if (s.Is("004005") && launch) {
        m_minuteBase = FormatOut(v, 2, '0');
        s.Append(kLaunch, "8" + FormatOut(m_hourBase, 2, '0') + m_minuteBase);
    }
    if (s.Is("004006") && launch) {
        m_secondBase = FormatOut(v, 2, '0');
        m_timeNum = 3;
        m_timeBase = GetTimeBase(m_minuteBase, m_secondBase);
    }
    s.Put("001001", Keep(), 2, kStation);
    s.Put("001002", Keep(), 3, kStation);

    if (s.Is("002013")) {
        s.Append(k31313, "31313");
        s.Append(kSonde, FormatOut(v, 1, '0') + FormatOut(m_radiosonde, 2, '0'));
    }
    if (s.Is("002011")) {
        if (v == "/") {
            m_radiosonde = v;
        } else if (GetTempCompare(v, "200") == 1) {
            m_radiosonde = "32";
        } else if (GetTempCompare(v, "200") == 2) {
            m_radiosonde = "33";
        } else {
            m_radiosonde = v;
        }
    }
    s.Put("002014", Keep(), 2, kSonde);
}

/* A time displacement of 0: a new block starts at the launch point. */
void LineCOfUpar::OpenBlock()
{
    ++m_lapsNum;
    if (m_lapsNum == 1) {
        AppendWord(k61616, "61616", nullptr);
        AppendWord(kLaunchTime, "0" + FormatOut(GetRelativeTime("0", m_timeBase), 4, '0'),
                   nullptr);
    }
    if (m_lapsNum == 2) {
        // Block 1 is over, and with it the standard surfaces.
        if (m_repeatNum < kSearch) {
            m_repeatNum = kSearch;
        }
        if (m_indicateFlag == 0) {
            AppendWord(kDate, m_indicateSign, nullptr);
            m_indicateFlag = 1;
        }
    }
    if (m_lapsNum >= 3 && m_repeatNum == kSearch) {
        CloseSections();
    }
}

/* Gathers the items of a level; its wind speed ends it. */
void LineCOfUpar::TakeLevelItem(Step& s)
{
    const std::string& v = s.t();
    if (s.Is("004086")) {
        m_level = Level();
        m_level.time = v;
    } else if (s.Is("008042")) {
        m_level.significance = v;
    } else if (s.Is("007004")) {
        m_level.pressPa = v;
        m_level.pressTenths = GetValue(s.num(), s.str(), -1, 0.0);
        m_level.pressHpa = GetValue(s.num(), s.str(), -2, 0.0);
    } else if (s.Is("010009")) {
        m_level.height = GetValue(s.num(), s.str(), -1, 0.0);
    } else if (s.Is("005015")) {
        m_level.lat = GetValue(s.num(), s.str(), 5, 0.0);
    } else if (s.Is("006015")) {
        m_level.lon = GetValue(s.num(), s.str(), 5, 0.0);
    } else if (s.Is("012101")) {
        m_level.temp = GetValue(s.num(), s.str(), 1, UPARK2C);
    } else if (s.Is("012103")) {
        m_level.dew = GetValue(s.num(), s.str(), 1, UPARK2C);
    } else if (s.Is("011001")) {
        m_level.dir = v;
    } else if (s.Is("011002")) {
        m_level.speed = v;
        EndLevel();
        m_level = Level();
    }
}

void LineCOfUpar::EndLevel()
{
    if (m_repeatNum == 0 && m_lapsNum == 1 && GetTempCompare(m_level.pressPa, "7000") == 2) {
        m_repeatNum = 1;
    }
    if (m_repeatNum >= 1 && m_repeatNum <= kLastPosition) {
        StandardLevel();
        m_repeatNum = m_repeatNum == kLastPosition ? kSearch : m_repeatNum + 1;
    } else if (m_repeatNum == kSearch && m_lapsNum == 2) {
        SearchLevel();
    }
}

/* The level at standard position m_repeatNum. */
void LineCOfUpar::StandardLevel()
{
    const Level& l = m_level;
    if (m_repeatNum > 1) {
        bool accepted = false;
        for (const char* const* p = Accepted(m_repeatNum); *p != nullptr; ++p) {
            accepted = accepted || GetTempCompare(l.pressPa, *p) == 2;
        }
        if (!accepted) {
            return;
        }
    }
    static const char* const kIdDigit[][2] = {
        {"7000", "7"}, {"5000", "5"}, {"3000", "3"}, {"2000", "2"}, {"1000", "1"}};
    for (const auto& id : kIdDigit) {
        if (GetTempCompare(l.pressPa, id[0]) == 2) {
            m_indicateSign = id[1];
        }
    }

    const std::string pp = FormatOut(l.pressHpa, 2, '0');
    const std::string temp = TempGroup(l);
    const std::string wind = WindGroup(l);
    if (m_repeatNum == 1) {
        AppendWord(k70Height, pp + Hhh(l.height), nullptr);
        AppendWord(k70Temp, temp, nullptr);
        AppendWord(kStandard, wind, nullptr);
    } else {
        AppendWord(kStandard, " " + pp + Hhh(l.height) + " " + temp + " " + wind, nullptr);
    }

    const std::string time = Sign(l.time) + FormatOut(GetRelativeTime(l.time, m_timeBase), 4, '0');
    if (IsWordEmpty(k62626)) {
        AppendWord(k62626, "62626", nullptr);
        AppendWord(kDisplacement, Displacement(pp, l, time), nullptr);
    } else {
        AppendWord(kDisplacement, " " + Displacement(pp, l, time), nullptr);
    }
}

/* A level of block 2: tropopause or maximum-wind candidate. */
void LineCOfUpar::SearchLevel()
{
    const Level& l = m_level;
    if (BitTest(l.significance, kTropopauseBit)) {
        if (!Below100Hpa(l)) {
            return;
        }
        const std::string time = Sign(l.time) + GetRelativeTime(l.time, m_timeBase);
        const std::string group = "88" + FormatOut(l.pressTenths, 3, '0') + " " + TempGroup(l) +
                                  " " + WindGroup(l);
        AppendWord(kTropopause, m_tropopauseNum == 0 ? group : " " + group, nullptr);
        AppendWord(kDisplacement,
                   std::string(m_tropopauseNum == 0 ? " 63636 " : " ") + Displacement("88", l, time),
                   nullptr);
        ++m_tropopauseNum;
    } else if (BitTest(l.significance, kMaxWindBit)) {
        // Taken below 100 hPa in whole hPa: 99.6 hPa counts as 100.
        if (l.pressHpa == "/" || GetTempCompare(l.pressHpa, "100") != 3) {
            return;
        }
        if (m_maxWindNum == 0) {
            m_maxWind1 = l;
            m_maxWindNum = 1;
        } else {
            m_maxWind2 = l;
            m_maxWindNum = 2;
        }
    }
}

void LineCOfUpar::EndOfMessage()
{
    if (m_repeatNum == kSearch && m_lapsNum == 2) {
        CloseSections();
    }
}

/* First item of block 3 (or the end of a message without it): what is
 * still missing from words 6 and 7, and the maximum-wind displacement
 * groups. */
void LineCOfUpar::CloseSections()
{
    m_repeatNum = kDone;
    if (m_tropopauseNum == 0) {
        AppendWord(kTropopause, "88999", nullptr);
    }
    if (m_maxWindNum == 0) {
        AppendWord(kMaxWind, "77999", nullptr);
        return;
    }
    const Level* first = &m_maxWind1;
    const Level* second = m_maxWindNum == 2 ? &m_maxWind2 : nullptr;
    // Equal speeds keep the first level found in front.
    if (second != nullptr && GetTempCompare(first->speed, second->speed) == 3) {
        std::swap(first, second);
    }
    std::string groups = MaxWindGroup(*first);
    std::string displacement = " 64646 " +
        Displacement("77", *first, Sign(first->time) + GetRelativeTime(first->time, m_timeBase));
    if (second != nullptr) {
        groups += " " + MaxWindGroup(*second);
        displacement += " " + Displacement("77", *second,
                                           Sign(second->time) +
                                               GetRelativeTime(second->time, m_timeBase));
    }
    AppendWord(kMaxWind, groups, nullptr);
    AppendWord(kDisplacement, displacement, nullptr);
}

/* hhh: decametres, last three digits; a negative height is 500 plus its
 * magnitude. */
std::string LineCOfUpar::Hhh(const std::string& height) const
{
    std::string h = height;
    if (!h.empty() && h[0] == '-') {
        h = std::to_string(500 + std::stoll(h.substr(1)));
    }
    return FormatOut(FormatOut3Len(h), 3, '0');
}

/* TTTDD; a missing temperature gives no digits at all. */
std::string LineCOfUpar::TempGroup(const Level& level) const
{
    if (level.temp == "/") {
        return "/////";
    }
    return FormatOut(GetTemplate(level.temp), 3, '0') +
           FormatOut(GetTempDiff(level.temp, level.dew), 2, '0');
}

/* ddfff from the level's own direction: a missing direction adds nothing to
 * the speed. */
std::string LineCOfUpar::WindGroup(const Level& level)
{
    if (level.dir == "/") {
        return "//" + FormatOut(level.speed, 3, '0');
    }
    const std::string dd = GetHundredsAndTens(level.dir);
    return FormatOut(dd, 2, '0') + FormatOut(GetWindSpeed(level.speed), 3, '0');
}

std::string LineCOfUpar::MaxWindGroup(const Level& level)
{
    return "77" + FormatOut(level.pressTenths, 3, '0') + " " + WindGroup(level);
}

/* prefix lll lLLLL time: displacement in thousandths of a degree, 5000 added
 * on the south and west side; a missing displacement gives slashes. */
std::string LineCOfUpar::Displacement(const std::string& prefix, const Level& level,
                                      const std::string& time) const
{
    const bool noLat = level.lat == "/";
    const std::string lll = noLat ? "///" : FormatOut(GetPilotLarLor(level.lat, 1), 3, '0');
    const std::string l = noLat ? "/" : FormatOut(GetPilotLarLor(level.lat, 2), 1, '0');
    const std::string llll =
        level.lon == "/" ? "////" : FormatOut(GetPilotLarLor(level.lon, 0), 4, '0');
    return prefix + lll + " " + l + llll + " " + time;
}

/* Sign digit of a level time: 0 after the launch, 1 otherwise. */
std::string LineCOfUpar::Sign(const std::string& time) const
{
    return GetTempCompare(time, "0") == 1 ? "0" : "1";
}

/* Pressure known and below 100.0 hPa (tropopause levels). */
bool LineCOfUpar::Below100Hpa(const Level& level) const
{
    return level.pressTenths != "/" && GetTempCompare(level.pressTenths, "1000") == 3;
}
