/*
 * tolvex: the shared body of the two TEMP lines of significant levels, part B
 * (the levels up to 100 hPa) and part D (the levels above 100 hPa).
 *
 * Both lines read the same level sequence of a sounding: the level's time
 * since launch (004086), its significance flags (008042), its pressure
 * (007004), its displacement (005015, 006015), temperature and dew point
 * (012101, 012103) and wind (011001, 011002). A level flagged as significant
 * temperature level goes to the temperature chain (groups nnPPP TTTaDD and
 * the 65656 displacement section), one flagged as significant wind level to
 * the wind chain (21212: nnPPP dddff and the 67676 section); a level with
 * both flags goes to both. Around the chains stand the identification groups,
 * the 31313 section with the launch hour 8GGgg and the launch-time group
 * 61616.
 *
 * What differs between the two parts is data, SigLevelPlan: the words each
 * list writes to, where a chain starts and how many levels it reports, the
 * level indicators, the precision of PPP and the frame words.
 */
#ifndef TOLVEX_UPARSIGLEVELS_H
#define TOLVEX_UPARSIGLEVELS_H

#include <string>

#include "LineOfBufr.h"

/* Words of one list of groups: group g (0 first) goes to word first + g; from
 * word last on every further group shares word last, each after a blank. */
struct SigGroupWords {
    int first;
    int last;
};

/* One chain of levels: its section indicator, its groups and its cap. */
struct SigChainPlan {
    const char* indicator; /* written at the chain's first level; null: none */
    int indicatorWord;
    SigGroupWords groups; /* nnPPP and the level's second group, per level */
    int lastLevel;        /* levels beyond it are not reported */
};

/* The displacement section of a chain: indicator nnlll lLLLL stttt per level. */
struct SigShiftPlan {
    const char* indicator; /* written by the first level that has groups */
    int indicatorWord;
    int firstLevel;
    int lastLevel;
    SigGroupWords groups;
};

/* Which side of the 100 hPa surface a line reports. */
enum class SigSide {
    /* From the first level of a sounding run (opened by the run's
     * replication factor) up to 100 hPa: the first level above 100 hPa ends
     * the chain. */
    UpTo100,
    /* From the first level above 100 hPa on: earlier levels are part B's. */
    Above100,
};

struct SigLevelPlan {
    const char* partWord; /* word 0: "TTBB", "TTDD" */
    int sectionWord;      /* "31313"; sr rara sasa and 8GGgg follow in the next two */
    const char* openCode; /* replication factor that opens the chains; null: none */
    SigSide side;
    int pressureFactor; /* PPP from the pressure in Pa times 10^factor */
    bool zeroFirst;     /* level 1 indicated "00" and level 2 on from "11" */
    SigChainPlan temperature;
    SigChainPlan wind;
    const char* launchCode; /* item of the first temperature level that writes 61616 */
    int launchWord;         /* "61616"; the launch-time word follows it */
    SigShiftPlan temperatureShift;
    SigShiftPlan windShift;
    /* The launch hour stands in for the minute until the minute comes. */
    bool hourUntilMinute;
};

class UparSigLevelLine : public LineOfBufr {
protected:
    /* id and count go unchanged to LineOfBufr; plan must outlive the line. */
    UparSigLevelLine(const std::string& id, unsigned count, const SigLevelPlan& plan);

    /* Takes one item of the sounding; always 0. */
    int FillSigLevels(const std::string& code, const MyNum& num, const MyStr& str);

private:
    struct Chain {
        const SigChainPlan* plan;
        const SigShiftPlan* shift;
        bool open = false;   /* levels are being taken */
        int level = 0;       /* number of the level being read (1 first) */
        bool member = false; /* the current level is flagged for this chain */
        bool taken = false;  /* the current level was given number `level` */
        bool half = false;   /* the first part of the level's second group is written */
        bool direction = false;   /* the level's own wind direction came */
        bool latitude = false;    /* the level's displacement items came (each */
        bool longitude = false;   /*   is written once) */
        bool launch = false;      /* the launch-time group came with this level */
        std::string temperature;  /* tenths of a degree, "/" when missing */
    };

    void Frame(const std::string& code, const std::string& v);
    void Significance(const std::string& v);
    void Pressure(Chain& chain, const MyNum& num, const MyStr& str);
    void Temperature(const std::string& code, const MyNum& num, const MyStr& str);
    void Wind(const std::string& code, const std::string& v);
    void Displacement(Chain& chain, const std::string& code, const MyNum& num, const MyStr& str);

    /* Appends the second group's first part, or the slashes standing in for
     * it when that item did not come. */
    void OpenSecondGroup(Chain& chain, const std::string& text);
    void CompleteLevel(Chain& chain, const std::string& missingHead, const std::string& tail);
    void PutGroup(const SigGroupWords& words, int g, const std::string& text);
    void PutGroupTail(const SigGroupWords& words, int g, const std::string& text);
    std::string LevelIndicator(int level) const;
    std::string TimeGroup(const std::string& v) const;

    const SigLevelPlan& m_plan;
    Chain m_temperature;
    Chain m_wind;
    bool m_launchOpen = false;        /* launch date and time items are taken */
    std::string m_minuteBase = "0";   /* launch minute (the hour until the minute came) */
    std::string m_secondBase = "0";
    std::string m_timeBase = "0";     /* launch minute * 60 + second */
    std::string m_deviceData;         /* a4: type of measuring equipment */
    std::string m_radiosonde = "0";   /* rara */
    std::string m_pendingTime;        /* time group of the level whose flags are still to come */
    std::string m_levelTime;          /* time group of the current level */
};

#endif /* TOLVEX_UPARSIGLEVELS_H */
