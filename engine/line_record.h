#pragma once
// A payroll line (one MONTH_DATA row) as the calculation sees it: every column of
// the row by position, with the columns the engine uses resolved once per layout,
// and the line's salary-period rows as the calculation leaves them.
#include "db/fb.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <memory>
#include <vector>

// The columns the calculation reads or writes by name.
#define VESK_LINE_COLUMNS(X) \
    X(ID) X(PERSON_ID) X(VEDO_ID) X(OFFICE_ID) X(DEPARTAMENT_ID) X(ECONOMIC_ACTIVITY_ID) \
    X(INSURANCE_TYPE_ID) X(SALARY) X(PRACTICE) X(PERCENT_OF_SERVICES) X(M7) X(INVALID) \
    X(PERCENT_SOCIAL) X(PERCENT_DEC_TAX) X(HOURS) X(DAYS) X(NIGHT_WORK_SUM) X(WORK_DAYS) \
    X(MOTHER_DAYS) X(SICK_WORK_ACC_DAYS) X(SICK_DAYS) X(SICK_DAYS_E) X(WORK_MOTHER_DAYS) X(LEAVE_DAYS_P) \
    X(LEAVE_DAYS_NP_ZOV) X(LEAVE_DAYS_NP) X(EXTRA_SUMS) X(BRUTO) X(WORK_SUM) X(SERVICES_SUM) \
    X(LEAVE_SUM) X(SICK_SUM) X(SICK_SUM_E) X(BASE_BRUTO) X(M222P1) X(BASE_PENSION) \
    X(OTHER_SUMS_WITH_DOD) X(OTHER_SUMS) X(SOCIAL_SUM_CALC) X(SOCIAL_WITH_DOD) X(SOCIAL_WITHOUT_DOD) X(ALL_SOCIAL) \
    X(BASE_SOCIAL) X(VOLUNTARY_INS) X(SUM_DEC_TAX_CALC) X(SUM_DEC_TAX) X(ALL_SUM_DEC_TAX) X(ALL_SUMS) \
    X(TAX_WITH_DOD) X(DOD) X(DEDUCTIONS) X(ALL_DEDUCTIONS) X(PAY_SUM) X(BASE_LEAVE_NP_ZOV) \
    X(BASE_SICK_SUM_E) X(INS_SUM_BASE_CONTRACT) X(CORR_DOD) X(NOPAY_MOTHER_DAYS) X(PROF_SICK_DAYS) X(EXTRAORD_WORK_SUM) \
    X(OVERTIME_SUM) X(RES_INT_1) X(RES_DP_1) X(RES_DP_2) X(RES_DP_3) X(FROM_SUM_NOI_SICK) \
    X(SE30) X(SW30) X(PW30)

enum class C {
#define VESK_ENUM(n) n,
    VESK_LINE_COLUMNS(VESK_ENUM)
#undef VESK_ENUM
    Count
};

// Column positions of one result layout of MONTH_DATA.
class LineLayout {
public:
    explicit LineLayout(QStringList names);
    const QStringList& names() const { return m_names; }
    int size() const { return int(m_names.size()); }
    int at(C c) const { return m_cols[size_t(c)]; }
    // Position of a column given by name (a slot name such as "SE6"); -1 when absent.
    // Names as the database gives them are found without making a new text.
    int indexOf(const QString& name) const
    {
        const auto it = m_index.constFind(name);
        return it != m_index.constEnd() ? it.value() : m_index.value(name.trimmed().toUpper(), -1);
    }
    // Programme columns n = 1..30.
    int pe(int n) const { return m_pe[size_t(n)]; }
    int pw(int n) const { return m_pw[size_t(n)]; }
    int se(int n) const { return m_se[size_t(n)]; }
    int sw(int n) const { return m_sw[size_t(n)]; }

private:
    QStringList m_names;
    QHash<QString, int> m_index;
    std::array<int, size_t(C::Count)> m_cols{};
    std::array<int, 31> m_pe{}, m_pw{}, m_se{}, m_sw{};
};

// One stretch of the month with one contractual salary.
struct SalaryPeriod {
    QDate from;
    QDate to;
    double otv = 0;
    int days = 0;
};

// MONTH_DATA_L_SAL row the calculation wants stored for the line.
struct SalaryRow {
    int workDays = 0;
    double salary = 0;
};

class LineRecord {
public:
    LineRecord() = default;
    LineRecord(std::shared_ptr<const LineLayout> layout, FbRow values, QDate forMonth);

    const LineLayout& layout() const { return *m_layout; }
    std::shared_ptr<const LineLayout> layoutPtr() const { return m_layout; }
    const FbRow& values() const { return m_values; }
    QDate forMonth() const { return m_forMonth; }

    // Null reads as 0, as the money arithmetic wants it.
    double num(C c) const { return numAt(m_layout->at(c)); }
    int integer(C c) const { return int(num(c)); }
    bool isNull(C c) const { return m_values[m_layout->at(c)].isNull(); }
    const QVariant& value(C c) const { return m_values[m_layout->at(c)]; }
    void set(C c, double v) { m_values[m_layout->at(c)] = v; }
    void setInt(C c, int v) { m_values[m_layout->at(c)] = v; }
    void setValue(C c, const QVariant& v) { m_values[m_layout->at(c)] = v; }
    void clear(C c) { m_values[m_layout->at(c)] = QVariant(); }
    void add(C c, double v) { set(c, num(c) + v); }
    void addInt(C c, int v) { setInt(c, integer(c) + v); }

    double numAt(int index) const;
    void setAt(int index, const QVariant& v) { m_values[index] = v; }

    int id() const { return integer(C::ID); }
    int personId() const { return integer(C::PERSON_ID); }
    // The daily working time as a fraction of a day (08:00 is 1/3).
    double hoursFraction() const;

    // The salary-period rows to store; set unless the keep flag was given.
    bool salaryRowsSet = false;
    std::vector<SalaryRow> salaryRows;

private:
    std::shared_ptr<const LineLayout> m_layout;
    FbRow m_values;
    QDate m_forMonth;
};

// Daily working time as hours: h + m/60 with m/60 rounded to two decimals.
double DecimalHours(const QVariant& time);
// Fraction of a day of a time value.
double DayFraction(const QVariant& time);
