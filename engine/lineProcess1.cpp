/*
 * tolvex: LineFirstOfBufr, the SYNOP bulletin line.
 *
 * Recording: every value is tried against the rows of Rows(), in order; a
 * row that takes it stores one record (name, coded text) under the next
 * record number. Sections are counted by the marker "002201": pressures come
 * from section 1, temperatures from 3, precipitation from 4, wind from 7,
 * ground temperature from 16, visibility from 19, cloud from 22 and weather
 * from 31.
 *
 * Assembly: GetHorResult walks the records in message order, once per group
 * family, and writes "AAXX YYGG1", IIiii, iRiXhVV, Nddff, the groups 1 to 8,
 * the hour-dependent section 3 and "=", "NNNN".
 */
#include "lineProcess1.h"

#include <iterator>

/* Which values a row may take. */
enum class LineFirstOfBufr::Gate {
    Any,      /* every value */
    TimeOpen, /* until the first seconds value closes the observation time */
    Section   /* values of the row's section */
};

/* How a row codes the text of its conversion. */
enum class LineFirstOfBufr::Coding {
    Plain,         /* as converted */
    Celsius,       /* a rounded -0 becomes 0 */
    CloudHeight,   /* height class 0-9 */
    Visibility,    /* VV */
    Oktas,         /* percent to eighths */
    WindDirection, /* two-digit direction code of the item */
    SixHour,       /* RRR */
    Day24,         /* RRRR */
    Change24,      /* 24-hour pressure change code */
    Change1,       /* code of "012197" */
    LastFour       /* the last four figures */
};

/* What a recorded value also sets. */
enum class LineFirstOfBufr::Effect { None, Block, Station, Day, Hour };

struct LineFirstOfBufr::Row {
    const char* code;
    Gate gate;
    int section;
    Conv conv;
    Coding coding;
    unsigned width; /* FormatOut width; 0 leaves the text as coded */
    const char* name; /* record name; null: the code */
    /* When set, the row takes a value only while this count equals `is`. */
    int LineFirstOfBufr::*count;
    int is;
    /* The count goes up by one after the row took a value (first-only rows). */
    bool bump;
    Effect effect;
};

LineFirstOfBufr::LineFirstOfBufr(const std::string& id, unsigned count)
    : LineOfBufr(id, count),
      m_timeOk(false),
      m_repeatNum(0),
      m_stationType(0),
      m_stationFlag(false),
      m_sensorRepeateNum(0),
      m_sixHorRainFallFlag(false),
      m_weatherFlag(0),
      m_visibilityNum(0),
      m_vvFlag(0),
      m_dropFlag(0),
      m_wwFlag(0),
      m_hFlag(0),
      m_Nflag(0),
      m_ddFlag(0),
      m_ffFlag(0),
      m_windDirectionNum(0),
      m_pressureNum(0),
      m_cloudTypeNum(0),
      m_cloudFlag(0),
      m_stationHeight(0),
      m_hourTime(0),
      m_dayTime("0"),
      m_stationID("0"),
      m_wwValue("0"),
      m_w1Value("0"),
      m_w2Value("0"),
      m_pastTime("0"),
      m_dayNum(0),
      m_hourNum(0),
      m_cloudBaseNum(0)
{
}

/* ---- recording -------------------------------------------------------------- */

