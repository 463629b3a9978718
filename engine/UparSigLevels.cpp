/*
 * tolvex: the shared body of the TEMP lines of significant levels (part B and
 * part D), driven by each part's SigLevelPlan.
 *
 * A level is placed by its own items: its flags (008042) say which chains it
 * belongs to, its pressure (007004) whether a chain takes it and under which
 * number, and the item that ends its second group (dew point, wind speed)
 * moves the chain on. Its time (004086) comes before its flags and is held
 * until they have come, so every displacement group shows its own level's
 * time. A level without a pressure is skipped: it can be placed on neither
 * side of the 100 hPa surface.
 */
#include "UparSigLevels.h"

#include <algorithm>

namespace {

/* FormatOut with the zero fill of every TEMP figure. */
std::string Fo(const std::string& text, unsigned width)
{
    return FormatOut(text, width, '0');
}

}  // namespace

UparSigLevelLine::UparSigLevelLine(const std::string& id, unsigned count, const SigLevelPlan& plan)
    : LineOfBufr(id, count), m_plan(plan)
{
    m_temperature.plan = &plan.temperature;
    m_temperature.shift = &plan.temperatureShift;
    m_wind.plan = &plan.wind;
    m_wind.shift = &plan.windShift;
}

int UparSigLevelLine::FillSigLevels(const std::string& code, const MyNum& num, const MyStr& str)
{
    const std::string v = GetValue(num, str, 0, 0);

    Frame(code, v);
    if (m_plan.openCode != nullptr && code == m_plan.openCode) {
        // A new run of levels: both chains start again at level 1.
        for (Chain* chain : {&m_temperature, &m_wind}) {
            chain->open = true;
            chain->level = 1;
            chain->taken = false;
            chain->half = false;
        }
    }
    if (code == "004086") {
        m_pendingTime = TimeGroup(v);
    }
    if (code == "008042") {
        Significance(v);
    }
    if (code == "007004") {
        Pressure(m_temperature, num, str);
        Pressure(m_wind, num, str);
    }
    Temperature(code, num, str);
    Wind(code, v);
    if (code == m_plan.launchCode && m_temperature.taken && m_temperature.level == 1 &&
        !m_temperature.launch) {
        m_temperature.launch = true;
        AppendWord(m_plan.launchWord, "61616", nullptr);
        AppendWord(m_plan.launchWord + 1, "0" + Fo(m_timeBase, 4), nullptr);
    }
    Displacement(m_temperature, code, num, str);
    Displacement(m_wind, code, num, str);
    return 0;
}

/* Identification, 31313 section and launch time. */
void UparSigLevelLine::Frame(const std::string& code, const std::string& v)
{
    const int launchHourWord = m_plan.sectionWord + 2;
    if (code == "008021" && v == "18") {
        m_launchOpen = true;
    }
    if (code == "001192") {
        AppendWord(0, m_plan.partWord, nullptr);
    }
    if (code == "004003" && m_launchOpen) {
        AppendWord(1, Fo(v, 2), nullptr);
    }
    if (code == "004004" && m_launchOpen) {
        AppendWord(1, Fo(v, 2) + m_deviceData, nullptr);
        if (m_plan.hourUntilMinute) {
            m_minuteBase = Fo(v, 2);
        }
        AppendWord(launchHourWord, "8" + Fo(v, 2), nullptr);
    }
    if (code == "002003") {
        m_deviceData = v;
    }
    if (code == "001001") {
        AppendWord(2, Fo(v, 2), nullptr);
    }
    if (code == "001002") {
        AppendWord(2, Fo(v, 3), nullptr);
    }
    if (code == "002013") {
        AppendWord(m_plan.sectionWord, "31313", nullptr);
        AppendWord(m_plan.sectionWord + 1, Fo(v, 1) + Fo(m_radiosonde, 2), nullptr);
    }
    if (code == "002011") {
        // rara: radiosonde types above 200 are reported as 32, 200 as 33.
        if (v == "/") {
            m_radiosonde = v;
        } else {
            const int cmp = GetTempCompare(v, "200");
            m_radiosonde = cmp == 1 ? "32" : cmp == 2 ? "33" : v;
        }
    }
    if (code == "002014") {
        AppendWord(m_plan.sectionWord + 1, Fo(v, 2), nullptr);
    }
    if (code == "004005" && m_launchOpen) {
        m_minuteBase = Fo(v, 2);
        AppendWord(launchHourWord, m_minuteBase, nullptr);
    }
    if (code == "004006" && m_launchOpen) {
        m_secondBase = Fo(v, 2);
        m_timeBase = GetTimeBase(m_minuteBase, m_secondBase);
        m_launchOpen = false;
    }
}

/* A new level: its flags choose its chains, and the time held since its
 * 004086 becomes its own. A level of a chain that never got its last item
 * is closed first, with slashes for what is missing. */
void UparSigLevelLine::Significance(const std::string& v)
{
    CompleteLevel(m_temperature, "///", "//");
    CompleteLevel(m_wind, "//", "///");
    m_temperature.member = BitTest(v, 13);
    m_wind.member = BitTest(v, 11);
    m_levelTime = m_pendingTime;
    m_pendingTime.clear();
}

