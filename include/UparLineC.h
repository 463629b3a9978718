/*
 * tolvex: LineCOfUpar, the body of the TEMP part C bulletin (the sounding
 * above 100 hPa).
 *
 * Fifteen words:
 *   0 TTCC   1 YYGGId   2 IIiii   3 70hhh   4 TTTDD   5 dddff and the
 *   further standard surfaces   6 tropopause (88...)   7 maximum wind
 *   (77...)   8 31313   9 srrarasasa   10 8GGgg   11 61616   12 launch time
 *   13 62626   14 displacement groups (then 63636 and 64646).
 *
 * The sounding arrives as blocks of levels, each block starting at the
 * launch point (time displacement 0): block 1 holds the standard surfaces,
 * block 2 the tropopause and maximum-wind levels, and the first item of
 * block 3 closes the tropopause and maximum-wind sections (the end of the
 * message closes them when no block 3 came). The items of one
 * level are gathered until its wind speed, the level's last item; the level
 * is then written where it belongs, so every group carries only its own
 * level's values and time.
 */
#ifndef TOLVEX_UPARLINEC_H
#define TOLVEX_UPARLINEC_H

#include <string>

#include "LineOfBufr.h"

class LineCOfUpar : public LineOfBufr {
public:
    LineCOfUpar(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;
    /* The walk of the message is over: the tropopause and maximum-wind
     * sections still due after block 2 are written as block 3 would have. */
    void EndOfMessage();

private:
    /* One level as its items arrive; a field is "/" until its item comes. */
    struct Level {
        std::string time = "/";         /* 004086, seconds since launch */
        std::string significance = "/"; /* 008042 flags */
        std::string pressPa = "/";      /* 007004 in Pa */
        std::string pressTenths = "/";  /* the same in tenths of hPa */
        std::string pressHpa = "/";     /* the same in whole hPa */
        std::string height = "/";       /* 010009 in decametres */
        std::string lat = "/";          /* 005015 in 10^-5 degree */
        std::string lon = "/";          /* 006015 in 10^-5 degree */
        std::string temp = "/";         /* 012101 in tenths of a degree C */
        std::string dew = "/";          /* 012103 in tenths of a degree C */
        std::string dir = "/";          /* 011001 in degrees */
        std::string speed = "/";        /* 011002 in m/s */
    };

    void Frame(Step& s);
    void TakeLevelItem(Step& s);
    void OpenBlock();
    void EndLevel();
    void StandardLevel();
    void SearchLevel();
    void CloseSections();

    std::string Hhh(const std::string& height) const;
    std::string TempGroup(const Level& level) const;
    std::string WindGroup(const Level& level);
    std::string MaxWindGroup(const Level& level);
    std::string Displacement(const std::string& prefix, const Level& level,
                             const std::string& time) const;
    std::string Sign(const std::string& time) const;
    bool Below100Hpa(const Level& level) const;

    int m_timeNum;             /* 2 from the launch-time significance to its second */
    int m_repeatNum;           /* 0 before 70 hPa, 1..12 standard positions, 20 search, 23 done */
    int m_lapsNum;             /* blocks opened so far */
    int m_indicateFlag;        /* 1 once the Id digit is in word 1 */
    std::string m_indicateSign; /* Id digit of the last accepted surface */
    std::string m_hourBase;     /* GG of the launch, empty until it comes */
    std::string m_minuteBase;
    std::string m_secondBase;
    std::string m_timeBase;     /* launch minute * 60 + second */
    std::string m_radiosonde;   /* rara */
    Level m_level;              /* the level being read */
    int m_tropopauseNum;        /* tropopause groups written */
    int m_maxWindNum;           /* maximum-wind slots filled, 0..2 */
    Level m_maxWind1;
    Level m_maxWind2;
};

#endif /* TOLVEX_UPARLINEC_H */