const LineFirstOfBufr::Row* LineFirstOfBufr::Rows(unsigned& count)
{
    using L = LineFirstOfBufr;
    const Gate any = Gate::Any;
    const Gate time = Gate::TimeOpen;
    const Gate sec = Gate::Section;
    static const Row kRows[] = {
        // code, gate, section, conversion, coding, width, record name,
        // count (and the value it must stand at), bump, effect.
        // A missing wind direction keeps both places of dd ("//").
        {"002001", any, 0, Keep(), Coding::Plain, 0, nullptr, nullptr, 0, false, Effect::None},
        {"001001", any, 0, Keep(), Coding::Plain, 2, nullptr, nullptr, 0, false, Effect::Block},
        {"001002", any, 0, Keep(), Coding::Plain, 3, nullptr, nullptr, 0, false, Effect::Station},
        {"004003", time, 0, Keep(), Coding::Plain, 2, nullptr, &L::m_dayNum, 0, true, Effect::Day},
        {"004004", time, 0, Keep(), Coding::Plain, 2, nullptr, &L::m_hourNum, 0, true, Effect::Hour},
        {"020013", sec, 22, Keep(), Coding::CloudHeight, 0, nullptr, &L::m_cloudBaseNum, 0, true, Effect::None},
        {"020001", sec, 19, Keep(), Coding::Visibility, 2, nullptr, &L::m_visibilityNum, 0, true, Effect::None},
        {"020010", sec, 22, Keep(), Coding::Oktas, 1, nullptr, nullptr, 0, false, Effect::None},
        {"011001", sec, 7, Keep(), Coding::WindDirection, 2, "011001_2", &L::m_windDirectionNum, 3, false, Effect::None},
        {"011002", sec, 7, Keep(), Coding::Plain, 2, "011002_2", &L::m_windDirectionNum, 3, false, Effect::None},
        {"012001", sec, 3, Similar(1, K2C), Coding::Celsius, 3, nullptr, nullptr, 0, false, Effect::None},
        {"012003", sec, 3, Similar(1, K2C), Coding::Celsius, 3, nullptr, nullptr, 0, false, Effect::None},
        {"010004", sec, 1, Value(-1), Coding::LastFour, 0, nullptr, &L::m_pressureNum, 0, true, Effect::None},
        {"010051", sec, 1, Value(-1), Coding::LastFour, 0, nullptr, nullptr, 0, false, Effect::None},
        {"010061", sec, 1, Value(-1), Coding::Plain, 3, nullptr, nullptr, 0, false, Effect::None},
        {"013021", sec, 4, Value(1), Coding::SixHour, 3, nullptr, nullptr, 0, false, Effect::None},
        {"020003", sec, 31, Keep(), Coding::Plain, 2, nullptr, nullptr, 0, false, Effect::None},
        {"004025", sec, 31, Keep(), Coding::Plain, 3, nullptr, nullptr, 0, false, Effect::None},
        {"020004", sec, 31, Keep(), Coding::Plain, 1, nullptr, nullptr, 0, false, Effect::None},
        {"020005", sec, 31, Keep(), Coding::Plain, 1, nullptr, nullptr, 0, false, Effect::None},
        {"020011", sec, 22, Keep(), Coding::Plain, 1, nullptr, nullptr, 0, false, Effect::None},
        {"020012", sec, 22, Keep(), Coding::Plain, 1, "020012_1", &L::m_cloudTypeNum, 1, false, Effect::None},
        {"020012", sec, 22, Keep(), Coding::Plain, 1, "020012_2", &L::m_cloudTypeNum, 2, false, Effect::None},
        {"020012", sec, 22, Keep(), Coding::Plain, 1, "020012_3", &L::m_cloudTypeNum, 3, false, Effect::None},
        {"010062", sec, 1, Value(-2), Coding::Change24, 2, nullptr, nullptr, 0, false, Effect::None},
        {"012197", sec, 3, Keep(), Coding::Change1, 2, nullptr, nullptr, 0, false, Effect::None},
        {"012016", sec, 3, Value(1, K2C), Coding::Plain, 3, nullptr, nullptr, 0, false, Effect::None},
        {"012017", sec, 3, Value(1, K2C), Coding::Plain, 3, nullptr, nullptr, 0, false, Effect::None},
        {"012013", sec, 16, Value(1, K2C), Coding::Plain, 3, nullptr, nullptr, 0, false, Effect::None},
        {"013023", sec, 4, Value(1), Coding::Day24, 4, nullptr, nullptr, 0, false, Effect::None},
    };
    count = static_cast<unsigned>(std::size(kRows));
    return kRows;
}

bool LineFirstOfBufr::Opens(const Row& row) const
{
    switch (row.gate) {
    case Gate::Any:
        break;
    case Gate::TimeOpen:
        if (m_timeOk) {
            return false;
        }
        break;
    case Gate::Section:
        if (m_sensorRepeateNum != row.section) {
            return false;
        }
        break;
    }
    return row.count == nullptr || this->*row.count == row.is;
}

