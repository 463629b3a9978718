/*
 * tolvex: LineAOfUpar (TEMP part A) and LineAOfPilot (PILOT part A).
 *
 * Both lines take the items of one sounding message in walk order, the
 * factor of a delayed replication included as an item of its own (code
 * "113000", "112000", "110000"), and build their words from them; levels are
 * known by their place in the message.
 */
#ifndef TOLVEX_UPARLINE_H
#define TOLVEX_UPARLINE_H

#include <string>

#include "LineOfBufr.h"
#include "UparCommon.h"

#include "UparLineB.h"
#include "UparLineC.h"
#include "UparLineD.h"

/*
 * TEMP part A, 28 words: TTAA YYGGId IIiii, the surface 99PoPoPo group
 * (words 3 to 5), the standard surfaces 1000 to 100 hPa (words 6 to 12),
 * section 3 (88, word 13), section 4 (77, word 14), 31313 (words 15 to 17)
 * and the regional groups 61616 to 64646 (words 18 to 27).
 *
 * The message brings its levels in blocks, each opened by a level whose time
 * since launch is 0: block 1 holds the surface and the standard levels,
 * block 2 the tropopause and maximum-wind levels; the first item of block 3
 * closes sections 3 and 4, or the end of the message when no block 3 came.
 */
class LineAOfUpar : public LineOfBufr {
public:
    LineAOfUpar(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;
    /* The walk of the message is over: sections 3 and 4 (and the 64646
     * group) that are still due are written as block 3 would have. */
    void EndOfMessage();

private:
    /* A maximum-wind level kept for section 4 and the 64646 group. */
    struct MaxWind {
        UparLevel level;
        bool shown = false;
    };

    /* Each returns true when the item ends with it. */
    bool TakeLaunch(const std::string& code, const std::string& v);
    bool TakeSurface(const std::string& code, const MyNum& num, const MyStr& str,
                     const std::string& v);
    bool TakeStandardLevel(const std::string& code, const MyNum& num, const MyStr& str,
                           const std::string& v);
    bool TakeSpecialLevels(const std::string& code, const MyNum& num, const MyStr& str,
                           const std::string& v);
    void Take31313(const std::string& code, const std::string& v);
    void TakeRegional(const std::string& code, const MyNum& num, const MyStr& str,
                      const std::string& v);

    /* PP of a pressure in whole hPa. */
    std::string PressureFigures(const std::string& hPa);
    /* hhh of the height item under the level's unit rule. */
    std::string HeightFigures(const MyNum& num, const MyStr& str, const std::string& v,
                              bool decametres) const;
    /* The block-2 level being read is complete: its tropopause group and
     * its maximum-wind slot. */
    void FinishSpecialLevel();
    /* Sections 3 and 4 and the 64646 group, at the start of block 3 (or
     * at the end of a message without one). */
    void CloseSections();
    /* Time group of a tropopause or maximum-wind triple. */
    std::string SpecialTime(const UparLevel& level) const;

    int m_timeNum = 0;      /* 2 while the launch-time items are taken */
    int m_repeatNum = 0;    /* level counter: 1 surface, 2..12 standard, 13 block 2, 16 closed */
    int m_lapsNum = 0;      /* block number: 004086 items with the time 0 */
    int m_standFlag = 0;    /* the surface's pressure was not a standard value */
    std::string m_hourBase = "0";
    std::string m_minuteBase = "0";
    std::string m_secondBase = "0";
    std::string m_timeBase = "0";
    std::string m_radiosonde;
    std::string m_temperature;    /* of the standard level being read */
    std::string m_pressValue;     /* PP of the standard level being read */
    std::string m_levelDirection; /* direction of the level being read ("" before it) */
    std::string m_relativeTime;   /* time group of the standard level being read */

    UparLevel m_level;        /* block-2 level being read */
    bool m_levelDone = true;  /* m_level is complete (or nothing came yet) */
    bool m_section3 = false;  /* section 3 begun: a tropopause group or "88999" written */
    bool m_sectionsDue = false; /* block 2 read, sections 3 and 4 not written yet */
    MaxWind m_maxWind[2];
    int m_maxWindNum = 0;     /* maximum-wind slots held */
};

/*
 * PILOT part A, 43 words: PPAA YYGGa4 IIiii, the winds of 850 to 100 hPa
 * under the headers 55385, 55340 and 55320 (words 3 to 6), the maximum wind
 * (words 7 and 8, word 8 behind the launch minute) and the regional groups 61616, 62626 and 63636 (words 9 to
 * 42). Speeds are written in tenths of a metre per second.
 */
class LineAOfPilot : public LineOfBufr {
public:
    LineAOfPilot(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;

private:
    /* The maximum-wind search (speeds of the levels beyond the standard
     * places) and its output. */
    void TakeMaxWind(const std::string& code, const MyNum& num, const MyStr& str);
    /* 61616 and the displacement groups; true when the item ends. */
    bool TakeRegional(const std::string& code, const MyNum& num, const MyStr& str,
                      const std::string& v);
    /* stttt of a time since launch. */
    std::string TimeGroup(const std::string& v) const;

    int m_timeNum = 0;     /* 2 while the launch-time items are taken */
    int m_repeatNum = 0;   /* level counter k */
    int m_speedNum = 0;    /* counted speeds */
    std::string m_minuteBase = "0";  /* launch hour, then launch minute */
    std::string m_secondBase = "0";
    std::string m_timeBase = "0";
    std::string m_deviceData;
    std::string m_geopotenValueTest; /* height of the level being read */
    std::string m_windDirectionTest; /* direction of the level being read */
    std::string m_speedValue;        /* greatest counted speed, tenths of m/s */
    std::string m_geopotenValue;     /* height of that level */
    std::string m_windDirection;     /* direction of that level */
    int m_pressureNum = 0;           /* 1 after "113000" until the 61616 word */
    int m_maxWindFlag = 0;           /* a counted speed beat the threshold */
};

#endif /* TOLVEX_UPARLINE_H */
