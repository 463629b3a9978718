/*
 * tolvex: the time-of-extreme collector Reaper.
 *
 * A Reaper watches the items a line receives, notices its extreme element
 * and collects the hour and minute that follow as HHMM; Filter returns true
 * when a time has just been completed, and GetHM then gives it.
 */
#ifndef TOLVEX_REAPER_H
#define TOLVEX_REAPER_H

#include <string>

class Reaper {
public:
    /* Two-flag collecting state, also used alone by Line8OfBufr. */
    class Occasion {
    public:
        Occasion();
        /* Ready and not yet done. */
        bool able() const;
        void Prepare();
        void Done();

    private:
        bool m_isReady;
        bool m_isDone;
    };

    /*
     * code: descriptor (FXXYYY) of the extreme whose time is wanted.
     * ownExtremeOnly false (the default): "004004"/"004005" items
     * are taken whenever the caller's condition holds. ownExtremeOnly true:
     * they are taken only while the Reaper waits for the time of its own
     * extreme (seen with the condition holding since its last completed
     * time), for lines whose condition alone cannot tell which extreme a
     * time follows; its local "026195"/"026196" items likewise, so a time
     * completed by a time block is not followed by a local one.
     */
    explicit Reaper(const std::string& code, bool ownExtremeOnly = false);

    /*
     * Offers one item (its code and value text). Rules, first that applies:
     * 1 own code and moreCondition: prepare; 2 "026195" while able: hour;
     * 3 "026196" while able: minute, done, true; 4 "004004" and
     * moreCondition: hour; 5 "004005" and moreCondition: minute, true.
     * Every completed time is exactly its own HHMM (an hour
     * "//" when no hour came before the minute; a later hour before the
     * minute replaces an earlier one), and a later completion gives only its
     * own time.
     */
    bool Filter(const std::string& code, const std::string& strVal, bool moreCondition);

    /* The collected text: the time completed last (HHMM), or the hour
     * collected since (HH), or empty. */
    std::string GetHM();
    /* Empties the collected text; the Occasion is not changed. */
    void setHM();

private:
    void TakeHour(const std::string& strVal);
    void TakeMinute(const std::string& strVal);

    std::string m_code;
    Occasion m_occasion;
    std::string m_hm;
    bool m_ownExtremeOnly;
    bool m_waiting;   /* own extreme seen, its time not completed yet */
    bool m_complete;  /* m_hm holds a completed time */
};

#endif /* TOLVEX_REAPER_H */