std::string LineFirstOfBufr::Coded(const Row& row, Step& s) const
{
    const std::string& t = s.Convert(row.conv);
    std::string coded;
    switch (row.coding) {
    case Coding::Plain:
        coded = t;
        break;
    case Coding::Celsius:
        coded = t == "-0" ? std::string("0") : t;
        break;
    case Coding::CloudHeight:
        coded = GetCloudHeight(t);
        break;
    case Coding::Visibility:
        coded = GetVV(t);
        break;
    case Coding::Oktas:
        coded = GetCloudAgeTac(t);
        break;
    case Coding::WindDirection:
        coded = GetWindDirecValueTac(s.num(), s.str(), 1);
        break;
    case Coding::SixHour:
        coded = GetLastSixHorDrop(t);
        break;
    case Coding::Day24:
        coded = GetLast12HorDrop(t);
        break;
    case Coding::Change24:
        coded = GetVaryingValue(t, 2);
        break;
    case Coding::Change1:
        coded = GetVaryingValue(t, 1);
        break;
    case Coding::LastFour:
        coded = FormatOutLeftLen(t, 4);
        break;
    }
    return row.width == 0 ? coded : FormatOut(coded, row.width, '0');
}

void LineFirstOfBufr::Record(const std::string& name, const std::string& value)
{
    mapCodeName[m_repeatNum] = name;
    mapValue[m_repeatNum] = value;
    ++m_repeatNum;
}

void LineFirstOfBufr::ApplyEffect(const Row& row, const std::string& base, const std::string& text)
{
    switch (row.effect) {
    case Effect::None:
        break;
    case Effect::Block:
        m_stationID = text;
        break;
    case Effect::Station:
        m_stationID += text;
        break;
    case Effect::Day:
        m_dayTime = text;
        break;
    case Effect::Hour:
        m_hourTime = GetHourTime(base);
        break;
    }
}

int LineFirstOfBufr::FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                              const char* qc)
{
    (void)qc;
    if (code == "002201") {
        ++m_sensorRepeateNum;
        return 0;
    }
    Step s(*this, code, num, str, nullptr);
    const std::string base = s.t();

    // Counts that decide which record a value becomes.
    if (code == "011001" && m_sensorRepeateNum == 7) {
        ++m_windDirectionNum;
    }
    if (code == "020012" && m_sensorRepeateNum == 22) {
        ++m_cloudTypeNum;
    }

    unsigned count = 0;
    const Row* rows = Rows(count);
    for (unsigned i = 0; i < count; ++i) {
        const Row& row = rows[i];
        if (code != row.code || !Opens(row)) {
            continue;
        }
        s.SetT(base);
        const std::string text = Coded(row, s);
        Record(row.name != nullptr ? row.name : row.code, text);
        if (row.bump) {
            ++(this->*row.count);
        }
        ApplyEffect(row, base, text);
    }

    // Not recorded: the height class of the station and the end of the
    // observation time.
    if (code == "007030") {
        m_stationHeight = GetTempCompare(base, "1500") == 1 ? 2 : 1;
    }
    if (code == "004006") {
        m_timeOk = true;
    }
    return 0;
}

/* ---- assembly --------------------------------------------------------------- */

namespace {

const char* const kListedStations[] = {
    "53068", "53083", "53149", "53231", "53336", "53391", "53463", "53502", "53513", "53529",
    "53664", "53614", "53646", "53705", "53723", "53821", "53845", "53915", "53947", "57006",
    "57046", "57106", "57134", "57245", "57313", "57426", "57458", "57504", "57515", "57633",
    "57707", "57713", "57816", "57902"};

/* A missing coded value: one or more slashes only. */
bool IsMissingText(const std::string& text)
{
    return !text.empty() && text.find_first_not_of('/') == std::string::npos;
}

} // namespace

void LineFirstOfBufr::RequireObservationTime() const
{
    if (m_dayNum == 0 || m_hourNum == 0) {
        throw SomethingWrong();
    }
}

