/*
 * tolvex: MyBufr, the report container of one conversion.
 *
 * It holds one object of every report line class, each built with its
 * section id and word count, plus the section counter and the code of the
 * value routed last. The codec's section-4 walk hands every value to one of
 * the Fill* operations (through the modify_print_sec4_* callbacks of
 * tolvex.h); the Get*Result operations then assemble the report text.
 *
 * SomethingUnexpected (tolvexCommon.h) is thrown by the Fill* operations
 * that accept only the first subset.
 */
#ifndef TOLVEX_MYBUFR_H
#define TOLVEX_MYBUFR_H

#include <string>

#include "AcidRainLine1.h"
#include "AcidRainLine2.h"
#include "Line10th.h"
#include "Line11th.h"
#include "Line1st.h"
#include "Line2nd.h"
#include "Line3rd.h"
#include "Line4th.h"
#include "Line5th.h"
#include "Line6th.h"
#include "Line7th.h"
#include "Line8th.h"
#include "Line9th.h"
#include "LineOfBufr.h"
#include "RadiLine1.h"
#include "RadiLine2.h"
#include "SufrMinute.h"
#include "SunLight.h"
#include "UparLine.h"
#include "bufr.h"
#include "lineProcess1.h"
#include "tolvexCommon.h"

class MyBufr {
public:
    MyBufr();
    MyBufr(const MyBufr&) = delete;
    MyBufr& operator=(const MyBufr&) = delete;

    /* ---- value routing: one call per walked value; always 0 ------------- */
    int FillSufrHour(const double* value, int n, const char* cval, int cvallen,
                     const descriptor_item* pdes, int si, const void* pother);
    int FillSufrMinute(const double* value, int n, const char* cval, int cvallen,
                       const descriptor_item* pdes, int si, const void* pother);
    int FillSufrMinute60Files(const double* value, int n, const char* cval, int cvallen,
                              const descriptor_item* pdes, int si, const void* pother);
    int FillRadi(const double* value, int n, const char* cval, int cvallen,
                 const descriptor_item* pdes, int si, const void* pother);
    int FillAcidRain(const double* value, int n, const char* cval, int cvallen,
                     const descriptor_item* pdes, int si, const void* pother);
    int FillRainFallHour(const double* value, int n, const char* cval, int cvallen,
                         const descriptor_item* pdes, int si, const void* pother);
    int FillSunLight(const double* value, int n, const char* cval, int cvallen,
                     const descriptor_item* pdes, int si, const void* pother);
    int FillUpar(const double* value, int n, const char* cval, int cvallen,
                 const descriptor_item* pdes, int si, const void* pother);
    int FillPilot(const double* value, int n, const char* cval, int cvallen,
                  const descriptor_item* pdes, int si, const void* pother);
    int FillSufrHourTac(const double* value, int n, const char* cval, int cvallen,
                        const descriptor_item* pdes, int si, const void* pother);
    /* Minute files of the minute-rainfall products: only the minute-rainfall
     * line is fed (sections 0 and 3, as FillSufrMinute feeds it). */
    int FillRainFallMinute(const double* value, int n, const char* cval, int cvallen,
                           const descriptor_item* pdes, int si, const void* pother);

    /* A further message is about to be walked into this container: the
     * section count and the previous code start again, so its sections are
     * numbered from 0 like the first message's. The sixty-minute report
     * takes its station header from the first such message only. */
    void StartMessage();
    /* The walk of a sounding message is over: the TEMP lines write the
     * sections that the message's end closes. */
    void EndUparMessage();

    /* ---- debug dumps (files of the current directory) ------------------- */
    int Attachments(const std::string& filename);
    void DebugSectionOne();
    void DebugRainFallHour();
    void DebugSufrMinute();
    void DebugRadi();
    void DebugAcidRain();
    void DebugSunLight();

    /* ---- surface reports ------------------------------------------------ */
    std::string GetSurfHourMinResult() const;
    std::string GetSurfHourSimpleResult() const;
    std::string GetSurfMinuteResult() const;
    std::string GetSurf60MinuteResult() const;
    std::string GetRainFallHourResult() const;
    std::string GetRainFallMinuteResult() const;
    std::string GetRainFallMinuteInHorResult() const;