void UparSigLevelLine::Pressure(Chain& chain, const MyNum& num, const MyStr& str)
{
    if (!chain.member || chain.taken) {
        return;
    }
    const std::string hPa = GetValue(num, str, -2, 0);
    if (hPa == "/") {
        return;
    }
    const bool above100 = GetTempCompare(hPa, "100") == 3;
    if (m_plan.side == SigSide::UpTo100) {
        if (!chain.open) {
            return;
        }
        if (above100) {
            chain.open = false;  // the rest of the sounding is part D's
            return;
        }
    } else if (!chain.open) {
        if (!above100) {
            return;  // part B's level
        }
        chain.open = true;
        chain.level = 1;
    }
    if (chain.level > chain.plan->lastLevel) {
        return;
    }
    chain.taken = true;
    chain.half = false;
    chain.direction = false;
    chain.latitude = false;
    chain.longitude = false;
    chain.launch = false;
    chain.temperature = "/";
    if (chain.level == 1 && chain.plan->indicator != nullptr) {
        AppendWord(chain.plan->indicatorWord, chain.plan->indicator, nullptr);
    }
    const std::string ppp = Fo(FormatOut3Len(GetValue(num, str, m_plan.pressureFactor, 0)), 3);
    PutGroup(chain.plan->groups, 2 * (chain.level - 1), LevelIndicator(chain.level) + ppp);
}

/* TTTaDD of a temperature level. A missing temperature is written as
 * slashes, and so is the depression that cannot be formed without it. */
void UparSigLevelLine::Temperature(const std::string& code, const MyNum& num, const MyStr& str)
{
    Chain& chain = m_temperature;
    if (!chain.taken) {
        return;
    }
    if (code == "012101" && !chain.half) {
        chain.temperature = GetValue(num, str, 1, UPARK2C);
        OpenSecondGroup(chain, chain.temperature == "/" ? "///" : Fo(GetTemplate(chain.temperature), 3));
    } else if (code == "012103") {
        const std::string dewPoint = GetValue(num, str, 1, UPARK2C);
        const std::string dd =
            chain.temperature == "/" ? "//" : Fo(GetTempDiff(chain.temperature, dewPoint), 2);
        CompleteLevel(chain, "///", dd);
    }
}

/* dddff of a wind level. Only the level's own direction decides whether its
 * speed carries the 500 of a direction ending in 3 to 7. */
void UparSigLevelLine::Wind(const std::string& code, const std::string& v)
{
    Chain& chain = m_wind;
    if (!chain.taken) {
        return;
    }
    if (code == "011001" && !chain.half) {
        const std::string dd = GetHundredsAndTens(v);
        chain.direction = dd != "/";
        OpenSecondGroup(chain, Fo(dd, 2));
    } else if (code == "011002") {
        if (!chain.direction) {
            GetHundredsAndTens("0");  // units digit 0: no 500
        }
        CompleteLevel(chain, "//", Fo(GetWindSpeed(v), 3));
    }
}

/* nnlll lLLLL stttt of a level of the chain's displacement section; a
 * displacement item that comes again in the level adds nothing. */
void UparSigLevelLine::Displacement(Chain& chain, const std::string& code, const MyNum& num,
                                    const MyStr& str)
{
    const SigShiftPlan& shift = *chain.shift;
    if (!chain.taken || chain.level < shift.firstLevel || chain.level > shift.lastLevel) {
        return;
    }
    const int g = 3 * (chain.level - shift.firstLevel);
    if (code == "005015" && !chain.latitude) {
        const std::string x = GetValue(num, str, 5, 0);
        chain.latitude = true;
        if (chain.level == shift.firstLevel) {
            AppendWord(shift.indicatorWord, shift.indicator, nullptr);
        }
        PutGroup(shift.groups, g, LevelIndicator(chain.level) + Fo(GetPilotLarLor(x, 1), 3));
        PutGroup(shift.groups, g + 1, GetPilotLarLor(x, 2));
    } else if (code == "006015" && !chain.longitude) {
        const std::string y = GetValue(num, str, 5, 0);
        chain.longitude = true;
        PutGroupTail(shift.groups, g + 1, Fo(GetPilotLarLor(y, 0), 4));
        PutGroup(shift.groups, g + 2, m_levelTime);
    }
}

void UparSigLevelLine::OpenSecondGroup(Chain& chain, const std::string& text)
{
    PutGroup(chain.plan->groups, 2 * (chain.level - 1) + 1, text);
    chain.half = true;
}

/* Ends the taken level with the tail of its second group (the head's
 * slashes first when its item did not come); the next level gets the next
 * number. Nothing for a level that was not taken. */
void UparSigLevelLine::CompleteLevel(Chain& chain, const std::string& missingHead,
                                     const std::string& tail)
{
    if (!chain.taken) {
        return;
    }
    if (!chain.half) {
        OpenSecondGroup(chain, missingHead);
    }
    PutGroupTail(chain.plan->groups, 2 * (chain.level - 1) + 1, tail);
    ++chain.level;
    chain.taken = false;
    chain.half = false;
}

void UparSigLevelLine::PutGroup(const SigGroupWords& words, int g, const std::string& text)
{
    const int word = words.first + g;
    if (word <= words.last) {
        AppendWord(word, text, nullptr);
    } else {
        AppendWord(words.last, " " + text, nullptr);
    }
}

void UparSigLevelLine::PutGroupTail(const SigGroupWords& words, int g, const std::string& text)
{
    AppendWord(std::min(words.first + g, words.last), text, nullptr);
}

std::string UparSigLevelLine::LevelIndicator(int level) const
{
    if (m_plan.zeroFirst && level == 1) {
        return "00";
    }
    const int digit = ((level - (m_plan.zeroFirst ? 2 : 1)) % 9) + 1;
    return std::string(2, static_cast<char>('0' + digit));
}

/* s tttt: s 0 for a time after launch, 1 for none, a zero or a negative one;
 * tttt the seconds since the full hour of the launch. */
std::string UparSigLevelLine::TimeGroup(const std::string& v) const
{
    const bool after = v != "/" && GetTempCompare(v, "0") == 1;
    return (after ? "0" : "1") + Fo(GetRelativeTime(v, m_timeBase), 4);
}
