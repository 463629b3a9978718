/*
 * tolvex: Line9OfBufr, the "SP" line: snow depth and further special
 * phenomena. It keeps no state.
 */
#include "Line9th.h"

Line9OfBufr::Line9OfBufr(const std::string& id, unsigned count) : LineOfBufr(id, count) {}

int Line9OfBufr::FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                          const char* qc)
{
    Step s(*this, code, num, str, qc);
    s.Put("013013", Value(1), 4, 0);
    s.Put("013195", Value(1), 3, 1);
    s.Put("020193", Value(2), 3, 2);
    s.Put("020194", Value(2), 3, 3);
    s.Put("020195", Value(2), 3, 4);
    s.Put("020196", Value(2), 3, 5);
    s.Put("020197", Keep(), 1, 6);
    s.Put("020054", Keep(), 1, 7);
    s.Put("020067", Keep(), 3, 8);
    s.Put("020066", Keep(), 3, 9);
    return 0;
}
