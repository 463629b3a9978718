/*
 * tolvex: the line base LineOfBufr with its value conversions and code
 * conversions.
 *
 * Every report line derives from LineOfBufr: it owns a fixed number of word
 * slots that only grow, three quality rows of one mark per word and an
 * optional identifier. A line class implements FillLine, converts each value
 * with the protected conversions below, pads it with FormatOut
 * (tolvexCommon.h) and appends it with AppendWord.
 */
#ifndef TOLVEX_LINE_OF_BUFR_H
#define TOLVEX_LINE_OF_BUFR_H

#include <initializer_list>
#include <string>
#include <vector>

#include "Reaper.h"
#include "tolvexCommon.h"

class LineOfBufr {
public:
    /* One decoded numeric value: the value as decoded and its data width in
     * bits (a value equal to 2^width - 1 is the BUFR missing value). */
    struct MyNum {
        const double m_value;
        const double m_width;
        MyNum(double value, double width);
    };

    /* Character data of one value: exactly m_length bytes at m_cval, not
     * terminated; m_cval is null for a numeric value. */
    struct MyStr {
        const char* m_cval;
        const int m_length;
        MyStr(const char* cval, int length);
    };

    LineOfBufr(const std::string& id, unsigned count);
    /* Not virtual: lines are value members of MyBufr and are never deleted
     * through a pointer to the base. */
    ~LineOfBufr();

    /* The whole line: identifier and blank (when the identifier is not
     * empty), the words ("//" for an empty word) joined by separator, then
     * "=\n" (controlFlag true) or "\n" after the last word. */
    std::string GetResult(std::string separator, bool controlFlag) const;
    /* Radiation form: word 0, words 2.. to the end of the line, then word 1
     * and a blank, which open the next line of the report. Words are
     * separated and the line is ended exactly as GetResult does, whatever
     * words are empty. */
    std::string GetRadiSpecialResult(std::string separator, bool controlFlag) const;
    /* Word 0 only, ended by "=\n" ("//=\n" when it is empty: the line is
     * ended even then); both arguments are ignored. */
    std::string GetQormSpecialResult(std::string separator, bool controlFlag) const;

    std::string GetQ1() const;
    std::string GetQ2() const;
    std::string GetQ3() const;