    /* ---- bulletins and special reports ---------------------------------- */
    std::string GetRadiResult() const;
    std::string GetAcidRainResult();
    std::string GetSunLightResult() const;
    std::string GetUparResultSecA() const;
    std::string GetUparResultSecB() const;
    std::string GetUparResultSecC() const;
    std::string GetUparResultSecD() const;
    std::string GetPilotResult() const;

    /* ---- SYNOP: the body (call once, after the walk) and the day-hour --- */
    std::string GetSufrHourTacResult();
    std::string GetSufrHorTacTime();

    /* Routing state, for inspection. */
    unsigned GetSectionsNum() const { return m_sectionsNum; }
    const std::string& GetPreCode() const { return m_preCode; }

private:
    /* The item handed to the lines for one walked value. */
    struct Item {
        LineOfBufr::MyNum num;
        LineOfBufr::MyStr str;
        char qc[4];
    };
    /* Steps shared by every Fill*: the subset check (when checkSubset),
     * the value and its quality mark from the associated field, the section
     * count (when countSections) and m_preCode. */
    Item Prepare(const double* value, int n, const char* cval, int cvallen,
                 const descriptor_item* pdes, int si, bool checkSubset, bool countSections);
    std::string QcBlock(const LineOfBufr* const lines[8], const std::string ninth[3]) const;

    unsigned int m_sectionsNum;
    std::string m_preCode;
    /* Messages begun with StartMessage. */
    unsigned int m_messagesNum;

    Line1OfBufr m_line1;
    Line2OfBufr m_line2;
    Line3OfBufr m_line3;
    Line4OfBufr m_line4;
    Line5OfBufr m_line5;
    Line6OfBufr m_line6;
    Line7OfBufr m_line7;
    Line8OfBufr m_line8;
    Line9OfBufr m_line9;
    Line10OfBufr m_line10;
    Line10OfBufrForHour m_line10ForHour;
    Line11OfBufr m_line11;
    Line1OfSufrMinute m_sufrMinuteL1;
    Line2OfSufrMinute m_sufrMinuteL2;
    Line3OfSufrMinute m_sufrMinuteL3;
    Line4OfSufrMinute m_sufrMinuteL4;
    Line5OfSufrMinute m_sufrMinuteL5;
    Line6OfSufrMinute m_sufrMinuteL6;
    Line7OfSufrMinute m_sufrMinuteL7;
    Line8OfSufrMinute m_sufrMinuteL8;
    Line9OfSufrMinute m_sufrMinuteL9;
    Line10OfSufrMinute m_sufrMinuteL10;
    Line11OfSufrMinute m_sufrMinuteL11;
    Line2OfSufr60Minute m_sufr60MinuteL2;
    Line3OfSufr60Minute m_sufr60MinuteL3;
    Line4OfSufr60Minute m_sufr60MinuteL4;
    Line5OfSufr60Minute m_sufr60MinuteL5;
    Line6OfSufr60Minute m_sufr60MinuteL6;
    Line7OfSufr60Minute m_sufr60MinuteL7;
    Line8OfSufr60Minute m_sufr60MinuteL8;
    Line9OfSufr60Minute m_sufr60MinuteL9;
    Line10OfSufr60Minute m_sufr60MinuteL10;
    Line11OfSufr60Minute m_sufr60MinuteL11;
    Line12OfSufr60Minute m_sufr60MinuteL12;
    Line13OfSufr60Minute m_sufr60MinuteL13;
    Line1OfRadi m_radiLine1;
    Line2OfRadi m_radiLine2;
    Line1OfAcidRain m_acidRainLine1;
    Line2OfAcidRain m_acidRainLine2;
    Line1OfSunLight m_sunLightLine1;
    Line2OfSunLight m_sunLightLine2;
    LineAOfUpar m_uparLineA;
    LineBOfUpar m_uparLineB;
    LineCOfUpar m_uparLineC;
    LineDOfUpar m_uparLineD;
    LineAOfPilot m_pilotLineA;
    LineFirstOfBufr m_lineFirst;
};

#endif /* TOLVEX_MYBUFR_H */
