/*
 * tolvex: Line1OfSufrMinute, Line2OfSufrMinute, Line3OfSufrMinute, Line4OfSufrMinute, Line5OfSufrMinute, Line6OfSufrMinute, Line7OfSufrMinute, Line8OfSufrMinute, Line9OfSufrMinute, Line10OfSufrMinute, Line11OfSufrMinute, Line2OfSufr60Minute, Line3OfSufr60Minute, Line4OfSufr60Minute, Line5OfSufr60Minute, Line6OfSufr60Minute, Line7OfSufr60Minute, Line8OfSufr60Minute, Line9OfSufr60Minute, Line10OfSufr60Minute, Line11OfSufr60Minute, Line12OfSufr60Minute, Line13OfSufr60Minute.
 */
#ifndef TOLVEX_SUFRMINUTE_H
#define TOLVEX_SUFRMINUTE_H

#include <string>

#include "LineOfBufr.h"

class Line1OfSufrMinute : public LineOfBufr {
public:
    Line1OfSufrMinute(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;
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
};

class Line6OfSufrMinute : public LineOfBufr {
public:
    Line6OfSufrMinute(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;
};

class Line7OfSufrMinute : public LineOfBufr {
public:
    Line7OfSufrMinute(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;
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
};

class Line3OfSufr60Minute : public LineOfBufr {
public:
    Line3OfSufr60Minute(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;
};

class Line4OfSufr60Minute : public LineOfBufr {
public:
    Line4OfSufr60Minute(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;
};

class Line5OfSufr60Minute : public LineOfBufr {
public:
    Line5OfSufr60Minute(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;
};

class Line6OfSufr60Minute : public LineOfBufr {
public:
    Line6OfSufr60Minute(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;
};

class Line7OfSufr60Minute : public LineOfBufr {
public:
    Line7OfSufr60Minute(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;
};

class Line8OfSufr60Minute : public LineOfBufr {
public:
    Line8OfSufr60Minute(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;
};

class Line9OfSufr60Minute : public LineOfBufr {
public:
    Line9OfSufr60Minute(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;
};

class Line10OfSufr60Minute : public LineOfBufr {
public:
    Line10OfSufr60Minute(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;
};

class Line11OfSufr60Minute : public LineOfBufr {
public:
    Line11OfSufr60Minute(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;
};

class Line12OfSufr60Minute : public LineOfBufr {
public:
    Line12OfSufr60Minute(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;
};

class Line13OfSufr60Minute : public LineOfBufr {
public:
    Line13OfSufr60Minute(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;
};

#endif /* TOLVEX_SUFRMINUTE_H */