    /* Debug dumps: append the line to a text file of the current
     * directory; always return 0. */
    int PrintResult(std::string fileName, std::string separator, bool controlFlag) const;
    int printRadiSpecialResult(std::string separator) const;

protected:
    virtual int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                         const char* qc) = 0;

    /* Appends src to word location and offers the three quality marks of qc
     * (null: rows untouched). NUL octets of src are dropped.
     * A location outside the words throws SomethingWrong, changing nothing. */
    void AppendWord(int location, const std::string& src, const char* qc);

    /* ---- helpers for line classes (no state change) ---------------------- */
    /* str carries character data. */
    static bool IsCharacter(const MyStr& str);
    /* Numeric value within 1e-5 of 2^width - 1, the BUFR missing value. */
    static bool IsMissing(const MyNum& num, const MyStr& str);
    /* Number of word slots. */
    unsigned GetCountOfWords() const;
    /* Copy of word location; a location outside the words throws
     * SomethingWrong. */
    std::string GetWord(int location) const;
    /* Word location holds no text yet (throws as GetWord). */
    bool IsWordEmpty(int location) const;

    /* ---- rows: the shared shape of a FillLine ----------------------------
     * A line's FillLine is a list of rows applied top to bottom to one item:
     * "when the code is X (and a condition holds), the running text t
     * becomes a conversion of the item, and FormatOut(t, width, '0') is
     * appended to word w". Step carries the item, t and qc through the rows,
     * so a FillLine reads as the table it implements:
     *
     *     Step s(*this, code, num, str, qc);        // t = GetValue(num, str, 0, 0)
     *     s.Put("012001", Amend(1, K2C), 4, 0);
     *     s.Time(m_maxT, true, 2);
     *
     * Rules kept here for every line: a word past the line's slots is
     * dropped (the line keeps what it can show), the quality mark goes with
     * every append, a Reaper is polled with the current t. */
    enum class ConvKind { Keep, Value, Amend, Similar };
    /* How a row recomputes t from the item. */
    struct Conv {
        ConvKind kind;
        int factor;
        double factor2;
    };
    /* t unchanged. */
    static constexpr Conv Keep() { return Conv{ConvKind::Keep, 0, 0.0}; }
    /* GetValue(num, str, factor, factor2). */
    static constexpr Conv Value(int factor, double factor2 = 0.0)
    {
        return Conv{ConvKind::Value, factor, factor2};
    }
    /* GetAmendData(num, str, factor, factor2). */
    static constexpr Conv Amend(int factor, double factor2 = 0.0)
    {
        return Conv{ConvKind::Amend, factor, factor2};
    }
    /* GetSimilarValue(num, str, factor, factor2). */
    static constexpr Conv Similar(int factor, double factor2 = 0.0)
    {
        return Conv{ConvKind::Similar, factor, factor2};
    }

    class Step {
    public:
        /* t starts as GetValue(num, str, 0, 0); qc may be null (marks
         * untouched). The references must outlive the Step. */
        Step(LineOfBufr& line, const std::string& code, const MyNum& num, const MyStr& str,
             const char* qc);

        const std::string& code() const { return m_code; }
        const MyNum& num() const { return m_num; }
        const MyStr& str() const { return m_str; }
        const char* qc() const { return m_qc; }
        /* The running text. */
        const std::string& t() const { return m_t; }
        void SetT(const std::string& t) { m_t = t; }
        bool Is(const char* code) const { return m_code == code; }
        bool IsCharacter() const { return m_str.m_cval != nullptr; }
        bool IsMissing() const { return LineOfBufr::IsMissing(m_num, m_str); }

        /* t becomes the conversion of the item; returns the new t. */
        const std::string& Convert(Conv conv);
        /* Row: when the code is `code` (null: any code) and `when` holds,
         * t becomes conv of the item and FormatOut(t, width, '0') goes to
         * word. Returns whether the row applied. */
        bool Put(const char* code, Conv conv, unsigned width, int word, bool when = true);
        /* Appends text as it is to word with the item's qc; a word past the
         * slots (or negative) drops the text. Returns whether it was kept. */
        bool Append(int word, const std::string& text);
        /* FormatOut(t, width, '0') to word (dropped as Append). */
        bool PutT(unsigned width, int word);
        /* Offers the item to a Reaper with the current t; when it completes a
         * time, its HHMM goes to word. Returns whether a time completed. */
        bool Time(Reaper& reaper, bool condition, int word);

    private:
        LineOfBufr& m_line;
        const std::string& m_code;
        const MyNum& m_num;
        const MyStr& m_str;
        const char* m_qc;
        std::string m_t;
    };

    /* A mode that follows the value of modeCode and goes back to 0 at every
     * section marker "002201": character data for modeCode throws
     * SomethingWrong, a number sets the mode to the value truncated toward
     * zero (one outside the int range, such as the missing value of a
     * 32-bit field, sets INT_MIN, which no row uses: -1 is a period). Returns
     * whether the item was the marker or modeCode. */
    static bool TrackMode(int& mode, const std::string& code, const MyNum& num, const MyStr& str,
                          const char* modeCode);
    /* The mode a value selects, as TrackMode reads it: character data throws
     * SomethingWrong; a number truncated toward zero; one outside the int
     * range INT_MIN, which no row uses. */
    static int ModeValue(const MyNum& num, const MyStr& str);

    /* ---- fixed slash groups and whole-word slots ------------------------
     * PadWords: slash words of the given widths go to words first,
     * first + 1, ... with the marks of qc; a word that already holds text is
     * left as it is (so a group stands once, however often the element that
     * writes it comes), and a word past the slots is dropped.
     * ReplaceWord: word location becomes src (NUL octets dropped), for a
     * line that keeps one fixed-length word up to date; marks and a
     * location outside the words as AppendWord. */
    void PadWords(int first, std::initializer_list<unsigned> widths, const char* qc);
    void ReplaceWord(int location, const std::string& src, const char* qc);

    /* ---- value conversions -----------------------------------------------
     * Character data gives its bytes (GetValue, GetSimilarValue and
     * GetAmendData throw SomethingWrong for it with a non-zero factor); a
     * missing value gives "/". No conversion overflows: GetValue and
     * GetAmendData give "/" for a result outside the int range;
     * GetSimilarValue never converts to an int, so it keeps every digit of a
     * larger value, and gives "/" only for a text longer than its 63-character
     * field. Latitudes and longitudes round to whole seconds (whole minutes
     * for GetAcidRainLaLoValue) before they are split, so GetLaLoValue gives
     * 394800 for 39.8 (never 394760, never 60 seconds or minutes), and are
     * written as absolute values; a degree part wider than its 2 or 3 digits
     * is "/". */
    std::string GetValue(const MyNum& num, const MyStr& str, int factor, double factor2) const;
    std::string GetSimilarValue(const MyNum& num, const MyStr& str, int factor, double factor2) const;
    std::string GetAmendData(const MyNum& num, const MyStr& str, int factor, double factor2) const;
    std::string GetLaLoValue(const std::string& code, const MyNum& num, const MyStr& str) const;
    std::string GetAcidRainLaLoValue(const std::string& code, const MyNum& num, const MyStr& str) const;
    std::string GetWindDirecValueTac(const MyNum& num, const MyStr& str, int typeFlag) const;
    std::string GetWindDirecValue(const MyNum& num, const MyStr& str) const;

    /* ---- code conversions ------------------------------------------------
     * Texts are read as a stream extracts an int; a text that holds no
     * number ("/", "", "//") reads as 0 unless the conversion has its own "/"
     * rule -- so GetTempDiff of a "/" temperature is computed from 0,
     * and callers that must show a missing temperature test it themselves.
     * A number outside the int range, or a result outside it, is missing:
     * the conversion's "/" result, or "/" where it has none. Only
     * GetHundredsAndTens changes the line (m_unitDigit, 0 at first). */
    int GetTempCompare(std::string strValue, std::string baseValue) const;
    int GetWeatherFlag(std::string wwStr, std::string w1Str, std::string w2Str,
                       std::string periodStr, int horTime) const;
    int GetHourTime(std::string strValue) const;
    int GetStationType(std::string strValue) const;
    bool BitTest(std::string strValue, int location) const;
    std::string GetRainFallNum(std::string strValue, int flag) const;
    std::string GetTimeCycle(std::string strValue) const;
    std::string GetTimeBase(std::string minuteStr, std::string secondStr) const;
    std::string GetWindSpeed(std::string strValue) const;
    std::string GetHundredsAndTens(std::string strValue);
    std::string GetCloudAgeTac(std::string strValue) const;
    std::string GetAcidRainIndicator(std::string strValue) const;
    std::string GetCloudHeight(std::string strValue) const;
    std::string GetVV(std::string strValue) const;
    std::string GetSunLightNum(std::string strValue) const;
    std::string GetRelativeTime(std::string strValue, std::string baseValue) const;
    std::string GetTemplate(std::string strValue) const;
    std::string GetLastSixHorDrop(std::string strValue) const;
    std::string GetLast12HorDrop(std::string strValue) const;
    std::string GetTempDiff(std::string strValue, std::string strDewPoint) const;
    std::string GetVaryingValue(std::string strValue, int flag) const;
    std::string GetCloudAge(std::string strValue) const;
    std::string GetPilotLarLor(std::string strValue, int flag) const;
    std::string GetWorldTime(std::string strValue) const;
    std::string GetWindHeight(std::string strValue, int flag) const;

    /* ---- upper-air group figures ------------------------------------------
     * Shared by the TEMP and PILOT lines. A missing element ("/") and an
     * element whose item never came ("") give slashes of the figure's width,
     * never a made-up value. */
    /* TTTa: FormatOut(GetTemplate(temp), 3, '0'); "///" for a missing
     * temperature (GetTemplate alone would read it as 0.0 degrees). */
    std::string GetUparTTT(const std::string& temp) const;
    /* DD: FormatOut(GetTempDiff(temp, dew), 2, '0'); "//" when either the
     * temperature or the dew point is missing. */
    std::string GetUparDD(const std::string& temp, const std::string& dew) const;
    /* dd: FormatOut(GetHundredsAndTens(direction), 2, '0'); "//" for a
     * missing direction. Leaves m_unitDigit at the direction's units digit. */
    std::string GetUparDir(const std::string& direction);
    /* fff: the speed, plus 500 when the units digit of the direction of the
     * same level is 3 to 7, widened to 3 figures (never cut). Only that
     * direction counts: a missing one adds nothing, whatever an earlier
     * level or a pressure left behind. "///" for a missing speed. */
    std::string GetUparFFF(const std::string& speed, const std::string& direction);
    /* Displacement figures from a displacement in hundred-thousandths of a
     * degree (GetPilotLarLor): lll = the first three figures of the latitude
     * code, l = its last figure, LLLL = the longitude code, each widened with
     * '0'. A missing displacement reads as 0; one whose item never came ("")
     * gives "///", "/" and "////". */
    std::string GetUparLll(const std::string& lat) const;
    std::string GetUparL(const std::string& lat) const;
    std::string GetUparLLLL(const std::string& lon) const;

private:
    void SetQC(std::string& qc, int location, char src);
    std::string RenderedWord(unsigned i) const;

    const std::string m_sectionID;
    const unsigned m_countOfWords;
    std::vector<std::string> m_pLine;
    int m_unitDigit;
    std::string line_words_Q1;
    std::string line_words_Q2;
    std::string line_words_Q3;
};

#endif /* TOLVEX_LINE_OF_BUFR_H */
