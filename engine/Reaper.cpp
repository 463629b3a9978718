/*
 * tolvex: the time-of-extreme collector Reaper. Every completed time is
 * exactly its own HHMM; a later completion never carries an earlier one on.
 */
#include "Reaper.h"

#include "tolvexCommon.h"

namespace {

const char kLocalHour[] = "026195";
const char kLocalMinute[] = "026196";
const char kHour[] = "004004";
const char kMinute[] = "004005";

/* Two characters of an hour or minute: "7" gives "07", "/" gives "//".
 * A text that does not fit two characters is outside the field and counts
 * as missing, so a time is always four characters. */
std::string TimeField(const std::string& strVal)
{
    std::string field = FormatOut(strVal, 2, '0');
    if (field.size() != 2) {
        field = "//";
    }
    return field;
}

}  // namespace

Reaper::Occasion::Occasion() : m_isReady(false), m_isDone(false) {}

bool Reaper::Occasion::able() const
{
    return m_isReady && !m_isDone;
}

void Reaper::Occasion::Prepare()
{
    m_isReady = true;
}

void Reaper::Occasion::Done()
{
    m_isDone = true;
}

Reaper::Reaper(const std::string& code, bool ownExtremeOnly)
    : m_code(code),
      m_occasion(),
      m_hm(),
      m_ownExtremeOnly(ownExtremeOnly),
      m_waiting(false),
      m_complete(false)
{
}

bool Reaper::Filter(const std::string& code, const std::string& strVal, bool moreCondition)
{
    // Rule 1: the extreme element itself.
    if (code == m_code && moreCondition) {
        m_occasion.Prepare();
        m_waiting = true;
        return false;
    }
    // Rules 2 and 3: local hour and minute, once, after the extreme (for an
    // own-extreme-only Reaper, not after its time came from a time block).
    const bool takeLocal = m_occasion.able() && (!m_ownExtremeOnly || m_waiting);
    if (code == kLocalHour && takeLocal) {
        TakeHour(strVal);
        return false;
    }
    if (code == kLocalMinute && takeLocal) {
        TakeMinute(strVal);
        m_occasion.Done();
        return true;
    }
    // Rules 4 and 5: hour and minute of a time block, while the caller's
    // condition holds (and, for an own-extreme-only Reaper, while it waits).
    const bool takeClock = moreCondition && (!m_ownExtremeOnly || m_waiting);
    if (code == kHour && takeClock) {
        TakeHour(strVal);
        return false;
    }
    if (code == kMinute && takeClock) {
        TakeMinute(strVal);
        return true;
    }
    // Anything else is not taken.
    return false;
}

void Reaper::TakeHour(const std::string& strVal)
{
    // A new hour starts a new time: a completed time is not carried on, and
    // an earlier hour still waiting for its minute is replaced.
    m_hm = TimeField(strVal);
    m_complete = false;
}

void Reaper::TakeMinute(const std::string& strVal)
{
    const bool hasHour = !m_complete && !m_hm.empty();
    m_hm = (hasHour ? m_hm : std::string("//")) + TimeField(strVal);
    m_complete = true;
    m_waiting = false;
}

std::string Reaper::GetHM()
{
    return m_hm;
}

void Reaper::setHM()
{
    m_hm.clear();
    m_complete = false;
}
