/*
 * tolvex: the lines of the minute surface report and of the report of sixty
 * minute messages of one hour.
 *
 * Minute report: the station header (Line1OfSufrMinute) and the lines "PP",
 * "TH", "RE", "WI", "DT", "VV", "CW", "SP", "MR" and "MW" (Line2OfSufrMinute
 * to Line11OfSufrMinute). Every element of a minute line has its own word,
 * and the slash words that stand for groups a minute message lacks are
 * written once, when the element that carries them arrives; a repeated
 * element shows again in its own word. "MR" keeps one 120-character word,
 * two characters per minute of the hour.
 *
 * Sixty-minute report: "PP", "TT", "RH", "WI", "RR", "GT", "DT" and "D1" to
 * "D5" (Line2OfSufr60Minute to Line13OfSufr60Minute), one word per minute
 * message; they differ only in their row (code, condition, conversion,
 * width) and share one FillLine body. The header line serves as their
 * station line.
 */
#ifndef TOLVEX_SUFRMINUTE_H
#define TOLVEX_SUFRMINUTE_H

#include <string>

#include "LineOfBufr.h"

/* State of one sixty-minute line. Word n holds the n-th matching value in
 * the order of arrival; the cursor, the wind period and the "101000" cycle
 * carry over from one minute message to the next. */
struct SixtyMinuteState {
    /* Word the next value goes to. */
    int m_repeatNum = 0;
    /* Period in minutes of the wind values that follow (last "004025"). */
    int m_timeCycle = 0;
    /* Position in the cycle of "101000" items, 0 to 3. */
    int m_flag = 0;
    /* 1 while the cursor word holds a wind direction waiting for its speed. */
    int m_windOpen = 0;
};

class Line1OfSufrMinute : public LineOfBufr {
public:
    Line1OfSufrMinute(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;

private:
    /* Quality words 7 and 8: 0 before the first "033035", 1 and 2 after the
     * first and second, 3 once "9" is written, 4 once "000" is written. */
    int m_repeatNum;
    /* 1 once a section marker "002201" has passed: the header of the first
     * message is complete and later messages add nothing to it. */
    int m_closed;
};

class Line2OfSufrMinute : public LineOfBufr {
public:
    Line2OfSufrMinute(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;
};

class Line3OfSufrMinute : public LineOfBufr {
public:
    Line3OfSufrMinute(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;
};

class Line4OfSufrMinute : public LineOfBufr {
public:
    Line4OfSufrMinute(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;
};

class Line5OfSufrMinute : public LineOfBufr {
public:
    Line5OfSufrMinute(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;

private:
    /* Period in minutes of the wind values that follow (last "004025"). */
    int m_timeCycle;
};

class Line6OfSufrMinute : public LineOfBufr {
public:
    Line6OfSufrMinute(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;

private:
    /* 0 until the first "012061" value has been written, then 1. */
    int m_tempFlag;
    /* Soil temperatures taken so far (words 6 to 13). */
    int m_soilCount;
};

class Line7OfSufrMinute : public LineOfBufr {
public:
    Line7OfSufrMinute(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;

private:
    /* Period in minutes of the visibility values that follow. */
    int m_flag;
};

class Line8OfSufrMinute : public LineOfBufr {
public:
    Line8OfSufrMinute(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;
};

class Line9OfSufrMinute : public LineOfBufr {
public:
    Line9OfSufrMinute(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;
};

class Line10OfSufrMinute : public LineOfBufr {
public:
    Line10OfSufrMinute(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;

private:
    /* Minute of the observation, from the last "004005" value. */
    int m_minuteValue;
    /* 1 when that value was missing: precipitation is then not placed. */
    int m_minuteMissing;
    /* Sixty two-character slots, minute m at 2m; word 0 shows it whole. */
    std::string m_minutes;
};

class Line11OfSufrMinute : public LineOfBufr {
public:
    Line11OfSufrMinute(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;
};

class Line2OfSufr60Minute : public LineOfBufr {
public:
    Line2OfSufr60Minute(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;

private:
    SixtyMinuteState m_state;
};

class Line3OfSufr60Minute : public LineOfBufr {
public:
    Line3OfSufr60Minute(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;

private:
    SixtyMinuteState m_state;
};

class Line4OfSufr60Minute : public LineOfBufr {
public:
    Line4OfSufr60Minute(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;

private:
    SixtyMinuteState m_state;
};

class Line5OfSufr60Minute : public LineOfBufr {
public:
    Line5OfSufr60Minute(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;

private:
    SixtyMinuteState m_state;
};

class Line6OfSufr60Minute : public LineOfBufr {
public:
    Line6OfSufr60Minute(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;

private:
    SixtyMinuteState m_state;
};

class Line7OfSufr60Minute : public LineOfBufr {
public:
    Line7OfSufr60Minute(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;

private:
    SixtyMinuteState m_state;
};

class Line8OfSufr60Minute : public LineOfBufr {
public:
    Line8OfSufr60Minute(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;

private:
    SixtyMinuteState m_state;
};

class Line9OfSufr60Minute : public LineOfBufr {
public:
    Line9OfSufr60Minute(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;

private:
    SixtyMinuteState m_state;
};

class Line10OfSufr60Minute : public LineOfBufr {
public:
    Line10OfSufr60Minute(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;

private:
    SixtyMinuteState m_state;
};

class Line11OfSufr60Minute : public LineOfBufr {
public:
    Line11OfSufr60Minute(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;

private:
    SixtyMinuteState m_state;
};

class Line12OfSufr60Minute : public LineOfBufr {
public:
    Line12OfSufr60Minute(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;

private:
    SixtyMinuteState m_state;
};

class Line13OfSufr60Minute : public LineOfBufr {
public:
    Line13OfSufr60Minute(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;

private:
    SixtyMinuteState m_state;
};

#endif /* TOLVEX_SUFRMINUTE_H */
