/*
 * tolvex: LineFirstOfBufr, the SYNOP bulletin line.
 *
 * Unlike the other lines it fills no words: FillLine keeps the values the
 * bulletin needs, each already coded the way the bulletin writes it, as
 * numbered records (element code or alias, coded text) in message order;
 * GetHorResult then writes the "AAXX" body from those records.
 */
#ifndef TOLVEX_LINEPROCESS1_H
#define TOLVEX_LINEPROCESS1_H

#include <map>
#include <string>

#include "LineOfBufr.h"

class LineFirstOfBufr : public LineOfBufr {
public:
    LineFirstOfBufr(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;
    /* The SYNOP bulletin body from the recorded values; call once, after the
     * last FillLine. A message without a recorded day and hour throws
     * SomethingWrong. */
    std::string GetHorResult();
    /* The day and hour of the observation (DDHH), for the heading; throws
     * SomethingWrong as GetHorResult does. Changes nothing. */
    std::string GetYYGGTime();

private:
    struct Row;
    enum class Gate;
    enum class Coding;
    enum class Effect;

    static const Row* Rows(unsigned& count);
    bool Opens(const Row& row) const;
    std::string Coded(const Row& row, Step& s) const;
    void Record(const std::string& name, const std::string& value);
    void ApplyEffect(const Row& row, const std::string& base, const std::string& text);

    void RequireObservationTime() const;
    bool Has(const char* name) const;
    std::string FirstValue(const char* name) const;
    bool MainHour() const;
    bool RegionalRule() const;
    /* Sign figure and magnitude of a temperature text, or "////" when it is
     * missing. */
    std::string TempFigures(const std::string& value) const;
    /* Appends a section-3 group, opening the section with " 333" first. */
    static void Section3Group(std::string& out, bool& opened, const std::string& group);

    bool m_timeOk;
    int m_repeatNum;
    int m_stationType;
    bool m_stationFlag;
    int m_sensorRepeateNum;
    bool m_sixHorRainFallFlag;
    int m_weatherFlag;
    std::map<int, std::string> mapCodeName;
    std::map<int, std::string> mapValue;
    std::map<int, std::string> mapStation;
    int m_visibilityNum;
    int m_vvFlag;
    int m_dropFlag;
    int m_wwFlag;
    int m_hFlag;
    int m_Nflag;
    int m_ddFlag;
    int m_ffFlag;
    int m_windDirectionNum;
    int m_pressureNum;
    int m_cloudTypeNum;
    int m_cloudFlag;
    int m_stationHeight;
    int m_hourTime;
    std::string m_dayTime;
    std::string m_stationID;
    std::string m_wwValue;
    std::string m_w1Value;
    std::string m_w2Value;
    std::string m_pastTime;
    /* Days, hours and cloud-base heights recorded so far: only the first of
     * each is kept. */
    int m_dayNum;
    int m_hourNum;
    int m_cloudBaseNum;
};

#endif /* TOLVEX_LINEPROCESS1_H */