bool LineFirstOfBufr::Has(const char* name) const
{
    for (const auto& entry : mapCodeName) {
        if (entry.second == name) {
            return true;
        }
    }
    return false;
}

std::string LineFirstOfBufr::FirstValue(const char* name) const
{
    for (const auto& entry : mapCodeName) {
        if (entry.second == name) {
            return mapValue.at(entry.first);
        }
    }
    return std::string();
}

bool LineFirstOfBufr::MainHour() const
{
    return m_hourTime == 0 || m_hourTime == 6 || m_hourTime == 12 || m_hourTime == 18;
}

bool LineFirstOfBufr::RegionalRule() const
{
    const std::string block = m_stationID.substr(0, 2);
    return block == "51" || block == "52" || block == "55" || block == "56" || m_stationFlag;
}

std::string LineFirstOfBufr::TempFigures(const std::string& value) const
{
    if (IsMissingText(value)) {
        return "////";
    }
    const std::string sign = GetTempCompare(value, "0") == 3 ? "1" : "0";
    return sign + FormatOut(GetRelativeTime(value, "0"), 3, '0');
}

void LineFirstOfBufr::Section3Group(std::string& out, bool& opened, const std::string& group)
{
    if (!opened) {
        out += " 333";
        opened = true;
    }
    out += " " + group;
}

std::string LineFirstOfBufr::GetYYGGTime()
{
    RequireObservationTime();
    return m_dayTime + FormatOut(std::to_string(m_hourTime), 2, '0');
}

std::string LineFirstOfBufr::GetHorResult()
{
    RequireObservationTime();

    // Listed stations get the regional section-3 groups wherever they lie.
    for (int i = 0; i < static_cast<int>(std::size(kListedStations)); ++i) {
        mapStation[i] = kListedStations[i];
        if (m_stationID == kListedStations[i]) {
            m_stationFlag = true;
        }
    }

    // Only the first day and hour are recorded.
    std::string out = "AAXX " + FirstValue("004003") + FirstValue("004004") + "1 \n";

    m_dropFlag = Has("013021") ? 1 : 0;
    m_wwFlag = Has("020003") ? 1 : 0;
    m_hFlag = Has("020013") ? 1 : 0;
    m_vvFlag = Has("020001") ? 1 : 0;
    m_Nflag = Has("020010") ? 1 : 0;
    m_ddFlag = Has("011001_2") ? 1 : 0;
    m_ffFlag = Has("011002_2") ? 1 : 0;

    // Every record of a name, in message order.
    auto each = [this](const char* name, auto&& write) {
        for (const auto& entry : mapCodeName) {
            if (entry.second == name) {
                write(mapValue.at(entry.first));
            }
        }
    };
    auto all = [&each](const char* name) {
        std::string text;
        each(name, [&text](const std::string& v) { text += v; });
        return text;
    };

    // IIiii and its blank, also when a piece is missing.
    for (const auto& entry : mapCodeName) {
        if (entry.second == "001001" || entry.second == "001002") {
            out += mapValue.at(entry.first);
        }
    }
    out += " ";

    // iR
    if (m_dropFlag == 1) {
        each("013021", [&](const std::string& v) {
            if (v != "///" && MainHour()) {
                m_sixHorRainFallFlag = true;
                out += "1";
            } else {
                out += "3";
            }
        });
    } else {
        out += "/";
    }

    // iX
    if (m_wwFlag == 1) {
        for (const auto& entry : mapCodeName) {
            const std::string& v = mapValue.at(entry.first);
            if (entry.second == "002001") {
                m_stationType = GetStationType(v);
            } else if (entry.second == "020003") {
                m_wwValue = v;
            } else if (entry.second == "020004") {
                m_w1Value = v;
            } else if (entry.second == "020005") {
                m_w2Value = v;
            } else if (entry.second == "004025") {
                m_pastTime = v;
            }
        }
        const int w = GetWeatherFlag(m_wwValue, m_w1Value, m_w2Value, m_pastTime, m_hourTime);
        const bool automatic = m_stationType == 0;
        if (w == 1 || w == 3) {
            m_weatherFlag = w;
            out += automatic ? "4" : "1";
        } else {
            out += automatic ? "5" : "2";
        }
    } else {
        out += "/";
    }

    // h VV, then the blank and N dd ff
    out += m_hFlag == 1 ? all("020013") : std::string("/");
    out += m_vvFlag == 1 ? all("020001") : std::string("//");
    out += " ";
    out += m_Nflag == 1 ? all("020010") : std::string("/");
    out += m_ddFlag == 1 ? all("011001_2") : std::string("//");
    out += m_ffFlag == 1 ? all("011002_2") : std::string("//");

    // 1sTTT, 2sTdTdTd
    for (const auto& entry : mapCodeName) {
        const std::string& v = mapValue.at(entry.first);
        if (entry.second == "012001") {
            out += " 1" + TempFigures(v);
        } else if (entry.second == "012003") {
            out += " 2" + TempFigures(v);
        }
    }

    // 3PPPP, 4PPPP, 5appp, 6RRR1, 7wwW1W2
    for (const auto& entry : mapCodeName) {
        const std::string& name = entry.second;
        const std::string& v = mapValue.at(entry.first);
        if (name == "010004" && (m_stationHeight == 2 || MainHour())) {
            out += " 3" + FormatOut(v, 4, '0');
        }
        if (name == "010051" && m_stationHeight == 1) {
            out += " 4" + FormatOut(v, 4, '0');
        }
        if (name == "010061") {
            if (IsMissingText(v)) {
                out += " 5////";
            } else {
                const int c = GetTempCompare(v, "0");
                const char* tendency = c == 1 ? "2" : (c == 2 ? "4" : "7");
                out += " 5" + std::string(tendency) + FormatOut(GetRelativeTime(v, "0"), 3, '0');
            }
        }
        if (name == "013021" && v != "///" && m_sixHorRainFallFlag) {
            out += " 6" + v + "1";
        }
        if (m_weatherFlag == 1 && name == "020003") {
            out += " 7" + v;
        }
        if (m_weatherFlag == 1 && (name == "020004" || name == "020005")) {
            out += v;
        }
        if (m_weatherFlag == 3 && name == "020003") {
            out += " 7" + v + "//";
        }
    }

    // 8NhCLCMCH: cloud types follow the first reported cloud amount.
    for (const auto& entry : mapCodeName) {
        const std::string& name = entry.second;
        const std::string& v = mapValue.at(entry.first);
        if (name == "020011" && v != "/" && v != "0") {
            out += " 8" + v;
            m_cloudFlag = 1;
        }
        if (m_cloudFlag == 1 &&
            (name == "020012_1" || name == "020012_2" || name == "020012_3")) {
            out += GetTempCompare(v, "9") == 1 ? std::string("/") : v;
        }
    }

    // Section 3: groups by hour and region; "333" opens it once.
    const int h = m_hourTime;
    const bool regionalHour = h == 6 || h == 9 || h == 12 || h == 18 || h == 21;
    const bool zeroGroupHour = h == 0 || (regionalHour && RegionalRule());
    // The 0 group carries the "012197" figures wherever they stand.
    const std::string change1 = FirstValue("012197");
    bool opened = false;
    for (const auto& entry : mapCodeName) {
        const std::string& name = entry.second;
        const std::string& v = mapValue.at(entry.first);
        if (name == "010062" && zeroGroupHour) {
            Section3Group(out, opened, "0" + v + change1);
        } else if (name == "012016" && h == 18) {
            Section3Group(out, opened, "1" + TempFigures(v));
        } else if (name == "012017" && h == 6) {
            Section3Group(out, opened, "2" + TempFigures(v));
        } else if (name == "012013" && h == 0) {
            Section3Group(out, opened, "3" + TempFigures(v));
        }
    }
    each("013023", [&](const std::string& v) {
        if (v != "////" && v != "0000" && (h == 0 || h == 21)) {
            Section3Group(out, opened, "7" + v);
        }
    });

    out += "=\nNNNN\n";
    return out;
}
